/*
 * Checks how catalogue object files are written and read back: text files with an [object] section
 * of key=value lines in Windows-1250. The round-trip tests fill an ObjectToWrite, pass it to
 * SaveObject and compare what the reader for that kind returns, looking at the stored text where
 * its form matters. The other tests write raw text or bytes first and check defaults, lenient
 * parsing, range errors, damaged files and refused writes. Readers put what they could not use
 * into an ObjectFileProblems, which report_object_problems later turns into one warning. Each test
 * has its own temporary folder, and the scripted UI records messages, so a test can also prove
 * that nothing was told.
 */
#include "qt_gtest_printers.h"

#include "core/model/project_state.h"
#include "global_state_support.h"
#include "objects/object_file.h"
#include "objects/object_library.h"
#include "objects/variable_lists.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Program state is global, so it is reset before and after each test; otherwise one test's
// settings could change how the next one reads a file.
class ObjectFileTest : public testing::Test {
protected:
    void SetUp() override { reset_global_state(); }
    void TearDown() override { reset_global_state(); }

    // Encodes the text as Windows-1250, so that letters such as "ż" and the separator "¤" become
    // the single bytes found in real object files. A failed write is a test failure here, not a
    // puzzling default value later on.
    QString write(const QString &name, const QString &text)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(platform::write_file_bytes(path, platform::encode_cp1250(text)));
        return path;
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

// The fields that objects of every kind share, each with a different value so that a mix-up of
// keys shows. The name and description carry Polish letters to exercise the encoding. The
// description also holds a "¤", which separates entries in the pipe lists but has to come back as
// plain text here.
ObjectToWrite common_object(const QString &kind)
{
    ObjectToWrite o;
    o.kind = kind;
    o.main.nazwa = QStringLiteral("Obiekt ż");
    o.adds.opis = QStringLiteral("opis ¤ z listą");
    o.adds.producent = QStringLiteral("Betonex");
    o.adds.indeks_kat = QStringLiteral("BX-1");
    o.adds.material = QStringLiteral("beton");
    o.adds.data = QStringLiteral("2024-03-01");
    o.adds.kolor = 0x00123456;
    return o;
}

// The type read is compared with o.kind, not with o.adds.typ: common_object leaves the latter
// unset, so the stored type has to come from the kind asked for.
void expect_common(const mat_main &m, const mat_adds &a, const ObjectToWrite &o)
{
    EXPECT_EQ(m.nazwa, o.main.nazwa);
    EXPECT_EQ(a.typ, o.kind);
    EXPECT_EQ(a.opis, o.adds.opis);
    EXPECT_EQ(a.producent, o.adds.producent);
    EXPECT_EQ(a.indeks_kat, o.adds.indeks_kat);
    EXPECT_EQ(a.material, o.adds.material);
    EXPECT_EQ(a.data, o.adds.data);
    EXPECT_EQ(a.kolor, o.adds.kolor);
}

} // namespace

