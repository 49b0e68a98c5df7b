// Writing a project and reading it back, with both decimal separators.
#include "files/project/project_file_test_support.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/project/project_list_fields.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "files/settings/settings_reader.h"
#include "one_core_support.h"
#include "platform/parallel.h"

// Fills the global project state, saves it, reads the file back and compares records, texts or
// bytes with what was held before. The writer is given only a path and takes the project from
// globals such as odcinki and biezacy_projekt, while the reader returns a separate value that
// takes effect through install_project. That fixes the order: fill, copy the expected records,
// write, read, compare, install, write again. The filled_record helper builds records from the
// line tables that the file format uses, so a field added to a table is tested without a change
// here.
class ProjectRoundTrip : public ProjectFileTest, public testing::WithParamInterface<char> {};

TEST_P(ProjectRoundTrip, EveryStoredFieldComesBackAndASecondWriteIsIdentical)
{
    // Stays in force to the end of the test, so both writes and the read work under the same
    // separator.
    platform::ScopedDecimalSeparator separator{QChar(GetParam())};
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje")); // the options as at start-up
    fill_sample_project();
    // Copies taken before the write, so a write that changed the globals would show up as a
    // difference below.
    const std::vector<odcinek> profiles = odcinki;
    const projekt record = biezacy_projekt;
    const QStringList info = info_table_lines;

    const ProjectWriteResult written = write_project_file(path("a.trs"));
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    auto loaded = read_project_file(path("a.trs"));
    ASSERT_TRUE(loaded.has_value());
    // The streamed text is evaluated only when the check fails, that is when there is a message,
    // so front() is not called on an empty list.
    EXPECT_TRUE(ui_.fake.messages.empty()) << ui_.fake.messages.front().text.toStdString();

    // Stops the test on a difference, because the loop indexes the read profiles by the positions
    // of the written ones.
    ASSERT_EQ(loaded->odcinki.size(), profiles.size());
    for (size_t i = 0; i < profiles.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "profile " << i);
        expect_same_profile(profiles[i], loaded->odcinki[i]);
    }
    expect_same_project_record(record, loaded->biezacy_projekt);
    EXPECT_EQ(loaded->info_table_lines, info);
    // The digits of the version kept as a 16-bit number: "2026.08" gives 202608, and 202608 - 3 *
    // 65536 = 6000.
    EXPECT_EQ(loaded->wersja_pliku, 6000);
    EXPECT_EQ(loaded->encoding, platform::TextEncoding::Utf8);

    // The second write takes the globals, so the read project has to be installed first. The value
    // is moved from here and must not be used afterwards.
    install_project(std::move(*loaded));
    ASSERT_TRUE(czytaj_opcje(path("a.trs"), "plik"));
    ASSERT_TRUE(write_project_file(path("b.trs")).ok);
    // The line by line comparison names the first line that differs. The comparison of the whole
    // bytes at the end decides.
    const QStringList first = QString::fromUtf8(bytes("a.trs")).split("\r\n");
    const QStringList second = QString::fromUtf8(bytes("b.trs")).split("\r\n");
    ASSERT_EQ(first.size(), second.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "line " << i + 1;
    EXPECT_EQ(bytes("a.trs"), bytes("b.trs"));
}

// Runs each TEST_P of this fixture once with a point and once with a comma, the plan point test at
// the end included.
INSTANTIATE_TEST_SUITE_P(Separators, ProjectRoundTrip, testing::Values('.', ','));

TEST_F(ProjectFileTest, TheFileIsUtf8WithAMarkAndCrLfLines)
{
    // The expected start and end below belong to this sample, so a change of its first profile
    // number or its last section changes them too.
    fill_sample_project();
    ASSERT_TRUE(write_project_file(path("a.trs")).ok);
    const QByteArray file = bytes("a.trs");
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF[p0]\r\nends_with=[end_of_file]\r\nidp=4\r\n"));
    EXPECT_TRUE(file.endsWith("tytuly=1\r\n[end_of_file]\r\n"));
    // Works on a copy, since replace changes the array in place. With the CR LF pairs gone, a "\n"
    // still present would be a line ended by LF alone.
    EXPECT_FALSE(QByteArray(file).replace("\r\n", "").contains('\n'));
}

