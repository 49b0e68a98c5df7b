// Inputs that used to corrupt the project file or the project read from it.
#include "files/project/project_file_test_support.h"

#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/records/kosztorysy.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "files/styles/drawing_styles.h"
#include "platform/locale.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <thread>

namespace {

QStringList pipe_sections(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString("[pipe%1]").arg(i) << "name=x";
    return lines;
}

// The section header nearest before line `line`.
QString header_before(const QStringList &lines, qsizetype line)
{
    for (qsizetype i = line - 1; i >= 0; --i)
        if (lines[i].startsWith(QLatin1Char('[')))
            return lines[i];
    return {};
}

// The lines without the section `header` and its entries.
QStringList without_section(const QStringList &lines, const QString &header)
{
    QStringList out;
    bool inside = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            inside = line == header;
        if (!inside)
            out << line;
    }
    return out;
}

} // namespace

// Node texts were written as they stood: a "¤" in a text split its cell on reading and
// moved every later cell to the next node, and a line break ended the line, so the rest
// of the column became a stray key. U+001E breaks nothing and stays.
TEST_F(ProjectFileTest, SeparatorsAndLineBreaksInTextsNoLongerShiftOrBreakTheFile)
{
    reset_project_state();
    odcinek &o = odcinki[0];
    o.nazwa = "dwie\r\nlinie";
    o.wezly.resize(2);
    o.wezly[0].kom = QString("koszt 5") + cur + "/m\r\nuwaga" + rs;
    o.wezly[0].mat = "PE" + QString(cur);
    o.wezly[1].kom = "drugi";
    o.wezly[1].mat = "PVC";
    kolizja k;
    k.medium = "gaz" + QString(cur) + "wysoki";
    k.opis = "opis\nna dwie linie";
    k.kat = 45;
    o.kolizje = {k};
    przekroj p;
    p.geo1 = "piasek\r\nglina" + QString(cur);
    o.przekroje = {p};
    const QStringList lines = written_lines();
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains('\r') || line.contains('\n'));

    const auto project = read_lines(lines);
    ASSERT_TRUE(project.has_value());
    const odcinek &r = project->odcinki[0];
    EXPECT_EQ(r.nazwa, "dwie\\Plinie");
    EXPECT_EQ(r.wezly[0].kom, "koszt 5/m\\Puwaga" + QString(rs));
    EXPECT_EQ(r.wezly[0].mat, "PE");
    EXPECT_EQ(r.wezly[1].kom, "drugi");
    EXPECT_EQ(r.wezly[1].mat, "PVC");
    EXPECT_EQ(r.kolizje[0].medium, "gazwysoki");
    EXPECT_EQ(r.kolizje[0].opis, "opis\\Pna dwie linie");
    EXPECT_EQ(r.kolizje[0].kat, 45.0);
    EXPECT_EQ(r.przekroje[0].geo1, "piasek" + QString(rs) + "glina");
    EXPECT_EQ(r.przekroje[0].warstwy_1, QStringList({"piasek", "glina"}));
}

// The 50-line window ran on into the next section: a profile without "wiersze" (one node)
// followed closely by another profile took that profile's node columns.
TEST_F(ProjectFileTest, TheColumnWindowStopsAtTheNextSection)
{
    const auto project =
        read_lines({"[p0]", "nazwa=krótki", "[p1]", "wiersze=3", "ter=7" + QString(cur), "wez=obcy" + QString(cur)});
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->odcinki[0].wezly.at(0).ter, (dwie_wart{0, 0}));
    EXPECT_EQ(project->odcinki[0].wezly.at(0).wez, "");
    EXPECT_EQ(project->odcinki[1].wezly.at(0).wez, "obcy");
}

