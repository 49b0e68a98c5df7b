// The info table's layout file: the sections written for the boxes, read back into the
// same boxes (empty lines and blanks included), older files, skipped sections, and a
// project that brings its own boxes.
#include "global_state_support.h"

#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "files/open_save/info_table_file.h"
#include "files/project/project_file.h"
#include "platform/cp1250.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test starts with global state reset and a temporary directory of its own. The boxes, the
// title-list flag and the recent menu are globals, so without the reset one test would see what
// another left.
class InfoTableFile : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        // `QTemporaryDir::path()` ends without a slash, so one is added here.
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Encodes in the Windows code page, so the text must keep to characters that page has. The
    // file is opened without text mode: line ends reach the disk as given, hence the explicit
    // "\r\n" in the tests.
    void write(const char *name, const QString &text)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::encode_cp1250(text));
    }
    // Uses EXPECT because ASSERT needs a function returning void. Everything is decoded as cp1250,
    // so in a UTF-8 file only the ASCII parts come out right.
    QString read(const char *name)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return platform::decode_cp1250(f.readAll());
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(InfoTableFile, BoxesComeBackAsTheyWereWithEmptyLinesAndBlanks)
{
    // Numbers 1 and 3 leave a gap at 2. `last` must hold the highest number, 3, and not the count
    // of boxes, 2.
    pola_metryki[1] = pole_memo(5, 5, 185, 57, {"a", "", "b"});
    pola_metryki[3] = pole_memo(10, 70, 100, 19, {"  Projektant:\tJan Kowalski"});
    ASSERT_TRUE(zapisz_tabele(path("a.tsm")));
    const QString text = read("a.tsm");
    EXPECT_TRUE(text.contains("[tabs1]\r\ntyp=m\r\nl=5\r\nt=5\r\nw=185\r\nh=57\r\nxc=3\r\nx0=a\r\nx1=\r\nx2=b\r\n"))
        << text.toStdString();
    // A blank is written as "¤" and a tab as "¬", so the two leading blanks become "¤¤".
    EXPECT_TRUE(text.contains(QString::fromUtf8("x0=¤¤Projektant:¬Jan¤Kowalski")));
    EXPECT_TRUE(text.contains("[rozne]\r\nlast=3\r\ntytuly=0"));

    // Emptied first, so the boxes checked below can only come from the file.
    pola_metryki.clear();
    ASSERT_TRUE(otworz_tabele(path("a.tsm")));
    ASSERT_EQ(pola_metryki.size(), 2u);
    EXPECT_EQ(pola_metryki[1].linie, QStringList({"a", "", "b"})) << "the empty line keeps its place";
    EXPECT_EQ(pola_metryki[1].Height, 57);
    EXPECT_EQ(pola_metryki[3].linie, QStringList({"  Projektant:\tJan Kowalski"}));
    EXPECT_EQ(Form1.pm_rec_metryka.Hints[0], path("a.tsm"));
}