TEST_F(ProjectFileTest, AWriteIntoAMissingFolderFailsWithTheSystemsReason)
{
    fill_sample_project();
    const QString target = path("missing_folder/a.trs");
    // The folder in the path does not exist. Only the presence of a reason is checked, not its
    // wording.
    const ProjectWriteResult result = write_project_file(target);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

TEST_F(ProjectFileTest, InstallPutsTheReadProjectInForceInOneStep)
{
    fill_sample_project();
    ASSERT_TRUE(write_project_file(path("a.trs")).ok);
    auto loaded = read_project_file(path("a.trs"));
    ASSERT_TRUE(loaded.has_value());
    // The globals are moved away from the saved values, the encoding to Ansi as well, so what is
    // found after the install can only have come from the read project.
    reset_project_state();
    info_table_lines.clear();
    aktywny_profil = 0;
    kodowanie_plikow = platform::TextEncoding::Ansi;

    install_project(std::move(*loaded));
    EXPECT_EQ(odcinki.size(), 2u);
    EXPECT_EQ(odcinki[0].nazwa, QStringLiteral("Kanał A – ąę"));
    EXPECT_EQ(biezacy_projekt.glowny_profil, 1);
    EXPECT_EQ(biezacy_projekt.plik_ustawien, QStringLiteral("/nie/ma/własne.ini"));
    EXPECT_EQ(info_table_lines.size(), 8);
    EXPECT_EQ(kodowanie_plikow, platform::TextEncoding::Utf8);
}

namespace {

// A value of `field`'s form that differs from every blank record's: field i gets numbers
// from i + 3 on, texts with Polish letters.
template <typename R>
std::optional<ListFieldValue> filled_value(const ListField<R> &field, int i)
{
    switch (field.form) {
    case ListFieldForm::whole:
    // The field's own maximum caps the number, so it stays in the range the file accepts: field 4
    // gets 7, or 1 where the maximum is 1.
    case ListFieldForm::raw_whole: return std::min<long long>(field.max, i + 3);
    // The halves differ in size and sign, so a swap or a lost minus is noticed: field 2 gets 5 and
    // -7.
    case ListFieldForm::whole_pair: return std::pair<long long, long long>{i + 3, -(i + 5)};
    // A quarter is exact in binary and short in decimal, so the value can be compared for equality
    // after the round trip: field 3 gets -3.25.
    case ListFieldForm::real: return -(i + 0.25);
    case ListFieldForm::flag: return 1LL;
    case ListFieldForm::text: return QStringLiteral("pole %1 ąż").arg(i);
    case ListFieldForm::normalised_text: return QStringLiteral("%1/45").arg(i);
    case ListFieldForm::soil:
        return QStringLiteral("piasek %1").arg(i) + QChar(soil_line_break) + QStringLiteral("ił");
    case ListFieldForm::colour: return 0x00102030LL + i;
    case ListFieldForm::letter: return QStringLiteral("z");
    case ListFieldForm::value: return QStringLiteral("wartość %1").arg(i);
    case ListFieldForm::value_list: return QStringList{QStringLiteral("a%1").arg(i), QStringLiteral("ż")};
    case ListFieldForm::normalised_value_list: return QStringList{QString::number(i), QStringLiteral("7")};
    // These forms carry no value to choose. A field of such a form that still has a setter is
    // reported by filled_record.
    case ListFieldForm::fixed_zero:
    case ListFieldForm::empty: break;
    }
    return std::nullopt;
}

// A record with every field of a table set through it, none at its blank value.
template <typename R>
R filled_record(std::span<const ListField<R>> fields, R blank = R{})
{
    R r = blank;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ListField<R> &field = fields[i];
        // A field without a setter is skipped but still counts in i, so the numbers follow the
        // position in the table.
        if (!field.set)
            continue;
        const auto value = filled_value(field, int(i));
        EXPECT_TRUE(value.has_value()) << field.name;
        // The check above does not end the function, and an empty optional must not be
        // dereferenced.
        if (!value)
            continue;
        field.set(r, *value);
        // A field left at its blank value would compare equal even if the file lost it, so each
        // one is shown to have changed.
        EXPECT_NE(field.get(r), field.get(blank)) << field.name;
    }
    return r;
}

} // namespace