// Counts and indexes from the file were trusted: a damaged "wiersze" made the reader
// allocate any number of nodes, and more profiles or pipe systems than the program holds
// were taken in. Such a file is now refused as a whole, with the file and line named,
// and the open project stays as it was.
TEST_F(ProjectFileTest, CountsBeyondWhatTheProgramHoldsRefuseTheFile)
{
    QStringList many_profiles;
    for (int i = 0; i <= max_profiles; ++i)
        many_profiles << QString("[p%1]").arg(i) << "wiersze=0";
    QStringList many_nodes;
    for (int i = 0; i < 10; ++i)
        many_nodes << QString("[p%1]").arg(i) << "wiersze=60000";
    const struct {
        const char *what;
        QStringList lines;
        QString message;
    } cases[] = {
        {"nodes", {"[p0]", "nazwa=a", "wiersze=70000"}, "test.trs, linia 3: Zbyt wiele węzłów w profilu: 69998"},
        {"nodes in all profiles", many_nodes, "test.trs: Zbyt wiele węzłów w projekcie: 599980"},
        {"profiles", many_profiles, "test.trs: Zbyt wiele profili w projekcie: 251"},
        {"pipe systems", pipe_sections(max_pipe_systems + 1), "test.trs: Zbyt wiele typoszeregów w projekcie: 101"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(read_lines(c.lines).has_value());
        EXPECT_EQ(log_.failure(), c.message);
    }
    EXPECT_TRUE(read_lines(pipe_sections(max_pipe_systems)).has_value());
}

TEST_F(ProjectFileTest, ARefusedFileIsReportedAndLeavesTheOpenProjectAlone)
{
    fill_sample_project();
    const QStringList before = written_lines();
    write_text("bad.trs", "[p0]\r\nwiersze=99999999\r\n[format]\r\n");
    EXPECT_FALSE(read_project_file(path("bad.trs")).has_value());
    EXPECT_EQ(written_lines(), before);
    ASSERT_EQ(ui_.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui_.fake.texts("error")[0].contains(path("bad.trs") + ", linia 2"));
    EXPECT_FALSE(read_project_file(path("missing.trs")).has_value());
    EXPECT_EQ(ui_.fake.texts("error").size(), 2);
}

// Index values out of their field's range were stored as they came (wrapped into the
// field's type, or past the end of the tables they index). They now take the field's
// default and are listed, with file and line, in one warning.
TEST_F(ProjectFileTest, IndexesOutOfRangeTakeTheirDefaultsAndAreReported)
{
    write_text("idx.trs", QStringList{"[p0]", "wiersze=4", "domysl_typ_kresk=5", "rzedna=9", "networktype=q",
                                      "main_typosz_id=300", "idp=70000", "startX=abc",
                                      "tidx=40000" + QString(cur) + "2" + cur, "id=70000" + QString(cur) + "x" + cur,
                                      "ko0=" + QStringList{"99999", "1"}.join(cur), "[inne]", "main_profile=7",
                                      "[format]"}
                                  .join("\r\n")
                              + "\r\n");
    const auto project = read_project_file(path("idx.trs"));
    ASSERT_TRUE(project.has_value());
    const odcinek &o = project->odcinki[0];
    EXPECT_EQ(o.domysl_typ_kresk, 0);
    EXPECT_EQ(o.rzedna, 0);
    EXPECT_EQ(o.networktype, QChar('i'));
    EXPECT_EQ(o.main_typosz_id, -1);
    EXPECT_EQ(o.idp, 1);
    EXPECT_EQ(o.startX, 0.0);
    EXPECT_EQ(o.wezly[0].tidx, -1);
    EXPECT_EQ(o.wezly[1].tidx, 2);
    EXPECT_EQ(o.wezly[0].id, 1);
    EXPECT_EQ(o.wezly[1].id, 2);
    EXPECT_EQ(o.kolizje[0].wezel_id, 0);
    EXPECT_EQ(o.kolizje[0].odleglosc, 1.0);
    EXPECT_EQ(project->biezacy_projekt.glowny_profil, -1);
    const QStringList warnings = ui_.fake.texts("warning");
    ASSERT_EQ(warnings.size(), 1);
    for (const char *where : {"linia 3:", "linia 4:", "linia 5:", "linia 6:", "linia 7:", "linia 8:", "linia 9:",
                              "linia 10:", "linia 11:", "linia 13:"})
        EXPECT_TRUE(warnings[0].contains(path("idx.trs") + ", " + where)) << where;
}

// A number that did not convert ended the reading half-way with the project half read.
// The value now takes its default and the rest of the file is read.
TEST_F(ProjectFileTest, AMalformedNumberNoLongerStopsTheReading)
{
    const auto project =
        read_lines({"[p0]", "wiersze=0", "poziom_wart=1,2,3", "gr0=" + QStringList{"1", "zły", "0", "l", "p"}.join(cur),
                    "[p1]", "nazwa=dalej", "[sumps]", "m_st0=" + QStringList{"1", "S", "", "", "", "2,5"}.join(cur)});
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->odcinki.size(), 2u);
    EXPECT_EQ(project->odcinki[0].poziom_wart, 0.0);
    EXPECT_EQ(project->odcinki[0].granice[0].odleglosc, 0.0);
    EXPECT_EQ(project->odcinki[0].granice[0].opis_prawy, "p");
    EXPECT_EQ(project->odcinki[1].nazwa, "dalej");
    EXPECT_EQ(project->biezacy_projekt.studzienki[0].height_all, 0); // no normalising here: "2,5" is no integer
    EXPECT_EQ(log_.problem_count(), 3);
}