TEST_F(ObjectFileTest, ManholeRoundTripsFieldByField)
{
    ObjectToWrite o = common_object("sump");
    mat_studzienka &s = o.studzienka;
    // The first three heights sit at or next to the limits of 16-bit unsigned, 16-bit signed and
    // 32-bit signed integers, so a narrower or wrongly signed conversion on either side breaks the
    // comparison.
    s.height_all = 65535;
    s.height_bottom2inlet = -32768;
    s.height_ordinate = -2147483647;
    s.diameter = 1200;
    s.cover_diameter = 625;
    s.extension_height = 250;
    // A negative count has to survive; it must not be taken as out of range or wrap to a large
    // number.
    s.max_extension_count = -1;
    s.cover_height = 200;
    s.cone_height = 600;
    s.cover_distance_from_border = -100;
    s.height_above_terrain = 300;
    s.kind = QChar('w');
    s.thickness = 1500;
    s.bottom_thickness = 2000;
    s.anchor2ground = 1;
    s.without_bottom = 1;
    s.drop = 1;
    s.drop_inside = 1;
    s.drop_corr_y = -40;
    s.drop_diameter = 160;
    s.fittings = QStringLiteral("zas;wod;");
    s.filter_diameter = 400;
    s.filter_top_to_pipe_bottom_distance = 150;
    const QString file = path("s.tso");
    ASSERT_TRUE(SaveObject(file, o));

    const mat_studzienka r = czytaj_dane_studzienka(file);
    expect_common(r.dane_glowne, r.dane_dodatkowe, o);
    EXPECT_EQ(r.height_all, s.height_all);
    EXPECT_EQ(r.height_bottom2inlet, s.height_bottom2inlet);
    EXPECT_EQ(r.height_ordinate, s.height_ordinate);
    EXPECT_EQ(r.diameter, s.diameter);
    EXPECT_EQ(r.cover_diameter, s.cover_diameter);
    EXPECT_EQ(r.extension_height, s.extension_height);
    EXPECT_EQ(r.max_extension_count, s.max_extension_count);
    EXPECT_EQ(r.cover_height, s.cover_height);
    EXPECT_EQ(r.cone_height, s.cone_height);
    EXPECT_EQ(r.cover_distance_from_border, s.cover_distance_from_border);
    EXPECT_EQ(r.height_above_terrain, s.height_above_terrain);
    EXPECT_EQ(r.kind, s.kind);
    EXPECT_EQ(r.thickness, s.thickness);
    EXPECT_EQ(r.bottom_thickness, s.bottom_thickness);
    EXPECT_EQ(r.anchor2ground, 1);
    EXPECT_EQ(r.without_bottom, 1);
    EXPECT_EQ(r.drop, 1);
    EXPECT_EQ(r.drop_inside, 1);
    EXPECT_EQ(r.drop_corr_y, s.drop_corr_y);
    EXPECT_EQ(r.drop_diameter, s.drop_diameter);
    EXPECT_EQ(r.filter_diameter, s.filter_diameter);
    EXPECT_EQ(r.filter_top_to_pipe_bottom_distance, s.filter_top_to_pipe_bottom_distance);
    // The fittings come back (they used to be written only, and lost at the next save),
    // with their count as the editor shows it.
    EXPECT_EQ(platform::ProfileFile::load(file).read("object", "fittings"), QStringLiteral("zas;wod;"));
    EXPECT_EQ(r.fittings, s.fittings);
    // The count is never set on the object written; the reader derives it from the text.
    // "zas;wod;" has two entries, each closed by a semicolon, which gives 2.
    EXPECT_EQ(r.liczba_armatury, 2);
    EXPECT_TRUE(ui.fake.messages.empty());
}

// The four lists run in parallel: entry i of each belongs to the same diameter. Within an entry
// "|" separates the alternatives, so "3000|6000" and "A-3|A-6" are two lengths with their two
// catalogue numbers, and must not be split into separate entries.
TEST_F(ObjectFileTest, PipeSystemRoundTripsFieldByField)
{
    ObjectToWrite o = common_object("pipe");
    mat_rura_typosz &t = o.typosz;
    t.srednice = QStringList{"110", "160/147"};
    t.grubosci = QStringList{"4.2", "6.2"};
    t.dlugosci = QStringList{"3000|6000", "6000"};
    t.indeksy = QStringList{"A-3|A-6", "B-6"};
    t.klasa = "S";
    t.sdr = "26";
    t.sn = "8";
    t.pn = "10";
    t.mop = "8";
    t.chropowatosc = "0.4";
    t.medium = "s";
    const QString file = path("p.tso");
    ASSERT_TRUE(SaveObject(file, o));
    // Each entry is closed by "¤", the last one too. The reader must not make an empty third entry
    // of that closing sign, which the comparison of srednice below checks.
    EXPECT_EQ(platform::ProfileFile::load(file).read("object", "diameter"), QStringLiteral("110¤160/147¤"));

    const mat_rura_typosz r = czytaj_dane_typosz(file);
    expect_common(r.dane_glowne, r.dane_dodatkowe, o);
    EXPECT_EQ(r.srednice, t.srednice);
    EXPECT_EQ(r.grubosci, t.grubosci); // "." is the test program's separator
    EXPECT_EQ(r.dlugosci, t.dlugosci);
    EXPECT_EQ(r.indeksy, t.indeksy);
    EXPECT_EQ(r.klasa, t.klasa);
    EXPECT_EQ(r.sdr, t.sdr);
    EXPECT_EQ(r.sn, t.sn);
    EXPECT_EQ(r.pn, t.pn);
    EXPECT_EQ(r.mop, t.mop);
    EXPECT_EQ(r.chropowatosc, t.chropowatosc);
    EXPECT_EQ(r.medium, t.medium);
}