TEST_F(ProjectFileTest, EveryFieldOfEveryListLineAndPipeSectionComesBack)
{
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    reset_project_state();
    odcinek &o = odcinki[0];
    // Each list holds a filled record and then a blank one, so the blank entry also shows that
    // nothing carries over from the line before it.
    o.kolizje = {filled_record(crossing_line.fields), kolizja{}};
    o.oslonowe = {filled_record(tube_line.fields), oslonowa{}};
    o.przekroje = {filled_record(section_line.fields), przekroj{}};
    // An empty last field stands apart from an absent one: a blank hatching ("...¤¤¤") used
    // to read back as the default "brak", so a save, an open and a save changed the file.
    o.opisy_terenu = {filled_record(terrain_line.fields), teren_opis{}};
    o.granice = {filled_record(boundary_line.fields), granica_opis{}};
    o.rzedne = {filled_record(ordinate_line.fields), rzedne_npm{}};
    o.osadniki = {filled_record(tank_line.fields), mat_osadnik{}};
    biezacy_projekt.studzienki = {filled_record(manhole_line.fields), mat_studzienka{}};
    // A pipe system's kind is "pipe" when none is given; its CAD colour follows its colour.
    mat_rura_typosz blank_pipes;
    blank_pipes.dane_dodatkowe.typ = QStringLiteral("pipe");
    biezacy_projekt.typoszeregi = {filled_record(pipe_section_keys), blank_pipes};
    // Worked out from the colour the record now holds, since a reading derives it the same way.
    // Left as it was, it would differ from the read record.
    for (mat_rura_typosz &t : biezacy_projekt.typoszeregi)
        t.dane_dodatkowe.kolor_cad = nearest_cad_colour(t.dane_dodatkowe.kolor);
    const odcinek written = o;
    const projekt record = biezacy_projekt;

    ASSERT_TRUE(write_project_file(path("a.trs")).ok);
    const auto loaded = read_project_file(path("a.trs"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(ui_.fake.messages.empty());
    ASSERT_EQ(loaded->odcinki.size(), 1u);
    expect_same_profile(written, loaded->odcinki[0]);
    expect_same_project_record(record, loaded->biezacy_projekt);
}

// Whatever writes a name or an annotation's text keeps what the file gives back: each text
// field of each list line of a profile (by the file's tables), a node's name and the
// profile's name, written with "*" and "¤", are held as the saved project opens them.
TEST_F(ProjectFileTest, EveryNameAndAnnotationTextIsHeldAsTheFileGivesItBack)
{
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    reset_project_state();
    const QString marked = QStringLiteral("X*9") + cur + QStringLiteral("a");
    const auto texts_marked = [&marked]<typename R>(std::span<const ListField<R>> fields) {
        // All the texts are set before any is looked at, so the check sees the finished record. It
        // covers the field separator and runs before anything is written.
        R r;
        for (const ListField<R> &field : fields)
            if (field.set && (field.form == ListFieldForm::text || field.form == ListFieldForm::soil))
                field.set(r, marked);
        for (const ListField<R> &field : fields)
            if (field.get && (field.form == ListFieldForm::text || field.form == ListFieldForm::soil))
                EXPECT_FALSE(std::get<QString>(field.get(r)).contains(cur)) << field.name;
        return r;
    };
    odcinek &o = odcinki[0];
    // Loses both the separator and the outer spaces: " P¤1 " is held as "P1".
    o.nazwa = QStringLiteral(" P") + cur + QStringLiteral("1 ");
    o.wezly.resize(3);
    o.wezly[0].wez = marked;
    o.wezly[1].wez = QString(cur);
    o.wezly[2].wez = QStringLiteral("*");
    for (std::size_t i = 0; i < o.wezly.size(); ++i)
        o.wezly[i].id = uint16_t(i + 1);
    o.kolizje = {texts_marked(crossing_line.fields)};
    o.oslonowe = {texts_marked(tube_line.fields)};
    o.przekroje = {texts_marked(section_line.fields)};
    o.opisy_terenu = {texts_marked(terrain_line.fields)};
    o.granice = {texts_marked(boundary_line.fields)};
    o.rzedne = {texts_marked(ordinate_line.fields)};
    EXPECT_EQ(o.nazwa.text(), "P1");
    EXPECT_EQ(o.wezly[0].wez.text(), "X9a");
    EXPECT_EQ(o.wezly[1].wez.text(), "");
    EXPECT_EQ(o.wezly[2].wez.text(), "");
    // Copied after the assignments, so it holds the cleaned texts, which are what the file must
    // give back.
    const odcinek written = o;

    ASSERT_TRUE(write_project_file(path("a.trs")).ok);
    const auto loaded = read_project_file(path("a.trs"));
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->odcinki.size(), 1u);
    expect_same_profile(written, loaded->odcinki[0]);
}

// A large project is written and read on several cores: the bytes written and the project
// read are those of a machine of one core.
TEST_F(ProjectFileTest, ALargeProjectGivesTheSameBytesAndRecordsOnOneCoreAsOnSeveral)
{
    fill_sample_project();
    // Collected apart, because the loop walks odcinki and adding to it there would invalidate the
    // iteration.
    std::vector<odcinek> profiles;
    size_t nodes = 0;
    for (int copy = 0; copy < 20; ++copy) {
        for (const odcinek &sample : odcinki) {
            odcinek o = sample;
            const std::vector<wezel> pattern = o.wezly;
            // Whole patterns are added until there are 300 nodes or more, so 7 nodes end at 301. A
            // profile without nodes is left as it is, as the loop would otherwise never end.
            while (!pattern.empty() && o.wezly.size() < 300) {
                for (wezel w : pattern) {
                    w.wez = w.wez + QString::number(o.wezly.size());
                    // Gives the copies different names and levels, so blocks joined in the wrong
                    // order would show. Sixty-fourths are exact in binary: node 12 adds 0.1875.
                    w.dno.s1 += double(o.wezly.size()) / 64;
                    o.wezly.push_back(w);
                }
            }
            nodes += o.wezly.size();
            profiles.push_back(std::move(o));
        }
    }
    // Makes sure the project stays large: 20 copies of one profile with nodes already give at
    // least 6000.
    ASSERT_GE(nodes, 5000u);
    odcinki = profiles;
    if (platform::usable_cores() < 2)
        GTEST_SKIP() << "one core only: nothing to compare with";

    const QByteArray several = project_file_contents(path("x.trs"));
    QByteArray one;
    {
        // Must be a named object, as it has to last until the brace. The reading further down is
        // outside its scope.
        const OneCoreOnly one_core;
        one = project_file_contents(path("x.trs"));
    }
    ASSERT_EQ(several.size(), one.size());
    // Compared as a truth value, so a failure does not print two whole files.
    ASSERT_TRUE(several == one);

    ProjectReadLog log(QStringLiteral("x.trs"));
    const auto read = read_project_text(ProjectFileText::from_bytes(several), log);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(log.problem_count(), 0) << log.problems().join('\n').toStdString();
    ASSERT_EQ(read->odcinki.size(), profiles.size());
    for (size_t i = 0; i < profiles.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "profile " << i);
        expect_same_profile(profiles[i], read->odcinki[i]);
    }
}