// U+001E was dropped from every list field on writing, but it separates the items of a
// manhole's `inlets`: "1|2␞2|1␞" came back as "1|22|1" and neither node found its
// manhole any more.
TEST_F(ProjectFileTest, AManholeServingSeveralNodesKeepsThemThroughAFile)
{
    reset_project_state();
    odcinki.resize(2);
    for (uint16_t p = 0; p < 2; ++p) {
        odcinki[p].idp = uint16_t(p + 1);
        odcinki[p].wezly.resize(2);
        for (uint16_t i = 0; i < 2; ++i) {
            odcinki[p].wezly[i].id = uint16_t(i + 1);
            odcinki[p].wezly[i].obiekt = "sump";
        }
    }
    mat_studzienka s;
    s.dane_glowne.nazwa = "DN1000";
    s.inlets = "1|2" + QString(rs) + "2|1" + rs;
    biezacy_projekt.studzienki = {s};
    ASSERT_TRUE(write_project_file(path("inlets.trs")).ok);

    auto project = read_project_file(path("inlets.trs"));
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->biezacy_projekt.studzienki.at(0).inlets, s.inlets);
    install_project(std::move(*project));
    EXPECT_EQ(znajdz_obiekt(0, 1, odcinki, biezacy_projekt), 0);
    EXPECT_EQ(znajdz_obiekt(1, 0, odcinki, biezacy_projekt), 0);
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), -1);
}

// Keys and sections the program does not read were dropped, so a file of a newer version
// lost them at the first save here. They are kept per section and written back; the
// lines of a profile or pipe system deleted here, and numbered entries of the lists the
// writer owns, do not come back.
TEST_F(ProjectFileTest, LinesTheProgramDoesNotReadAreWrittenBack)
{
    fill_sample_project();
    const size_t manholes = biezacy_projekt.studzienki.size();
    QStringList file = written_lines();
    const auto insert_after = [&file](const QString &header, const QString &line) {
        file.insert(file.indexOf(header) + 1, line);
    };
    insert_after("[p0]", "nowy_klucz=5");
    insert_after("[sumps]", "uwagi=serwis");
    insert_after("[sumps]", "m_st7=zbędny");
    insert_after("[pipe1]", "ring=SN8");
    insert_after("[inne]", "przyszla_opcja=1");
    file.insert(file.size() - 1, "[przyszlosc]");
    file.insert(file.size() - 1, "a=1");
    const auto project = read_lines(file);
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(log_.outcome(), ReadOutcome::clean);
    // Other keys of the manhole section are no manholes.
    EXPECT_EQ(project->biezacy_projekt.studzienki.size(), manholes);
    install_project(LoadedProject(*project));

    const QStringList again = written_lines();
    EXPECT_TRUE(section_lines(again, "p0").contains("nowy_klucz=5"));
    EXPECT_TRUE(section_lines(again, "sumps").contains("uwagi=serwis"));
    EXPECT_TRUE(section_lines(again, "pipe1").contains("ring=SN8"));
    EXPECT_TRUE(section_lines(again, "inne").contains("przyszla_opcja=1"));
    EXPECT_EQ(section_lines(again, "przyszlosc"), QStringList({"a=1"}));
    EXPECT_FALSE(again.join('\n').contains("m_st7"));
    EXPECT_EQ(again.back(), "[end_of_file]");
    EXPECT_EQ(again.count("przyszla_opcja=1"), 1);

    odcinki.erase(odcinki.begin());
    biezacy_projekt.typoszeregi.clear();
    const QString after_deletes = written_lines().join('\n');
    EXPECT_FALSE(after_deletes.contains("nowy_klucz"));
    EXPECT_FALSE(after_deletes.contains("ring=SN8"));
    EXPECT_TRUE(after_deletes.contains("uwagi=serwis"));
}

