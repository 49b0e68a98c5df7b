#include "qt_gtest_printers.h"

#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/profile_file.h"

#include <gtest/gtest.h>

#include <random>

using namespace platform;

TEST(IniDocument, ReadsAsTheProgramsReadersDo)
{
    const QString text = QStringLiteral("\uFEFFloose=before any section\r\n"
                                        "[Opcje]\r\n"
                                        "Zero = 0\r\n"
                                        "; a comment=ignored\r\n"
                                        "  ;indented comment=ignored\r\n"
                                        "name=  left trimmed, right kept  \r\n"
                                        "empty=\r\n"
                                        "no equals sign\r\n"
                                        "=no key\r\n"
                                        "[inne]\n"
                                        "a=1\n"
                                        "[OPCJE]\r"
                                        "zero=later wins\r"
                                        "extra=merged\r");
    const IniDocument doc = IniDocument::parse(text);
    EXPECT_EQ(doc.section_names(), QStringList({"Opcje", "inne"}));
    EXPECT_EQ(doc.keys("opcje"), QStringList({"Zero", "name", "empty", "extra"}));
    EXPECT_EQ(doc.value("opcje", "ZERO"), QStringLiteral("later wins"));
    EXPECT_EQ(doc.value("Opcje", "name"), QStringLiteral("left trimmed, right kept  "));
    EXPECT_EQ(doc.value("opcje", "extra"), QStringLiteral("merged"));
    // Empty differs from missing: only a missing key takes the caller's default.
    EXPECT_EQ(doc.value("opcje", "empty"), QString(""));
    EXPECT_EQ(doc.value("opcje", "empty", "default"), QString(""));
    EXPECT_EQ(doc.value("opcje", "missing"), std::nullopt);
    EXPECT_EQ(doc.value("opcje", "missing", "default"), QStringLiteral("default"));
    EXPECT_EQ(doc.value("nosection", "a", "d"), QStringLiteral("d"));
    EXPECT_FALSE(doc.has_key("opcje", "a comment"));
    EXPECT_FALSE(doc.has_key("opcje", "loose"));
    EXPECT_TRUE(doc.has_section("INNE"));
}

TEST(IniDocument, PolishNamesMatchRegardlessOfCase)
{
    const IniDocument doc = IniDocument::parse("[Wężeł]\nŁączenie=tak\n");
    EXPECT_EQ(doc.value("WĘŻEŁ", "łączenie"), QStringLiteral("tak"));
}

// A name asked for with blanks around it is the name without them, as the profile
// functions look names up: a text that ends in a blank (the bill's hydrant without a
// branch, "Hydrant nadziemny 80 mm ") used to miss the library section and the alias that
// were written for it, whose header a file never keeps the blank of.
TEST(IniDocument, NamesAskedForWithBlanksAroundThemMatch)
{
    const QByteArray bytes("[Hydrant nadziemny 80 mm]\r\nalias=Hydrant\r\n");
    const IniDocument doc = IniDocument::parse(QString::fromLatin1(bytes));
    EXPECT_TRUE(doc.has_section("Hydrant nadziemny 80 mm "));
    EXPECT_EQ(doc.value(" hydrant NADZIEMNY 80 mm ", " alias "), QStringLiteral("Hydrant"));
    const ProfileFile file = ProfileFile::from_bytes(bytes);
    EXPECT_TRUE(file.has_section("Hydrant nadziemny 80 mm "));
    EXPECT_EQ(file.read("Hydrant nadziemny 80 mm ", "alias"), QStringLiteral("Hydrant"));
    EXPECT_EQ(ProfileSection::from_bytes(bytes, "Hydrant nadziemny 80 mm ").read("alias"), QStringLiteral("Hydrant"));
    EXPECT_FALSE(doc.has_section("Hydrant nadziemny 80"));
}

// The quick folding of plain names must give what Qt's full folding gives, for every
// kind of name a file or a caller brings.
TEST(IniDocument, FoldingMatchesFullCaseFolding)
{
    const QString names[] = {QString(),
                             QStringLiteral("lower"),
                             QStringLiteral("MixedCase_09"),
                             QStringLiteral("UPPER[1]"),
                             QStringLiteral(" blank before"),
                             QStringLiteral("blank after "),
                             QStringLiteral("\tTab\t"),
                             QStringLiteral("   "),
                             QStringLiteral("@[]^_`{}~Z"),
                             QStringLiteral("Wężeł Łączenie"),
                             QStringLiteral("ÄÖÜ ß"),
                             QStringLiteral("Name\u00A0"),
                             QStringLiteral("\u00A0Name"),
                             QStringLiteral("ǅ Σ")};
    for (const QString &name : names)
        EXPECT_EQ(ini_fold(name), name.trimmed().toCaseFolded()) << name.toStdString();
}