// A node's point in plan, whole, given one coordinate alone or none, comes back as it was:
// the file keeps the form it always had (a coordinate not given is written 0, and a 0 read
// is none), and a second write is identical. A node an older version saved at (X, 0) comes
// back with its X alone: a point on the axis was never given.
TEST_P(ProjectRoundTrip, PlanPointsComeBackWholeGivenOneCoordinateOrNone)
{
    const QChar separator(GetParam());
    platform::ScopedDecimalSeparator scoped{separator};
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    const std::vector<PlanPoint> points = {
        PlanPoint(),
        PlanPoint::of(6540870.98, 5760153.23),
        PlanPoint().with(PlanAxis::x, 6540850.98),
        PlanPoint().with(PlanAxis::y, 5760140.23),
        PlanPoint::of(-12.5, 7.25),
    };
    odcinki.assign(1, odcinek{});
    odcinki[0].nazwa = QStringLiteral("K");
    for (std::size_t i = 0; i < points.size(); ++i) {
        wezel w;
        w.id = uint16_t(i + 1);
        w.wspl = points[i];
        odcinki[0].wezly.push_back(w);
    }
    ASSERT_TRUE(write_project_file(path("a.trs")).ok);
    const QStringList p0 = section_lines(QString::fromUtf8(bytes("a.trs")).split("\r\n"), "p0");
    // The texts hold "¤", hence the UTF-8 conversion. Under a comma "7.25¤" becomes "7,25¤".
    const auto written = [&](const char *list) { return QString::fromUtf8(list).replace(u'.', separator); };
    // Cells stand in node order: the third node, with X alone, has 6540850.98 here and 0 in the
    // line below, and the fourth is the reverse.
    EXPECT_EQ(line_value(p0, "wsplx"), written("0¤6540870.98¤6540850.98¤0¤-12.5¤"));
    EXPECT_EQ(line_value(p0, "wsply"), written("0¤5760153.23¤0¤5760140.23¤7.25¤"));

    auto loaded = read_project_file(path("a.trs"));
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->odcinki[0].wezly.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(loaded->odcinki[0].wezly[i].wspl, points[i]) << "node " << i;
    install_project(std::move(*loaded));
    ASSERT_TRUE(czytaj_opcje(path("a.trs"), "plik"));
    ASSERT_TRUE(write_project_file(path("b.trs")).ok);
    EXPECT_EQ(bytes("a.trs"), bytes("b.trs"));

    // The row count is two more than the nodes, so 4 means two. The second node has 0 and -0, and
    // a minus zero also counts as not given.
    const auto older = read_lines({"[p0]", "wiersze=4", "wez=A¤B¤", written("wsplx=6540870.98¤0¤"),
                                   written("wsply=0¤-0¤")});
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->odcinki[0].wezly[0].wspl, PlanPoint().with(PlanAxis::x, 6540870.98));
    EXPECT_EQ(older->odcinki[0].wezly[1].wspl, PlanPoint());
}