// Kept sections were written back in the order and spelling of the file read. Where these
// were not the writer's ("[inne]" before "[pipe1]", "[Format]"), the written file, read
// again, listed them in the writer's order and spelling, and a second save gave other
// bytes.
TEST_F(ProjectFileTest, KeptSectionsAreWrittenInAnOrderThatAReadingKeeps)
{
    const QStringList first = written_after_reading(
        {"[p0]", "[inne]", "a=1", "[pipe1]", "ring=SN8", "[przyszlosc]", "c=3", "[Format]", "b=2"});
    EXPECT_TRUE(section_lines(first, "inne").contains("a=1"));
    EXPECT_TRUE(section_lines(first, "pipe1").contains("ring=SN8"));
    EXPECT_EQ(section_lines(first, "przyszlosc"), QStringList({"c=3"}));
    EXPECT_TRUE(section_lines(first, "format").contains("b=2"));
    EXPECT_EQ(written_after_reading(first), first);
}

// The estimates' labour summary [calc_r] and the user line classes [lines] are list
// sections of the settings block, written only while their list is not empty. A file that
// held one kept it among the lines the program does not read, so with the list empty its
// old rows came back, after every section written, wherever the file had them: the save
// depended on what the file held before (a recompute that emptied the summary moved
// [calc_r] from after [calc] to the end), and a deleted line class came back.
TEST_F(ProjectFileTest, AListSectionIsWrittenAtItsPlaceWhateverTheFileReadHeld)
{
    koszt_material labour;
    labour.mat.indeks = 1006;
    labour.mat.jednostka = 149;
    labour.mat.nazwa = QStringLiteral("Geodeci z pomiarowymi");
    labour.cena = 4200;
    const auto row = [](const QString &key, const QStringList &fields) { return key + '=' + fields.join(cur); };
    struct Case {
        const char *section;
        QStringList rows; // as a file read holds them
    };
    const Case cases[] = {
        {"calc_r",
         {row("0", {"1001", "149", "Robotnicy budowlani gr. I", "4200"}),
          row("1", {"1002", "149", "Monterzy", "4200"})}},
        {"lines", {row("line_0", {"1", "kabel", "Kabel", "3", "", "0", "0"})}},
    };
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        platform::ScopedDecimalSeparator in_force(separator);
        for (const Case &c : cases) {
            for (const bool summary : {false, true}) {
                SCOPED_TRACE(
                    QStringLiteral("%1, [%2], summary %3").arg(separator).arg(c.section).arg(summary).toStdString());
                fill_sample_project();
                kosztorysy_projektu.parametry_w_projekcie = true;
                kosztorysy_projektu.zestawienie_r.clear();
                if (summary)
                    kosztorysy_projektu.zestawienie_r = {labour};
                reset_definicje_linii();
                kept_lines = {};
                const QStringList scratch = written_lines();
                // From scratch the summary follows the cost parameters of [calc].
                const qsizetype calc_r = scratch.indexOf("[calc_r]");
                EXPECT_EQ(calc_r >= 0, summary);
                if (summary)
                    EXPECT_EQ(header_before(scratch, calc_r), "[calc]");

                const QString header = QLatin1Char('[') + QLatin1String(c.section) + QLatin1Char(']');
                for (const QString &before : {QStringLiteral("[sumps]"), QStringLiteral("[end_of_file]")}) {
                    QStringList file = without_section(scratch, header);
                    const qsizetype at = file.indexOf(before);
                    file.insert(at, header);
                    for (qsizetype r = 0; r < c.rows.size(); ++r)
                        file.insert(at + 1 + r, c.rows[r]);
                    EXPECT_EQ(written_after_reading(file), scratch) << before.toStdString();
                    // saved, opened and saved again
                    EXPECT_EQ(written_after_reading(written_lines()), scratch) << before.toStdString();
                }
            }
        }
    }
    kosztorysy_projektu.zestawienie_r.clear();
}

