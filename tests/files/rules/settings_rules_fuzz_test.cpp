/*
 * Feeds randomly damaged settings and language files to the settings reader and checks that every
 * round leaves a state that can be saved and read back. mutate_rules() damages a seed, the test
 * writes the result to the temporary folder, and read_and_round_trip() reads, checks, saves and
 * reads again. The lists and grids are global: the fixture resets them around a test, while the
 * rounds of one test follow each other without a reset.
 */
#include "files/settings/settings_test_support.h"
#include "trasomat_paths.h"

#include "core/columns/column_model.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/language/settings_rules_language.h"
#include "files/rules/user_rules.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_document.h"
#include "platform/text_file.h"

#include <QFile>

#include <random>

namespace {

// Every language-bound list section with content, plus pieces of other sections.
QByteArray rules_seed_file()
{
    // Key 2 has more separators than a rule of five fields needs, key 3 is empty and key 4 has
    // only four fields, so damage starts from edge cases too.
    return QStringLiteral("[Rules_polski]\r\n1=1¤clRed¤Profil @s, węzeł @n: @vl¤@_td_zaglebienie<1¤a\r\n"
                          "2=0¤$00123456¤a¤b¤c¤1>=2¤w,k,\r\n3=\r\n4=1¤clLime¤x¤y\r\n"
                          "[CrossingColors_polski]\r\n1=woda¤0¤5\r\n2=GAZ¤1¤256\r\n3=\r\n4=a¤b¤1¤7\r\n"
                          "[autofilling_polski]\r\nm_mat=PVC¤PE¤\r\nm_kom=x\r\nm_opis_rzednej=¤¤\r\n"
                          "[drawing_titles_polski]\r\nprofile_title=P\r\nscheme_number=7\r\n"
                          "[Columns_polski]\r\nTerOrd=T\r\nRadiusH=R\r\n"
                          "[inne]\r\nlang=1\r\n[format]\r\nutf=1\r\n")
        .toUtf8();
}

// A file that cannot be read gives an empty array, which the test refuses before its first round.
QByteArray language_seed()
{
    const QString path = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/polski.lng";
    return platform::read_file_bytes(path).value_or(QByteArray());
}

// Pieces that matter to the parsers, put in whole because changing single bytes would seldom build
// them. 0xFF and a lone 0x80 are not valid UTF-8.
const char *const rules_pieces[] = {"\xC2\xA4", "\xC2\xA4\xC2\xA4", "=", "[", "]", "\r\n", ";", "1", "0", "cl", "$00",
                              "300", "-1", "\xFF", "\x80", "\xEF\xBB\xBF", " ", "[Rules_polski]\r\n",
                              "[CrossingColors_polski]\r\n", "\r\n5=", "%", "%%"};

// Makes one to six edits on its own copy, so the seed stays whole for the next round. Each
// position is drawn from the bytes as the earlier edits left them.
QByteArray mutate_rules(QByteArray bytes, std::mt19937 &random)
{
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int steps = pick(1, 6);
    for (int step = 0; step < steps; ++step) {
        // An empty array needs its own case: pick(0, -1) would be an invalid range for the
        // distribution.
        const int at = bytes.isEmpty() ? 0 : pick(0, int(bytes.size()) - 1);
        switch (pick(0, 3)) {
        case 0: bytes.remove(at, pick(1, 20)); break;
        case 1: bytes.insert(at, rules_pieces[pick(0, int(std::size(rules_pieces)) - 1)]); break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = char(pick(0, 255));
            break;
        // Repeats up to 80 bytes in place, which can double keys, separators or whole lines.
        default: bytes.insert(at, bytes.mid(at, pick(1, 80))); break;
        }
    }
    return bytes;
}

// The grids stay in step with the lists beside them.
void expect_consistent_state()
{
    const StringGridState &colours = topcje.sag_CrossingsFonts;
    // One heading row and one row per medium, but at least two: no media give 2 rows, three media
    // give 4.
    ASSERT_EQ(colours.row_count(), std::max<qsizetype>(2, media_kolizji.size() + 1));
    // Medium k stands in grid row k + 1; the list holds the name in ASCII lower case, so a cell
    // "GAZ" goes with "gaz".
    for (qsizetype k = 0; k < media_kolizji.size(); ++k)
        ASSERT_EQ(media_kolizji[k], fold_ascii_lower(colours.cell(0, int(k) + 1)));
    ASSERT_EQ(topcje.sag_Rules.row_count(), std::max<int>(2, int(reguly_uzytkownika.size()) + 1));
}

// The language-bound list sections as the whole-file writer writes them.
QStringList written_lists()
{
    QStringList lines;
    zapisz_opcje_ll("x.ini", "opcje", lines);
    const platform::IniDocument document = platform::IniDocument::parse_lines(lines);
    QStringList out;
    for (const char *name : {"Rules_polski", "CrossingColors_polski", "autofilling_polski",
                             "drawing_titles_polski", "Columns_polski"}) {
        // The header goes out even when the section is absent, so an absent section and an empty
        // one compare equal here.
        out << QString("[%1]").arg(name);
        if (const auto *section = document.section(name))
            for (const auto &entry : section->entries)
                out << entry.key + "=" + entry.value;
    }
    return out;
}

class SettingsRulesFuzzTest : public SettingsTest {
protected:
    SettingsRulesFuzzTest()
    {
        reset_user_rules();
        reset_language_state();
        // Selects polski, the language whose sections the seed holds and written_lists() collects.
        topcje.cb_Language = 1;
    }
    ~SettingsRulesFuzzTest() override
    {
        reset_user_rules();
        reset_language_state();
    }

    // Reads the file, checks the state, saves it, reads the saved file and checks that
    // the lists came back unchanged.
    void read_and_round_trip(const QString &file, const char *mode)
    {
        ASSERT_TRUE(czytaj_opcje(file, mode));
        expect_consistent_state();
        // The lists are compared from here on, not with the damaged input, since the reader may
        // drop or replace parts of that.
        const QStringList first = written_lists();
        // Without this, keys of the previous round's file could survive into this one.
        QFile::remove(path("saved.ini"));
        ASSERT_TRUE(zapisz_opcje_do_pliku(path("saved.ini"), "opcje"));
        ASSERT_TRUE(czytaj_opcje(path("saved.ini"), "opcje"));
        expect_consistent_state();
        ASSERT_EQ(written_lists(), first);
    }
};

} // namespace

TEST_F(SettingsRulesFuzzTest, MutatedListSectionsReadSafelyAndRoundTrip)
{
    const QByteArray seed = rules_seed_file();
    // A fixed seed repeats the same damage on each run with the same standard library. The
    // generator runs on through the rounds, so round i depends on the draws before it.
    std::mt19937 random(4172);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        QFile out(path("fuzz.ini"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(mutate_rules(seed, random));
        out.close();
        read_and_round_trip(path("fuzz.ini"), i % 2 ? "opcje" : "lang");
        // An ASSERT in the helper leaves only the helper, so the loop has to stop here itself.
        if (HasFatalFailure())
            return;
    }
}

TEST_F(SettingsRulesFuzzTest, AMutatedLanguageFileFillsTheListsSafely)
{
    const QByteArray seed = language_seed();
    ASSERT_FALSE(seed.isEmpty());
    plik_jezyka = path("lang.lng");
    std::mt19937 random(9931);
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        QFile out(plik_jezyka);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(mutate_rules(seed, random));
        out.close();
        // No settings file of this name is written, so the lists have to come from the damaged
        // language file.
        read_and_round_trip(path("nofile.ini"), "opcje");
        if (HasFatalFailure())
            return;
    }
}