TEST_F(ObjectFileTest, TankRoundTripsFieldByField)
{
    ObjectToWrite o = common_object("separatoro");
    mat_osadnik &t = o.osadnik;
    // The largest 32-bit signed value.
    t.volume = 2147483647;
    t.length = 2200;
    t.width = 1200;
    t.height = 1500;
    t.height_inlet_bottom = 1200;
    t.height_outlet_bottom = -50;
    t.inlet_diameter = 200;
    // Each cover gets values shifted by its index, so covers that were swapped or written under
    // one another's keys would not compare equal. The extension counts become -1, 0 and 1,
    // covering both signs.
    for (int i = 0; i < 3; ++i) {
        auto &c = t.pokrywy[size_t(i)];
        c.width = uint16_t(600 + i);
        c.length = uint16_t(610 + i);
        c.distance_from_left = uint16_t(300 + i);
        c.height = uint16_t(400 + i);
        c.extension_height = uint16_t(250 + i);
        c.max_extension_count = int8_t(i - 1);
        c.filter_diameter = uint16_t(315 + i);
        c.filter_top_to_pipe_bottom_distance = uint16_t(100 + i);
    }
    t.r_top_s1 = 300;
    // The second radius is zero on purpose: a lone "300" would read back as 300 for both radii, so
    // the writer has to store "300/0".
    t.r_top_s2 = 0;
    t.r_bottom = 600;
    // The folder does not matter for saving: only the bare name is stored, and the reader joins it
    // to the folder of the file being read. A chain of chambers can thus be moved together.
    t.file_next = QStringLiteral("/somewhere/else/komora2.tso");
    // Zero has to be written out, because a missing distance reads as 500.
    t.distance_to_next = 0;
    t.base1_distance_from_left = 11;
    t.base1_width = 12;
    t.base1_height = 13;
    t.base2_distance_from_right = 14;
    t.base2_width = 15;
    t.basement_width = 1700;
    t.basement_length = 4000;
    t.basement_height = 100;
    t.thickness = 150;
    t.partition1_left = 800;
    t.partition2_left = 1600;
    t.partition1_height = 1100;
    t.partition2_height = -1;
    const QString file = path("t.tso");
    ASSERT_TRUE(SaveObject(file, o));
    const auto stored = platform::ProfileFile::load(file);
    EXPECT_EQ(stored.read("object", "r_top"), QStringLiteral("300/0"));
    EXPECT_EQ(stored.read("object", "file_next"), QStringLiteral("komora2.tso")); // the bare name

    const mat_osadnik r = czytaj_dane_osadnik(file);
    expect_common(r.dane_glowne, r.dane_dodatkowe, o);
    EXPECT_EQ(r.volume, t.volume);
    EXPECT_EQ(r.length, t.length);
    EXPECT_EQ(r.width, t.width);
    EXPECT_EQ(r.height, t.height);
    EXPECT_EQ(r.height_inlet_bottom, t.height_inlet_bottom);
    EXPECT_EQ(r.height_outlet_bottom, t.height_outlet_bottom);
    EXPECT_EQ(r.inlet_diameter, t.inlet_diameter);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto &a = r.pokrywy[i];
        const auto &b = t.pokrywy[i];
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.length, b.length);
        EXPECT_EQ(a.distance_from_left, b.distance_from_left);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.extension_height, b.extension_height);
        EXPECT_EQ(a.max_extension_count, b.max_extension_count);
        EXPECT_EQ(a.filter_diameter, b.filter_diameter);
        EXPECT_EQ(a.filter_top_to_pipe_bottom_distance, b.filter_top_to_pipe_bottom_distance);
    }
    EXPECT_EQ(r.r_top_s1, 300);
    EXPECT_EQ(r.r_top_s2, 0);
    EXPECT_EQ(r.r_bottom, t.r_bottom);
    EXPECT_EQ(r.file_next, dir.path() + "/komora2.tso"); // next to the file that names it
    EXPECT_EQ(r.distance_to_next, 0);
    EXPECT_EQ(r.base1_distance_from_left, 11);
    EXPECT_EQ(r.base1_width, 12);
    EXPECT_EQ(r.base1_height, 13);
    EXPECT_EQ(r.base2_distance_from_right, 14);
    EXPECT_EQ(r.base2_width, 15);
    EXPECT_EQ(r.basement_width, t.basement_width);
    EXPECT_EQ(r.basement_length, t.basement_length);
    EXPECT_EQ(r.basement_height, t.basement_height);
    EXPECT_EQ(r.thickness, t.thickness);
    EXPECT_EQ(r.partition1_left, t.partition1_left);
    EXPECT_EQ(r.partition2_left, t.partition2_left);
    EXPECT_EQ(r.partition1_height, t.partition1_height);
    EXPECT_EQ(r.partition2_height, t.partition2_height);
}