// A section named like a profile with a leading zero ("p01") is no profile section (the
// reader looks for "p1"), yet its lines were kept as lines of profile 1 and written into
// "[p1]", where its "wiersze" overrode the profile's own.
TEST_F(ProjectFileTest, ASectionNamedLikeAProfileWithALeadingZeroStaysItsOwn)
{
    const auto project = read_lines({"[p0]", "[p1]", "nazwa=drugi", "[p01]", "wiersze=7", "x=1"});
    ASSERT_TRUE(project.has_value());
    ASSERT_EQ(project->odcinki.size(), 2u);
    install_project(LoadedProject(*project));
    const QStringList written = written_lines();
    EXPECT_EQ(section_lines(written, "p01"), QStringList({"wiersze=7", "x=1"}));
    EXPECT_FALSE(section_lines(written, "p1").contains("x=1"));
    const auto again = read_lines(written);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->odcinki[1].wezly.size(), project->odcinki[1].wezly.size());
}

// The kept lines of a profile were filed under its `idp` alone: of two profiles with one
// `idp`, each was written with the lines of both, and each further save doubled them.
TEST_F(ProjectFileTest, TwoProfilesOfOneIdEachKeepTheirOwnLines)
{
    const QStringList first = written_after_reading({"[p0]", "idp=4", "a=1", "[p1]", "idp=4", "b=2"});
    EXPECT_TRUE(section_lines(first, "p0").contains("a=1"));
    EXPECT_FALSE(section_lines(first, "p0").contains("b=2"));
    EXPECT_TRUE(section_lines(first, "p1").contains("b=2"));
    EXPECT_FALSE(section_lines(first, "p1").contains("a=1"));
    EXPECT_EQ(written_after_reading(first), first);
}

// The kept lines of a large project's profiles are sorted out on several cores: each
// profile still keeps its own, those of a section that occurs again included.
TEST_F(ProjectFileTest, EachProfileOfALargeProjectKeepsItsOwnLines)
{
    constexpr int profiles = 80;
    QStringList lines;
    for (int p = 0; p < profiles; ++p)
        lines << QString("[p%1]").arg(p) << QString("idp=%1").arg(p + 1) << QString("nowy_klucz=%1").arg(p);
    lines << "[p7]" << "jeszcze=siedem";
    const QStringList written = written_after_reading(lines);
    for (int p = 0; p < profiles; ++p) {
        const QStringList section = section_lines(written, QString("p%1").arg(p));
        EXPECT_TRUE(section.contains(QString("nowy_klucz=%1").arg(p))) << p;
        EXPECT_EQ(section.contains("jeszcze=siedem"), p == 7) << p;
    }
}

// The project-wide "main_typosz_id" of older files in [inne] is read into every profile,
// yet it was also kept and written back: a bad value was reported again at every
// opening of the saved file.
TEST_F(ProjectFileTest, TheOldProjectWideMainPipeSystemKeyIsReadNotKept)
{
    for (const char *value : {"+", "2"}) {
        SCOPED_TRACE(value);
        const auto project = read_lines({"[p0]", "[inne]", QStringLiteral("main_typosz_id=%1").arg(value)});
        ASSERT_TRUE(project.has_value());
        install_project(LoadedProject(*project));
        const QStringList written = written_lines();
        EXPECT_FALSE(section_lines(written, "inne").join('\n').contains("main_typosz_id"));
        log_ = ProjectReadLog(QStringLiteral("test.trs"));
        const auto again = read_lines(written);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(log_.problem_count(), 0);
        EXPECT_EQ(again->odcinki[0].main_typosz_id, project->odcinki[0].main_typosz_id);
    }
}

