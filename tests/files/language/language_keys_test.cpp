// The shipped language files against the code: every text the code fetches by key is in
// both files, the Polish file holds the Polish defaults of the call sites, and both files
// have the same sections and keys.
#include "core/columns/column_model.h"
#include "trasomat_paths.h"
#include "platform/ini_file.h"
#include "qt_gtest_printers.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Root of the source tree, set by the TRASOMAT_SOURCE_DIR macro. The language files and the
// scanned sources are both found below it, and scan_file cuts its length plus one slash off a path
// to get the short name shown in failures.
const QString source_dir = QStringLiteral(TRASOMAT_SOURCE_DIR);

platform::IniFile language_file(const QString &language)
{
    return platform::read_ini_file(source_dir + "/lang/" + language + ".lng");
}

// Reads C++ string arguments: one or more adjacent literals, optionally wrapped in
// QStringLiteral(…), QString(…) or QString::fromUtf8(…).
class ArgumentReader {
public:
    // The text is held by reference and must outlive the reader. The offset is that of the first
    // character to read, here the one just behind a call's opening bracket or behind the comma
    // after plik_jezyka.
    ArgumentReader(const QString &text, qsizetype at) : text_(text), at_(at) {}

    // The argument's text; nullopt when it is not made of plain literals.
    std::optional<QString> string_argument()
    {
        skip_blanks();
        // \G ties the match to at_. Without it the search would run on and could take a wrapper
        // from a later call, moving at_ past the argument in question.
        static const QRegularExpression wrapper(
            QStringLiteral(R"(\G(QStringLiteral|QString::fromUtf8|QString|QLatin1String)\s*\()"));
        const auto wrapped = wrapper.match(text_, at_);
        if (wrapped.hasMatch())
            at_ = wrapped.capturedEnd();
        std::optional<QString> value = literals();
        // A wrapper that was opened must also be closed. For QStringLiteral("a") the closing
        // bracket is consumed here, so the caller's next take() sees the comma or bracket that
        // ends the argument.
        if (value && wrapped.hasMatch() && !take(QChar(')')))
            return std::nullopt;
        return value;
    }
    // Steps over blanks and then over c when it comes next. On a mismatch the position stays at
    // the unexpected character, with the blanks already skipped.
    bool take(QChar c)
    {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

private:
    void skip_blanks()
    {
        while (at_ < text_.size() && text_[at_].isSpace())
            ++at_;
    }
    // Joins adjacent literals as the C++ compiler does: "Brak " "pliku" gives "Brak pliku". The
    // result is nullopt when no literal stands at the position, which differs from the empty
    // string that "" gives.
    std::optional<QString> literals()
    {
        std::optional<QString> value;
        for (skip_blanks(); at_ < text_.size(); skip_blanks()) {
            // A u8 prefix is stepped over before the test for a quote. Other prefixes, those of
            // raw strings among them, end the loop.
            if (text_.mid(at_, 2) == QLatin1String("u8"))
                at_ += 2;
            if (at_ >= text_.size() || text_[at_] != QChar('"'))
                break;
            const auto piece = literal();
            if (!piece)
                return std::nullopt;
            // value_or starts from an empty string at the first piece, so even an empty literal
            // turns value from nullopt into a text.
            value = value.value_or(QString()) + *piece;
        }
        return value;
    }
    // One literal from its opening quote; escapes other than the simple ones give nullopt.
    std::optional<QString> literal()
    {
        QString value;
        // at_ stands on the opening quote, so the loop begins one character further. On success it
        // is left just behind the closing quote, where literals() looks for the next piece.
        for (++at_; at_ < text_.size(); ++at_) {
            const QChar c = text_[at_];
            if (c == QChar('"')) {
                ++at_;
                return value;
            }
            if (c != QChar('\\')) {
                value += c;
                continue;
            }
            if (++at_ >= text_.size())
                return std::nullopt;
            switch (text_[at_].unicode()) {
            case '"': value += QChar('"'); break;
            case '\\': value += QChar('\\'); break;
            case '\'': value += QChar('\''); break;
            case 'n': value += QChar('\n'); break;
            case 'r': value += QChar('\r'); break;
            case 't': value += QChar('\t'); break;
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    const QString &text_;
    qsizetype at_;
};

struct LangCall {
    QString where;
    QString key;
    std::optional<QString> default_text; // when it is a plain literal
};

// A text that czytaj_zapisz_ini reads from plik_jezyka. The call names its section itself, whereas
// the key of a LangCall may stand in either "messages" or "dialogs".
struct SingleText {
    QString where;
    QString section;
    QString key;
};

struct SourceScan {
    std::vector<LangCall> calls;
    std::vector<SingleText> single_texts;
};

// Lists main.cpp and the .cpp and .h files at any depth below the folders named here. Keys used in
// a folder outside this list are not checked, so a new source folder has to be added.
QStringList program_sources()
{
    QStringList files{source_dir + "/main.cpp"};
    const QStringList folders{"platform", "geometry", "core", "files", "mainwindow", "annotations", "drawing",
                              "objects", "templates", "costs", "blokset"};
    for (const QString &folder : folders) {
        QDirIterator it(source_dir + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

// Adds what one file holds to the scan. A file that cannot be opened adds nothing and reports
// nothing.
void scan_file(const QString &path, SourceScan &scan)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    const QString where = path.mid(source_dir.size() + 1);
    static const QRegularExpression lang_call(QStringLiteral(R"(\bread_lang_msg\s*\()"));
    for (auto it = lang_call.globalMatch(text); it.hasNext();) {
        ArgumentReader reader(text, it.next().capturedEnd());
        const auto key = reader.string_argument();
        if (!key || !reader.take(QChar(',')))
            continue; // the declaration, or a key that is not a literal
        LangCall call{where, *key, reader.string_argument()};
        // A default such as "Brak: " + name starts with a literal but is a longer expression. The
        // missing closing bracket shows this, and the default is dropped so that no partial text
        // is compared with the Polish file; the key is still checked.
        if (call.default_text && !reader.take(QChar(')')))
            call.default_text.reset();
        scan.calls.push_back(call);
    }
    static const QRegularExpression single(QStringLiteral(R"(\bczytaj_zapisz_ini\s*\(\s*plik_jezyka\s*,)"));
    for (auto it = single.globalMatch(text); it.hasNext();) {
        ArgumentReader reader(text, it.next().capturedEnd());
        const auto section = reader.string_argument();
        if (!section || !reader.take(QChar(',')))
            continue;
        if (const auto key = reader.string_argument())
            scan.single_texts.push_back({where, *section, *key});
    }
}

const SourceScan &source_scan()
{
    // A local static, so the sources are read once, at the first call, and the tests share the
    // result.
    static const SourceScan scan = [] {
        SourceScan s;
        for (const QString &path : program_sources())
            scan_file(path, s);
        return s;
    }();
    return scan;
}

bool has_text(const platform::IniDocument &file, const QString &key)
{
    return file.has_key("messages", key) || file.has_key("dialogs", key);
}

// Guards the next test, which loops over the scan and would pass with nothing checked if the scan
// came back empty.
TEST(LanguageKeys, TheScannerFindsTheCallsOfTheCode)
{
    ASSERT_TRUE(QFile::exists(source_dir + "/core/helpers/lang_texts.h"));
    bool found = false;
    for (const LangCall &call : source_scan().calls)
        found = found || (call.key == "msg_AllMarkedProfiles" && call.default_text);
    EXPECT_TRUE(found) << "the source scan no longer sees read_lang_msg calls";
}

TEST(LanguageKeys, EveryKeyOfTheCodeIsInBothFiles)
{
    const auto polski = language_file("polski");
    const auto english = language_file("english");
    ASSERT_TRUE(polski.exists && english.exists);
    for (const LangCall &call : source_scan().calls) {
        SCOPED_TRACE(call.where.toStdString() + ": " + call.key.toStdString());
        EXPECT_TRUE(has_text(polski.document, call.key)) << "missing in lang/polski.lng";
        EXPECT_TRUE(has_text(english.document, call.key)) << "missing in lang/english.lng";
        // The Polish file holds the texts that the call sites show without a file.
        if (call.default_text && has_text(polski.document, call.key)) {
            // "messages" goes first and "dialogs" is asked when it lacks the key, the same order
            // that the setup tests expect of read_lang_msg.
            const QString polish = polski.document.value("messages", call.key)
                                       .value_or(polski.document.value("dialogs", call.key, QString()));
            EXPECT_EQ(polish, *call.default_text) << "text in lang/polski.lng differs from the default";
        }
    }
    for (const SingleText &text : source_scan().single_texts) {
        SCOPED_TRACE(text.where.toStdString() + ": [" + text.section.toStdString() + "] " + text.key.toStdString());
        EXPECT_TRUE(polski.document.has_key(text.section, text.key)) << "missing in lang/polski.lng";
        EXPECT_TRUE(english.document.has_key(text.section, text.key)) << "missing in lang/english.lng";
    }
}

// Sections named after the language ("Rules_polski") are compared with their counterpart.
QString language_neutral(const QString &section, const QString &language)
{
    // The underscore stays: Rules_polski loses 6 characters and Rules_english loses 7, and both
    // become "Rules_". A section without the suffix is returned unchanged.
    return section.endsWith("_" + language, Qt::CaseInsensitive) ? section.chopped(language.size()) : section;
}

TEST(LanguageKeys, BothFilesHaveTheSameSectionsAndKeys)
{
    const auto polski = language_file("polski").document;
    const auto english = language_file("english").document;
    auto keys_of = [](const platform::IniDocument &file, const QString &language) {
        QStringList keys;
        for (const auto &section : file.sections())
            for (const auto &entry : section.entries)
                keys << platform::ini_fold(language_neutral(section.name, language)) + "/" + platform::ini_fold(entry.key);
        // Sorting makes the order within the files irrelevant. Duplicates are not removed, so an
        // entry present twice on one side makes the lists differ.
        keys.sort();
        return keys;
    };
    EXPECT_EQ(keys_of(polski, "polski"), keys_of(english, "english"));
    // The comparison above would also pass if both files lacked these sections, so their presence
    // under the full names is checked separately.
    EXPECT_TRUE(polski.has_section("Rules_polski") && english.has_section("Rules_english"));
    EXPECT_TRUE(polski.has_section("CrossingColors_polski") && english.has_section("CrossingColors_english"));
}

TEST(LanguageKeys, ColumnSectionsCoverEveryColumnAndPolishMatchesTheBuiltInTexts)
{
    const auto polski = language_file("polski").document;
    const auto english = language_file("english").document;
    // Walks the columns by number, so a new column needs a caption and a unit in both files before
    // this test passes.
    for (std::size_t c = 0; c < column_count; ++c) {
        const auto code = static_cast<ColumnCode>(c);
        const QString &key = klucze_jezyka_kolumn[code];
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(polski.value("Columns", key), default_column_captions[code]);
        EXPECT_EQ(polski.value("Columns_units", key), default_column_units[code]);
        EXPECT_FALSE(english.value("Columns", key, QString()).isEmpty());
        EXPECT_FALSE(english.value("Columns_units", key, QString()).isEmpty());
    }
}

// The settings reader passes these texts through the format routine without arguments,
// where a "%" before a letter would be a conversion error.
TEST(LanguageKeys, FormattedDefaultsHoldNoBarePercent)
{
    static const QRegularExpression bare_percent(QStringLiteral("%(?!%)"));
    for (const char *language : {"polski", "english"}) {
        const auto file = language_file(language).document;
        for (const char *name : {"MostUsedValues", "TitlesBelowProfile"}) {
            const auto *section = file.section(name);
            // Ends the test when the section is absent, since the loop below dereferences the
            // pointer.
            ASSERT_TRUE(section) << language << " " << name;
            for (const auto &entry : section->entries) {
                if (entry.key.compare("CompareLevel", Qt::CaseInsensitive) == 0)
                    continue; // filled with the level by the drawing writer
                EXPECT_FALSE(entry.value.contains(bare_percent)) << language << " " << entry.key.toStdString();
            }
        }
    }
}

} // namespace