TEST_F(ObjectFileTest, VariableObjectsRoundTripForEveryKind)
{
    for (const QString kind : {"budynek", "rynna", "zestaw wodomierzowy", "wejscie do budynku", "rów", "nawiertka",
                               "rurociąg", "trójnik", "pion", "hydrant nadz.", "hydrant podz.", "szafka"}) {
        SCOPED_TRACE(kind.toStdString());
        ObjectToWrite o = common_object(kind);
        const auto vars = object_variables(kind);
        QStringList expected;
        for (size_t i = 0; i < vars.size(); ++i) {
            // A tick box holds one of two characters in its cell, not a number. Even positions are
            // ticked and read back as "1"; odd ones are unticked.
            if (vars[i].type == u'b') {
                const bool ticked = i % 2 == 0;
                o.variable_cells << QString(ticked ? QChar(0x0163) : QChar(0x00A8));
                expected << (ticked ? "1" : "");
            } else if (i % 3 == 2) {
                // "auto" in a cell means no value of its own, so it reads back empty. Among the
                // variables that are not tick boxes, positions 0, 1 and 2 give "0.5", "1.5" and an
                // empty text.
                o.variable_cells << "auto";
                expected << "";
            } else {
                o.variable_cells << QString::number(i) + ".5";
                expected << QString::number(i) + ".5";
            }
        }
        const QString file = path("v.tso");
        // A save keeps the lines it does not know in an existing file, so the previous kind's file
        // has to go first or its keys would remain in this one.
        QFile::remove(file);
        ASSERT_TRUE(SaveObject(file, o));
        const VariableObject r = czytaj_dane_vars(file, kind);
        expect_common(r.main, r.adds, o);
        // An unticked box is written empty and reads back empty.
        EXPECT_EQ(r.vars, join_variables(expected));
    }
}

TEST_F(ObjectFileTest, UnknownKeysAndCommentsSurviveASaveByteForByte)
{
    // "vendor_code" stands for a key the program does not know. The inlets are a key the reader
    // does know, but the object saved below has none set, and the old line must stay all the same.
    // The [other] section has a "name" of its own, to catch a save that replaces the key in the
    // wrong section.
    const QString before = "; hand-made notes\r\n"
                           "[object]\r\n"
                           "type=sump\r\n"
                           "name=Stara\r\n"
                           "inlets=1|2\x1e\r\n"
                           "vendor_code=XY ¤ 12\r\n"
                           "\r\n"
                           "; another program's section\r\n"
                           "[other]\r\n"
                           "name=untouched\r\n";
    const QString file = write("keep.tso", before);
    ObjectToWrite o = common_object("sump");
    ASSERT_TRUE(SaveObject(file, o));
    const QString after = platform::decode_cp1250(*platform::read_file_bytes(file));
    // Every line of the old file stands as it stood, but the name that was written anew.
    QStringList old_lines = before.split("\r\n");
    // Index 3 is the name line of [object], after the comment, the section header and the type.
    // The type line needs no change, since the object is saved as "sump" again.
    old_lines.replace(3, "name=" + o.main.nazwa);
    const QStringList new_lines = after.split("\r\n");
    // The old lines must appear in the new file in their old order, with new keys allowed between
    // them. Each search starts after the previous match, so a line that moved upwards is not
    // found; indexOf then gives -1, which is below `at` and ends the test.
    int at = 0;
    for (const QString &line : old_lines) {
        const int found = int(new_lines.indexOf(line, at));
        ASSERT_GE(found, at) << line.toStdString();
        at = found + 1;
    }
    // The added keys must go into [object], not to the end of the file, where they would fall into
    // the last section.
    EXPECT_TRUE(after.endsWith("[other]\r\nname=untouched\r\n"));
    EXPECT_EQ(czytaj_dane_studzienka(file).inlets, "1|2\x1e");
}