// The profiles of a large project are read on several cores at once. What the reading
// reports must still follow the file: the problems listed are the first ones in it, in
// its order, and every problem is counted.
TEST_F(ProjectFileTest, ALargeProjectReportsItsProblemsInTheOrderOfTheFile)
{
    constexpr int profiles = 24;
    constexpr int nodes = 300;
    QStringList lines;
    for (int p = 0; p < profiles; ++p) {
        QStringList cells(nodes, QStringLiteral("1.5/1.5"));
        cells[p] = QStringLiteral("zły");
        lines << QString("[p%1]").arg(p) << QString("wiersze=%1").arg(nodes + 2) << "poziom_wart=zły"
              << "dno=" + cells.join(cur);
    }
    const auto project = read_lines(lines);
    ASSERT_TRUE(project.has_value());
    ASSERT_EQ(project->odcinki.size(), size_t(profiles));
    for (int p = 0; p < profiles; ++p) {
        const std::vector<wezel> &w = project->odcinki[size_t(p)].wezly;
        ASSERT_EQ(w.size(), size_t(nodes)) << "profile " << p;
        EXPECT_EQ(w[size_t(p)].dno, dwie_wart{}) << "profile " << p;
        EXPECT_EQ(w[size_t(p) + 1].dno, (dwie_wart{1.5, 1.5})) << "profile " << p;
    }
    EXPECT_EQ(log_.problem_count(), 2 * profiles);
    ASSERT_EQ(log_.problems().size(), ProjectReadLog::listed_problems);
    for (int k = 0; k < ProjectReadLog::listed_problems; ++k) {
        const int line = 4 * (k / 2) + 3 + k % 2; // the profile's "poziom_wart", then its "dno"
        EXPECT_TRUE(log_.problems()[k].startsWith(QString("test.trs, linia %1: ").arg(line)))
            << log_.problems()[k].toStdString();
    }
}

// A project opened from the command line is shown after its first profile is read; the
// nodes of the others are read later. Read in two goes, it must end as one reading: the
// same project, the same problems in the file's order, and nothing shown before the last
// profile is read. What refuses a file is still found before anything is shown: a
// profile of too many tanks refuses it even where that profile is read later.
namespace {
// A project of `profiles` profiles of four nodes, each with a value that cannot be read
// among its keys and among its nodes, and a tank; then a sump that cannot be read.
QStringList profiles_with_bad_values(int profiles)
{
    QStringList lines;
    for (int p = 0; p < profiles; ++p) {
        QStringList cells(4, QStringLiteral("1.5/1.5"));
        cells[size_t(p % 4)] = QStringLiteral("zły");
        lines << QString("[p%1]").arg(p) << QString("nazwa=profil %1").arg(p) << "wiersze=6" << "poziom_wart=zły"
              << "dno=" + cells.join(cur) << "m_os0=" + QString(cur);
    }
    lines << "[sumps]" << "m_st0=zły" + QString(cur) << "[format]" << "wersja=2026.08";
    return lines;
}
} // namespace