TEST_F(InfoTableFile, TextsTheCodePageLacksAreWrittenAsUtf8)
{
    pola_metryki[1] = pole_memo(5, 5, 185, 19, {QString::fromUtf8("Łódź")});
    ASSERT_TRUE(zapisz_tabele(path("pl.tsm")));
    EXPECT_FALSE(read("pl.tsm").contains("utf=1")) << "Polish texts stay in the code page";

    // cp1250 has no "Ø", "東京" or "∑". One such character switches the whole file to UTF-8, marked
    // by utf=1.
    pola_metryki[1].linie = {QString::fromUtf8("Øresund 東京 ∑")};
    cre_combo(5, 5, 300, QString::fromUtf8("Tytuł ✓"));
    lista_tytulow = true;
    ASSERT_TRUE(zapisz_tabele(path("utf.tsm")));
    // Read as raw bytes, since `read` would decode the UTF-8 as cp1250.
    QFile f(path("utf.tsm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("[format]\r\nutf=1\r\nends_with=[koniec]\r\n[tabs0]"));
    pola_metryki.clear();
    ASSERT_TRUE(otworz_tabele(path("utf.tsm")));
    EXPECT_EQ(pola_metryki[1].linie, QStringList{QString::fromUtf8("Øresund 東京 ∑")}) << "nothing became \"?\"";
    EXPECT_EQ(pola_metryki[0].tekst, QString::fromUtf8("Tytuł ✓"));
}

TEST_F(InfoTableFile, SectionsThatAreNoMemoBoxesOrBeyondTheLastAreSkipped)
{
    // Box 2 has no typ, and box 4 lies past last=3. Box 3 has typ=e and a single `x` in place of
    // x0 and x1.
    write("b.tsm", "[tabs1]\r\ntyp=m\r\nxc=2\r\nx0=A\r\nx1=B\r\n"
                   "[tabs2]\r\nl=7\r\n"
                   "[tabs3]\r\ntyp=e\r\nx=stara\r\nxc=2\r\n"
                   "[tabs4]\r\ntyp=m\r\nx0=poza\r\n"
                   "[rozne]\r\nlast=3\r\ntytuly=0\r\n");
    ASSERT_TRUE(otworz_tabele(path("b.tsm")));
    EXPECT_EQ(pola_metryki.count(2), 0u) << "no typ";
    EXPECT_EQ(pola_metryki.count(4), 0u) << "beyond last";
    ASSERT_EQ(pola_metryki.count(3), 1u);
    // With xc=2 and neither x0 nor x1 present, `x` stands in for each line, giving "stara" twice.
    EXPECT_EQ(pola_metryki[3].linie, QStringList({"stara", "stara"})) << "an older one-line box";
    // The section has no l, w or h, so these are the defaults for missing keys.
    EXPECT_EQ(pola_metryki[3].Left, 5);
    EXPECT_EQ(pola_metryki[3].Width, 50);
    EXPECT_EQ(pola_metryki[3].Height, 19);
    EXPECT_EQ(Form1.pm_rec_metryka.Hints[0], path("b.tsm"));

    write("c.TSM", "[tabs1]\r\ntyp=m\r\n[rozne]\r\nlast=1\r\ntytuly=0\r\n");
    ASSERT_TRUE(otworz_tabele(path("c.TSM")));
    EXPECT_EQ(pola_metryki[1].linie, QStringList()) << "no line keys: an empty box";
    // The extension is compared with its case: "c.TSM" opens, but the head of the menu stays
    // "b.tsm".
    EXPECT_EQ(Form1.pm_rec_metryka.Hints[0], path("b.tsm")) << "only \".tsm\" goes on the recent menu";
    EXPECT_FALSE(otworz_tabele(path("missing.tsm")));
}

TEST_F(InfoTableFile, TitleListWithItsDefaultsAndSavedOverAnOlderFile)
{
    // tytuly=1 without a [tabs0] section still makes box 0, built from defaults.
    write("d.tsm", "[rozne]\r\ntytuly=1\r\nlast=0\r\n");
    ASSERT_TRUE(otworz_tabele(path("d.tsm")));
    ASSERT_EQ(pola_metryki.count(0), 1u);
    EXPECT_TRUE(lista_tytulow);
    EXPECT_TRUE(pola_metryki[0].lista);
    EXPECT_EQ(pola_metryki[0].Left, 5);
    EXPECT_EQ(pola_metryki[0].Top, 570 - 25);
    EXPECT_EQ(pola_metryki[0].Width, 300);
    EXPECT_EQ(pola_metryki[0].tekst, domyslny_tytul_metryki());

    // Saving replaces the old contents whole: neither box 7 nor the foreign section survives.
    write("e.tsm", "[tabs7]\r\ntyp=m\r\n[stara]\r\nk=v\r\n");
    ASSERT_TRUE(zapisz_tabele(path("e.tsm")));
    const QString text = read("e.tsm");
    EXPECT_FALSE(text.contains("tabs7"));
    EXPECT_FALSE(text.contains("stara"));
    EXPECT_TRUE(text.startsWith("[format]\r\nends_with=[koniec]\r\n\r\n[tabs0]\r\ntyp=c\r\nl=5\r\nt=545\r\nw=300\r\n"
                                "h=21\r\nx="))
        << text.toStdString();
    EXPECT_TRUE(text.contains("tytuly=1"));
}

TEST_F(InfoTableFile, ExtentsOfTheLayout)
{
    // Without boxes the minima stay at their start value of 400 and the maxima at 0.
    EXPECT_EQ(last_busy("min_l", pola_metryki), 400);
    EXPECT_EQ(last_busy("min_t", pola_metryki), 400);
    EXPECT_EQ(last_busy("max_r", pola_metryki), 0);
    EXPECT_EQ(last_busy("max_b", pola_metryki), 0);
    EXPECT_EQ(last_busy("last", pola_metryki), 0);
    pola_metryki[1] = pole_memo(20, 30, 100, 40, {});
    pola_metryki[3] = pole_memo(50, 10, 200, 19, {});
    EXPECT_EQ(last_busy("min_l", pola_metryki), 20);
    EXPECT_EQ(last_busy("min_t", pola_metryki), 10);
    // Right and bottom edges are position plus size, and each extent may come from a different
    // box: 50 + 200 = 250 from box 3, 30 + 40 = 70 from box 1.
    EXPECT_EQ(last_busy("max_r", pola_metryki), 250);
    EXPECT_EQ(last_busy("max_b", pola_metryki), 70);
    EXPECT_EQ(last_busy("last", pola_metryki), 3);
    EXPECT_EQ(last_busy("other", pola_metryki), 0);
    // The gap between boxes 1 and 3 is used before any number past the last.
    EXPECT_EQ(first_empty("tabs"), 2);
}

TEST_F(InfoTableFile, AProjectsSectionsBecomeItsBoxesAndBack)
{
    otworz_tabele_z_linii({"[tabs2]", "typ=m", "l=9", "xc=1", QString::fromUtf8("x0=Arkusz¤1"), "[rozne]", "last=2",
                           "tytuly=0"});
    // last=2 only bounds the numbers looked at; the absent box 1 is not created.
    ASSERT_EQ(pola_metryki.size(), 1u);
    EXPECT_EQ(pola_metryki[2].Left, 9);
    EXPECT_EQ(pola_metryki[2].linie, QStringList({"Arkusz 1"}));

    pola_metryki[2].linie = {"Arkusz 2"};
    // Changing a box does not by itself update `info_table_lines`; this call carries the boxes
    // over into the project's lines.
    metryka_zmieniona();
    EXPECT_TRUE(info_table_lines.contains(QString::fromUtf8("x0=Arkusz¤2")));
}