TEST_F(ObjectFileTest, KeyDefaultsAndEdgeValues)
{
    // A file that does not exist reads as an object with the default values and raises no message.
    const mat_studzienka missing = czytaj_dane_studzienka(path("none.tso"));
    EXPECT_EQ(missing.diameter, 200);
    EXPECT_EQ(missing.kind, QChar('0'));
    EXPECT_EQ(missing.dane_dodatkowe.kolor, colour_white);
    EXPECT_TRUE(missing.dane_glowne.nazwa.isEmpty());

    const mat_studzienka s = czytaj_dane_studzienka(
        write("s.tso", "[object]\r\nthickness=150\r\nkind=rozdzielcza\r\ndiameter=wide\r\ncolor=$00FF8000\r\n"
                       "anchor2ground=7\r\ndrop=x\r\n"));
    // Without a bottom thickness of its own, the bottom takes the wall's 150.
    EXPECT_EQ(s.bottom_thickness, 150);
    // Only the first character of the kind counts: "rozdzielcza" gives "r". An empty kind falls
    // back to "0", like a missing one.
    EXPECT_EQ(s.kind, QChar('r'));
    // Text that is no number gives the default, 200, not 0.
    EXPECT_EQ(s.diameter, 200);
    EXPECT_EQ(s.dane_dodatkowe.kolor, 0x00FF8000u);
    // A flag is normalised: 7 becomes 1, and text that is no number becomes 0.
    EXPECT_EQ(s.anchor2ground, 1);
    EXPECT_EQ(s.drop, 0);
    EXPECT_EQ(czytaj_dane_studzienka(write("k.tso", "[object]\r\nkind=\r\n")).kind, QChar('0'));

    const mat_osadnik t = czytaj_dane_osadnik(write("t.tso", "[object]\r\nr_top=300\r\nfile_next=sub\\k2.tso\r\n"));
    // A single radius applies to both top corners.
    EXPECT_EQ(t.r_top_s1, 300);
    EXPECT_EQ(t.r_top_s2, 300);
    EXPECT_EQ(t.distance_to_next, 500);
    // A backslash in the stored name is turned into a slash before the name is joined to the
    // folder of the file.
    EXPECT_EQ(t.file_next, dir.path() + "/sub/k2.tso");

    const mat_rura_typosz p = czytaj_dane_typosz(
        write("p.tso", "[object]\r\ndiameter=110¤160¤\r\nlength=3000|6000¤6000¤\r\nthickness=4,2¤6.2\r\n"));
    EXPECT_EQ(p.srednice, QStringList({"110", "160"}));
    EXPECT_EQ(p.dlugosci, QStringList({"3000|6000", "6000"}));
    // A decimal comma and a decimal point both come back with the program's separator, so "4,2"
    // reads as "4.2".
    EXPECT_EQ(p.grubosci, QStringList({"4.2", "6.2"}));
    EXPECT_TRUE(ui.fake.messages.empty());
}