TEST_F(ProjectFileTest, AProjectReadFirstProfileFirstEndsAsOneReadingOfTheWholeFile)
{
    constexpr int profiles = 6;
    QStringList lines = profiles_with_bad_values(profiles);
    write_text("dwa_razy.trs", lines.join("\r\n") + "\r\n");
    ReadOutcome whole_outcome = ReadOutcome::clean;
    auto whole = read_project_file(path("dwa_razy.trs"), &whole_outcome);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->bodies_left, nullptr);
    const QStringList whole_warnings = warnings();
    ASSERT_EQ(whole_warnings.size(), 1);

    ReadOutcome outcome = ReadOutcome::clean;
    auto first = read_project_file(path("dwa_razy.trs"), &outcome, BodiesRead::first_profile);
    ASSERT_TRUE(first.has_value());
    ASSERT_NE(first->bodies_left, nullptr);
    EXPECT_EQ(warnings(), whole_warnings) << "shown before the last profile is read";
    ASSERT_EQ(first->odcinki.size(), size_t(profiles));
    EXPECT_EQ(first->odcinki[0].wezly.size(), 4u);
    for (int p = 1; p < profiles; ++p) {
        EXPECT_TRUE(first->odcinki[size_t(p)].wezly.empty());
        EXPECT_EQ(first->odcinki[size_t(p)].nazwa, QString("profil %1").arg(p));
        EXPECT_TRUE(first->bodies_left->left(size_t(p)));
    }
    EXPECT_FALSE(first->bodies_left->left(0));
    first->bodies_left->read({3}, first->odcinki);
    EXPECT_FALSE(first->bodies_left->done());
    first->bodies_left->read({0, 1, 2, 3, 4, 5}, first->odcinki);
    ASSERT_TRUE(first->bodies_left->done());
    const ProjectReadLog log = first->bodies_left->log();
    log.show();
    ASSERT_EQ(warnings().size(), 2);
    EXPECT_EQ(warnings().back(), whole_warnings.front());
    EXPECT_EQ(log.outcome(), whole_outcome);
    first->bodies_left.reset();
    EXPECT_EQ(written_lines_of(*first), written_lines_of(*whole));

    QStringList tanks;
    for (int i = 1; i <= max_catalogue_entries; ++i)
        tanks << "m_os" + QString::number(i) + "=" + cur;
    const qsizetype last_profile_end = lines.indexOf("[sumps]");
    lines = lines.mid(0, last_profile_end) + tanks + lines.mid(last_profile_end);
    write_text("osadniki.trs", lines.join("\r\n") + "\r\n");
    EXPECT_FALSE(read_project_file(path("osadniki.trs"), &outcome, BodiesRead::first_profile).has_value());
    ASSERT_EQ(ui_.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui_.fake.texts("error")[0].contains(
        QString::fromUtf8("Zbyt wiele osadników w profilu: %1").arg(max_catalogue_entries + 1)))
        << ui_.fake.texts("error")[0].toStdString();
}

// The nodes of the later profiles are read on a thread of their own and taken in a few at a
// time as the window runs: taken so, some read at once before, one of them gone meanwhile
// (another profile in its place), the reading ends as one reading of the whole file: the
// same project, the same problems in the file's order, nothing shown before the last.
TEST_F(ProjectFileTest, ProfilesReadApartAndTakenInPartsEndAsOneReading)
{
    constexpr int profiles = 7;
    write_text("osobno.trs", profiles_with_bad_values(profiles).join("\r\n") + "\r\n");
    auto whole = read_project_file(path("osobno.trs"));
    ASSERT_TRUE(whole.has_value());
    const QStringList whole_warnings = warnings();
    ASSERT_EQ(whole_warnings.size(), 1);

    auto first = read_project_file(path("osobno.trs"), nullptr, BodiesRead::first_profile);
    ASSERT_TRUE(first.has_value() && first->bodies_left);
    ProfileBodiesLeft &left = *first->bodies_left;
    left.read({2}, first->odcinki);
    left.read_apart(first->odcinki);
    const uint16_t gone_id = first->odcinki[5].idp;
    first->odcinki[5].idp = 999; // another profile at place 5 by the time its nodes come
    std::vector<std::size_t> taken;
    while (!left.done()) {
        const std::vector<std::size_t> now = left.take_read(first->odcinki, 1);
        EXPECT_LE(now.size(), 1u) << "one profile of four nodes at a time";
        taken.insert(taken.end(), now.begin(), now.end());
        if (now.empty())
            std::this_thread::yield();
    }
    EXPECT_EQ(taken, (std::vector<std::size_t>{1, 3, 4, 6}));
    EXPECT_TRUE(first->odcinki[5].wezly.empty());
    EXPECT_EQ(warnings(), whole_warnings) << "shown before the last profile is read";
    left.log().show();
    ASSERT_EQ(warnings().size(), 2);
    EXPECT_EQ(warnings().back(), whole_warnings.front());
    first->odcinki[5].idp = gone_id;
    left.read({5}, first->odcinki); // done: nothing is read any more
    EXPECT_TRUE(first->odcinki[5].wezly.empty());
    first->odcinki[5].wezly = whole->odcinki[5].wezly;
    first->odcinki[5].osadniki = whole->odcinki[5].osadniki;
    first->bodies_left.reset();
    EXPECT_EQ(written_lines_of(*first), written_lines_of(*whole));
}