// A document's sections and keys match where the folded names do, and only there: the
// indexes hash and compare names without folding copies of the plain ones.
TEST(IniDocument, NamesMatchWhereTheirFoldedFormsDo)
{
    const QString long_name = QStringLiteral("A_Long_Settings_Key_").repeated(4);
    const QString names[] = {QStringLiteral("Key"),       QStringLiteral("KEY "),         QStringLiteral("kez"),
                             QStringLiteral("k"),         QStringLiteral("\u212A"),      QStringLiteral("s"),
                             QStringLiteral("\u017F"),   QStringLiteral("Łączenie"),     QStringLiteral(" łĄczenie"),
                             QStringLiteral("Lączenie"),  long_name,                      long_name.toUpper(),
                             long_name + QChar(u'x'),     QStringLiteral("Straße"),       QStringLiteral("STRASSE")};
    for (const QString &kept : names) {
        IniDocument doc;
        doc.set_value(kept, kept, QStringLiteral("v"));
        for (const QString &asked : names) {
            const bool same = ini_fold(kept) == ini_fold(asked);
            EXPECT_EQ(doc.has_section(asked), same) << kept.toStdString() << " / " << asked.toStdString();
            EXPECT_EQ(doc.value(asked, asked).has_value(), same) << kept.toStdString() << " / " << asked.toStdString();
        }
    }
}

TEST(IniDocument, EditsKeepOrderAndWriteBackTheSameModel)
{
    IniDocument doc = IniDocument::parse("[b]\nx=1\ny=2\n[a]\nz=3\n");
    doc.set_value("B", "X", "10");     // in place, keeps the key's spelling and place
    doc.set_value("b", "w", "4");      // appended to its section
    doc.set_value("new", "k", "v");    // new section at the end
    EXPECT_TRUE(doc.remove_key("b", "y"));
    EXPECT_FALSE(doc.remove_key("b", "y"));
    EXPECT_EQ(doc.to_lines(), QStringList({"[b]", "x=10", "w=4", "", "[a]", "z=3", "", "[new]", "k=v"}));
    EXPECT_TRUE(doc.remove_section("A"));
    EXPECT_EQ(doc.section_names(), QStringList({"b", "new"}));
    EXPECT_EQ(doc.value("new", "K"), QStringLiteral("v"));
    EXPECT_EQ(IniDocument::parse(doc.to_text()), doc);
}

TEST(IniDocument, ValueWithLineBreakStaysOneLine)
{
    IniDocument doc;
    doc.set_value("s", "k", "one\r\ntwo");
    EXPECT_EQ(IniDocument::parse(doc.to_text()).value("s", "k"), QStringLiteral("one  two"));
}

TEST(IniDocument, ManyKeysParseQuickly)
{
    QString text = "[nodes]\n";
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("key%1=%2\n").arg(i).arg(i * 2);
    const IniDocument doc = IniDocument::parse(text);
    EXPECT_EQ(doc.value("NODES", "key99999"), QStringLiteral("199998"));
    EXPECT_EQ(doc.keys("nodes").size(), 100000);
}

namespace {
QByteArray mutate(QByteArray bytes, std::mt19937 &random)
{
    static const char interesting[] = "[]=;\r\n \xEF\xBB\xBF\xFF\xFE\x00utf1format";
    std::uniform_int_distribution<int> action(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, int(sizeof interesting) - 2);
    const int edits = 1 + int(random() % 8);
    for (int i = 0; i < edits; ++i) {
        const int at = bytes.isEmpty() ? 0 : int(random() % bytes.size());
        switch (action(random)) {
        case 0: bytes.insert(at, char(byte(random))); break;
        case 1: bytes.insert(at, interesting[pick(random)]); break;
        case 2: if (!bytes.isEmpty()) bytes.remove(at, 1 + int(random() % 4)); break;
        default: if (!bytes.isEmpty()) bytes[at] = char(byte(random)); break;
        }
    }
    return bytes;
}
} // namespace

// Random damage to a settings file never crashes the reader or the key update, and what
// the reader makes of it survives a write and a second read unchanged.
TEST(IniDocument, SeededFuzzOfTheReader)
{
    const QByteArray seed("\xEF\xBB\xBF[format]\r\nutf=1\r\n[inne]\r\nzero=0\r\nnazwa=Wąż\r\n"
                          "; comment\r\n[linie]\r\nl1=a\x1E" "b\r\n[INNE]\r\nzero=1\r\n");
    std::mt19937 random(1234);
    QByteArray current = seed;
    for (int round = 0; round < 3000; ++round) {
        current = round % 50 == 0 ? seed : mutate(current, random);
        const IniFile file = parse_ini_bytes(current);
        const IniDocument again = IniDocument::parse(file.document.to_text());
        ASSERT_EQ(again, file.document) << current.toHex().constData();
        QStringList lines = split_lines(decode(current, file.encoding));
        update_ini_lines(lines, {"inne", "zero", "5"});
        ASSERT_EQ(IniDocument::parse_lines(lines).value("inne", "zero"), QStringLiteral("5"))
            << current.toHex().constData();
    }
}