// An integer outside its field used to stop the reading half-way with a range error, so
// that the keys after it were never read. Now the key keeps its default, the file and key
// are reported once, and the rest of the file is read.
TEST_F(ObjectFileTest, OutOfRangeValuesKeepTheirDefaultAndAreReportedOnce)
{
    // -5 is too small for the unsigned diameter and 70000 is above 65535. The valid drop_diameter
    // comes after both, to show that reading goes on.
    const QString file = write("bad.tso", "[object]\r\ntype=sump\r\ndiameter=-5\r\ncone_height=70000\r\n"
                                          "drop_diameter=160\r\n");
    ObjectFileProblems problems;
    const mat_studzienka s = czytaj_dane_studzienka(file, &problems);
    EXPECT_EQ(s.diameter, 200);
    EXPECT_EQ(s.cone_height, 0);
    EXPECT_EQ(s.drop_diameter, 160);
    EXPECT_EQ(problems.out_of_range, QStringList({file + ": diameter", file + ": cone_height"}));
    // A second reading with the same collector adds nothing, because a file and key already noted
    // are not noted again.
    czytaj_dane_studzienka(file, &problems);
    EXPECT_EQ(problems.out_of_range.size(), 2);

    // The limit depends on the field: 200 does not fit a signed 8-bit count, whose largest value
    // is 127, while -1 does. Keys number the covers from 1 and the array from 0, so cover2 is
    // pokrywy[1].
    const QString tank = write("tank.tso", "[object]\r\nvolume=-1\r\ncover2_max_extension_count=200\r\n"
                                           "cover1_max_extension_count=-1\r\nlength=2000\r\n");
    ObjectFileProblems tank_problems;
    const mat_osadnik t = czytaj_dane_osadnik(tank, &tank_problems);
    EXPECT_EQ(t.volume, 0);
    EXPECT_EQ(t.pokrywy[1].max_extension_count, 0);
    EXPECT_EQ(t.pokrywy[0].max_extension_count, -1);
    EXPECT_EQ(t.length, 2000);
    EXPECT_EQ(tank_problems.out_of_range.size(), 2);

    // Both problems go into a single warning, not one message each.
    report_object_problems(problems);
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_TRUE(ui.fake.texts("warning").first().contains(file + ": cone_height"));
}

TEST_F(ObjectFileTest, ARefusedWriteIsReportedAndLeavesTheFile)
{
    const QString file = write("ro.tso", "[object]\r\nname=old\r\n");
    // File and folder are both made read-only, so that neither writing in place nor putting a new
    // file in its place can succeed.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = SaveObject(file, common_object("sump"));
    // The folder is made writable again before anything is checked, since the temporary folder
    // could not be emptied otherwise, even when the test is skipped.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written)
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui.fake.texts("error").first().contains(file));
    EXPECT_EQ(platform::ProfileFile::load(file).read("object", "name"), QStringLiteral("old"));
}

namespace {

// A whole manhole file as the editor writes it.
QByteArray whole_manhole_bytes(const QString &path)
{
    // The diameter differs from the default of 200, so the cases can tell a value that was read
    // from one that was not.
    ObjectToWrite o = common_object("sump");
    o.studzienka.diameter = 1000;
    o.studzienka.cover_diameter = 625;
    EXPECT_TRUE(SaveObject(path, o));
    return platform::read_file_bytes(path).value_or(QByteArray());
}

} // namespace