// The project of the command line is read on a thread of its own while the window is
// made. The reading must take the file as it stands then: one changed once the prefetch has
// read it is read again (also one rewritten in place with its size and time kept, as a copy
// that keeps the time makes it), a prefetch of another file is not taken for it, and a
// refusal says what it says without the prefetch.
TEST_F(ProjectFileTest, APrefetchedFileIsReadAsItStandsWhenTheReadingComes)
{
    const auto name_read = [this](const QString &file) {
        const auto project = read_project_file(path(file));
        return project ? project->odcinki.at(0).nazwa.text() : QStringLiteral("(refused)");
    };
    const auto text_named = [](const QString &name) {
        return "[p0]\r\nnazwa=" + name + "\r\nwiersze=2\r\n[format]\r\nwersja=2026.08\r\n";
    };
    const auto write_named = [&](const QString &file, const QString &name) { write_text(file, text_named(name)); };
    write_named("a.trs", "pierwszy");
    prefetch_project_file(path("a.trs"));
    EXPECT_EQ(name_read("a.trs"), "pierwszy");

    prefetch_project_file(path("a.trs"));
    wait_for_prefetched_project_file();
    write_named("a.trs", "zmieniony po odczycie");
    EXPECT_EQ(name_read("a.trs"), "zmieniony po odczycie");

    prefetch_project_file(path("a.trs"));
    wait_for_prefetched_project_file();
    const QDateTime time = QFileInfo(path("a.trs")).lastModified();
    const qint64 size = QFileInfo(path("a.trs")).size();
    {
        QFile same_size(path("a.trs"));
        ASSERT_TRUE(same_size.open(QIODevice::ReadWrite));
        same_size.write(text_named("zmieniony w miejscu..").toUtf8());
        ASSERT_TRUE(same_size.flush());
        ASSERT_TRUE(same_size.setFileTime(time, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(QFileInfo(path("a.trs")).size(), size);
    ASSERT_EQ(QFileInfo(path("a.trs")).lastModified(), time);
    EXPECT_EQ(name_read("a.trs"), "zmieniony w miejscu..");

    write_named("b.trs", "inny plik");
    prefetch_project_file(path("b.trs"));
    EXPECT_EQ(name_read("a.trs"), "zmieniony w miejscu..");
    EXPECT_EQ(name_read("b.trs"), "inny plik");

    write_text("long.trs", QString(70000, QLatin1Char('x')));
    prefetch_project_file(path("long.trs"));
    EXPECT_EQ(name_read("long.trs"), "(refused)");
    EXPECT_FALSE(read_project_file(path("long.trs")).has_value());
    const QStringList errors = ui_.fake.texts("error");
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], errors[1]);
    EXPECT_TRUE(ui_.fake.texts("warning").isEmpty());
    drop_prefetched_project_file();
}

TEST(ProjectReadLogTest, ALaterLogTakenOverKeepsTheFirstFailureAndTheListedProblems)
{
    ProjectReadLog log(QStringLiteral("a.trs"));
    for (int i = 1; i < ProjectReadLog::listed_problems; ++i)
        log.warn(i, QStringLiteral("w"));
    ProjectReadLog later(QStringLiteral("a.trs"));
    later.warn(100, QStringLiteral("first later"));
    later.warn(101, QStringLiteral("second later"));
    later.cut_short(102);
    later.fail(103, QStringLiteral("failure"));
    log.append(later);
    ProjectReadLog last(QStringLiteral("a.trs"));
    last.fail(200, QStringLiteral("second failure"));
    log.append(last);

    EXPECT_EQ(log.problem_count(), ProjectReadLog::listed_problems + 1);
    ASSERT_EQ(log.problems().size(), ProjectReadLog::listed_problems);
    EXPECT_EQ(log.problems().back(), "a.trs, linia 100: first later");
    EXPECT_TRUE(log.is_cut_short());
    EXPECT_EQ(log.failure(), "a.trs, linia 103: failure");
    EXPECT_EQ(log.outcome(), ReadOutcome::refused);
}