// A file cut inside a number read "diameter=1000" as 10 without a word, and an empty or
// binary file read as a default manhole. Each damaged file is now noted (and reported by
// the caller) and a cut last line is not read.
TEST_F(ObjectFileTest, DamagedFilesAreNotedAndACutLineIsNotRead)
{
    const QByteArray whole = whole_manhole_bytes(path("whole.tso"));
    // Gives the file up to the start of the line that begins with `line`, plus `inside` bytes of
    // it. The line break in the search keeps "diameter=" from matching within "cover_diameter=". A
    // line not found gives -1 + 2 = 1, which the check catches. With "diameter=" being 9 bytes, 11
    // leaves "diameter=10".
    const auto before = [&](const QByteArray &line, int inside = 0) {
        const qsizetype at = whole.indexOf("\r\n" + line) + 2;
        EXPECT_GT(at, 2) << line.constData();
        return whole.left(at + inside);
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *noted; // a piece of the note; empty: none
        int diameter;      // the diameter read
    };
    // The cut in the middle depends on the file's size, so its diameter of -1 means not checked. A
    // file cut cleanly at a line end is recognised by its missing last key; losing just the final
    // "\n" does no harm. The binary case gives its length, 27, because it contains zero bytes that
    // would end the text early; its "diameter=10" lies outside any [object] section and is
    // ignored.
    const Case cases[] = {
        {"whole", whole, "", 1000},
        {"cut in the middle", whole.left(whole.size() / 2), "bez końca wiersza", -1},
        {"cut inside a number", before("diameter=", 11), "bez końca wiersza", 200},
        {"cut at a line end", before("cover_diameter"), "przed kluczem „filter_top_to_pipe_bottom_distance”", 1000},
        {"cut before the last key", before("filter_top_to_pipe_bottom_distance"), "przed kluczem", 1000},
        {"only the last line break lost", whole.left(whole.size() - 1), "", 1000},
        {"empty", QByteArray(), "plik jest pusty", 200},
        {"blank lines", QByteArray("\r\n  \r\n"), "plik jest pusty", 200},
        {"binary", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\r\ndiameter=10\0\xFF", 27), "brak sekcji [object]", 200},
        {"another file", QByteArray("[format]\r\nutf=1\r\n"), "brak sekcji [object]", 200},
        {"a megabyte line", whole + "description=" + QByteArray(1 << 20, 'x') + "\r\n", "dłuższa niż 2047", 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path("case.tso");
        ASSERT_TRUE(platform::write_file_bytes(file, c.bytes));
        ObjectFileProblems problems;
        const mat_studzienka s = czytaj_dane_studzienka(file, &problems);
        // An empty note means the file must count as undamaged; otherwise exactly one note is
        // expected, led by the file's path.
        if (QByteArray(c.noted).isEmpty()) {
            EXPECT_TRUE(problems.damaged.isEmpty()) << problems.damaged.join('\n').toStdString();
        } else {
            ASSERT_EQ(problems.damaged.size(), 1);
            EXPECT_TRUE(problems.damaged[0].startsWith(file + ": "));
            EXPECT_TRUE(problems.damaged[0].contains(QString::fromUtf8(c.noted))) << problems.damaged[0].toStdString();
        }
        if (c.diameter >= 0)
            EXPECT_EQ(s.diameter, c.diameter);
        // Every reader notes the damage.
        ObjectFileProblems others;
        // The file is a manhole's, yet the other readers must agree on whether it is damaged. In
        // particular a whole manhole file is not damaged for lacking a tank's or a pipe's keys.
        // Just the presence of a note is compared, not its words.
        czytaj_dane_osadnik(file, &others);
        czytaj_dane_typosz(file, &others);
        czytaj_dane_vars(file, "inne", &others);
        EXPECT_EQ(others.damaged.isEmpty(), problems.damaged.isEmpty());
    }
    // Filled by hand with one damaged file and one value out of range: both sorts share a single
    // warning.
    ObjectFileProblems problems;
    problems.note_damage("a.tso", "plik jest pusty");
    problems.note("b.tso", "diameter");
    report_object_problems(problems);
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_TRUE(ui.fake.texts("warning")[0].contains("uszkodzony"));
    EXPECT_TRUE(ui.fake.texts("warning")[0].contains("a.tso: plik jest pusty"));
    EXPECT_TRUE(ui.fake.texts("warning")[0].contains("b.tso: diameter"));
}

// The flag keys and the colour read alike by the typed readers and the library scan.
TEST_F(ObjectFileTest, FlagsAndColoursReadAlikeInTheScan)
{
    // A flag counts as set when the whole text is an integer other than zero, with a sign and
    // leading zeros allowed: "-2" and "007" give 1, "+0" and "00" give 0. Trailing characters, as
    // in "1a" or "1.0", make it no integer, so it is 0.
    const struct {
        const char *hide;
        uint8_t flag;
    } flags[] = {{"1", 1}, {"0", 0}, {"+0", 0}, {"-2", 1}, {"007", 1}, {"00", 0}, {"1a", 0}, {"+", 0},
                 {"", 0},  {"1.0", 0}, {"\xd9\xa1", 0}};
    for (const auto &f : flags) {
        const QString file = write("h.tso", QStringLiteral("[object]\r\nhide=%1\r\ncolor=clred\r\n").arg(QString::fromUtf8(f.hide)));
        const mat_studzienka s = czytaj_dane_studzienka(file);
        // The scan fills the manhole part of its record although the file names no type, so the
        // shared fields can be compared there.
        const Tlob lob = read_library_item(file);
        EXPECT_EQ(s.dane_dodatkowe.ukryty, f.flag) << f.hide;
        EXPECT_EQ(lob.ms.dane_dodatkowe.ukryty, f.flag) << f.hide;
        // Colours are stored with red in the lowest byte, so the named colour "clred" is 0x0000FF.
        EXPECT_EQ(lob.ms.dane_dodatkowe.kolor, 0x0000FFu);
        EXPECT_EQ(lob.ms.dane_dodatkowe.kolor_cad, s.dane_dodatkowe.kolor_cad);
    }
}
