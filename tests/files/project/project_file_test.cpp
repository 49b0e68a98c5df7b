// The project file's line forms as written, and the reader's rules for each of them.
#include "files/project/project_file_test_support.h"
#include "trasomat_paths.h"

#include "core/columns/column_model.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "files/options/settings_project.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader.h"
#include "files/project/project_reader_fields.h"
#include "files/project/project_reader_nodes.h"
#include "files/project/project_writer.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "files/project/tank_manhole_pipe_lines_read.h"
#include "platform/cad_palette.h"
#include "platform/colour_text.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/number_format.h"
#include "platform/text_encoding.h"

#include <QFile>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

QString joined(const QStringList &fields) { return fields.join(cur); }

// Two plain nodes with ids 1 and 2.
void two_node_project()
{
    reset_project_state();
    odcinek &o = odcinki[0];
    o.wezly.resize(2);
    o.wezly[0].id = 1;
    o.wezly[0].ter = {100, 100};
    o.wezly[1].id = 2;
    o.wezly[1].ter = {101.5, 102};
}

} // namespace

TEST_F(ProjectFileTest, NodeColumnLinesTakeTheirWrittenForms)
{
    two_node_project();
    odcinek &o = odcinki[0];
    o.wezly[0].spad = 1.23456789012;
    o.wezly[1].dlug = 0.000001;
    o.wezly[0].dno = {100.123456789, 7};
    o.wezly[1].wsplx = 123456789012.5;
    o.wezly[0].scale = 500;
    o.poziom_wart = 95.5;
    o.startX = 0.1 + 0.2;
    const QStringList p0 = section_lines(written_lines(), "p0");
    const struct {
        const char *key;
        QString value;
    } cases[] = {
        {"wiersze", "4"},
        {"ter", "100/100" + QString(cur) + "101.5/102" + cur},
        {"id", "1" + QString(cur) + "2" + cur},
        {"tidx", "-1" + QString(cur) + "-1" + cur},
        {"spad", "1.23456789" + QString(cur) + "0" + cur},
        {"dlug", "0" + QString(cur) + "1E-6" + cur},
        {"dno", "100.1234568/7" + QString(cur) + "0/0" + cur},
        {"wsplx", "0" + QString(cur) + "123456789012.5" + cur},
        {"scale", "500" + QString(cur) + "0" + cur},
        {"mat", QString(cur) + cur},
        {"poziom_wart", "95.50"},
        {"startX", "0.3"},
        {"networktype", "i"},
        {"main_typosz_id", "-1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(line_value(p0, c.key), c.value);
    }
}

TEST_F(ProjectFileTest, SectionsComeInTheirOrderWithSumpsAlwaysAndNoPipeSectionWithoutPipeSystems)
{
    two_node_project();
    odcinki.push_back(odcinek{});
    const QStringList lines = written_lines();
    QStringList headers;
    for (const QString &line : lines)
        if (line.startsWith('['))
            headers << line;
    ASSERT_GE(headers.size(), 3);
    EXPECT_EQ(headers.mid(0, 3), QStringList({"[p0]", "[p1]", "[sumps]"}));
    EXPECT_FALSE(headers.contains("[pipe1]"));
    // A profile without nodes: "wiersze=0" and no node-column line.
    const QStringList p1 = section_lines(lines, "p1");
    EXPECT_EQ(p1.last(), "wiersze=0");
    EXPECT_FALSE(line_value(p1, "ter").has_value());
    EXPECT_EQ(line_value(section_lines(lines, "format"), "wersja"), QStringLiteral("2026.08"));
    const auto project = read_lines(lines);
    ASSERT_TRUE(project.has_value());
    EXPECT_TRUE(project->odcinki[1].wezly.empty());
}

TEST_F(ProjectFileTest, ListLinesJoinTheirFieldsAsEachKindWants)
{
    fill_sample_project();
    const QStringList lines = written_lines();
    const QStringList p0 = section_lines(lines, "p0");
    EXPECT_EQ(line_value(p0, "ko1"),
              joined({"0", "0", "", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "90"}));
    EXPECT_TRUE(line_value(p0, "pr0")->endsWith("1.2" + QString(cur)));
    EXPECT_EQ(line_value(p0, "te0"), joined({"1", "2", "0", "20", "trawnik", "tr", "grunt"}));
    const QStringList tank = line_value(p0, "m_os0")->split(cur);
    ASSERT_EQ(tank.size(), 58); // 57 fields, each followed by "¤"
    EXPECT_EQ(tank[12], "10/12");
    EXPECT_EQ(tank[20], "-301");
    EXPECT_EQ(tank[22], "0");
    EXPECT_EQ(tank[33], "");
    EXPECT_EQ(tank[49], "$00112233");
    const QStringList sump = line_value(section_lines(lines, "sumps"), "m_st0")->split(cur);
    ASSERT_EQ(sump.size(), 35); // the last field has no "¤" after it
    EXPECT_EQ(sump[24], "clRed");
    EXPECT_EQ(line_value(section_lines(lines, "pipe1"), "diameter"),
              "110" + QString(cur) + "160" + QString(cur) + "200" + QString(cur));
}

TEST_F(ProjectFileTest, ShortListLinesTakeTheDefaultsOfTheirMissingFields)
{
    const auto project = read_lines({
        "[p0]",
        "wiersze=0",
        "ko0=" + joined({"1", "2", "gaz", "opis", "99", "110", "0", "0", "1", "0"}),
        "gr0=" + joined({"1", "2", "0", "lewy", "prawy"}),
        "pr0=" + joined({"1", "2", "A", "0", "piasek", "", ""}),
        "te0=" + joined({"1", "2", "0", "5", "trawnik", "tr"}),
        "rz0=bez separatora",
    });
    ASSERT_TRUE(project.has_value());
    const odcinek &o = project->odcinki[0];
    EXPECT_EQ(o.kolizje[0].kat, 90.0);
    EXPECT_EQ(o.kolizje[0].pol_odcinek_id, 0);
    EXPECT_EQ(o.kolizje[0].projektowana, 1);
    EXPECT_EQ(o.granice[0].kat, 90.0);
    EXPECT_EQ(o.granice[0].automat, 0);
    EXPECT_EQ(o.przekroje[0].woda, -111.0);
    EXPECT_EQ(o.przekroje[0].warstwy_1, QStringList{"piasek"});
    EXPECT_EQ(o.opisy_terenu[0].kreskowanie, "brak");
    ASSERT_EQ(o.rzedne.size(), 1u); // a value without "¤" is a blank entry
    EXPECT_EQ(o.rzedne[0].linia, rzedne_npm::no_line);
    EXPECT_TRUE(log_.problems().isEmpty());
}

TEST_F(ProjectFileTest, TankLinesReadOlderFormsOfTheCoverFields)
{
    auto tank = [](const QString &f20, const QString &f23, int count) {
        QStringList fields(count, "0");
        fields[6] = "2000"; // length
        fields[18] = "600"; // cover 2 width
        fields[20] = f20;
        fields[23] = f23;
        return "m_os0=" + joined(fields) + cur;
    };
    const struct {
        QString f20, f23;
        int count;
        uint16_t distance, filter;
    } cases[] = {
        {"-300", "0", 57, 300, 0},
        {"400", "0", 57, 1000, 0}, // older files: from the right end
        {"0", "1", 40, 0, 600},    // older files: "1" copies the width
        {"0", "1", 57, 0, 0},      // field 45 overrides it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.f20.toStdString() + " " + c.f23.toStdString());
        const auto project = read_lines({"[p0]", "wiersze=0", tank(c.f20, c.f23, c.count)});
        ASSERT_TRUE(project.has_value());
        const mat_osadnik &o = project->odcinki[0].osadniki.at(0);
        EXPECT_EQ(o.pokrywy[1].distance_from_left, c.distance);
        EXPECT_EQ(o.pokrywy[1].filter_diameter, c.filter);
        EXPECT_EQ(o.distance_to_next, 0);
        EXPECT_TRUE(o.file_next.isEmpty());
    }
}

TEST_F(ProjectFileTest, SumpLinesFillEachEntryFromItsOwnLineOnly)
{
    QStringList full(35, "7");
    full[18] = "s";
    full[24] = "";
    QStringList with28 = full.mid(0, 28);
    with28[20] = "150";
    const auto project =
        read_lines({"[sumps]", "m_st0=" + joined(full.mid(0, 20)), "m_st1=" + joined(full), "m_st2=" + joined(with28)});
    ASSERT_TRUE(project.has_value());
    const auto &s = project->biezacy_projekt.studzienki;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].thickness, 0);
    EXPECT_EQ(s[0].drop_diameter, 0);
    EXPECT_EQ(s[0].kind, QChar('s'));
    EXPECT_EQ(s[1].dane_dodatkowe.kolor, colour_white);
    EXPECT_EQ(s[1].drop_diameter, 7);
    EXPECT_EQ(s[2].bottom_thickness, 150);
    EXPECT_EQ(s[2].filter_diameter, 0);
    EXPECT_EQ(linia2sump("bez separatora").diameter, 0);
}

TEST_F(ProjectFileTest, PipeSectionsTakeTheirDefaultsAndKeepTheirListOrder)
{
    const auto project =
        read_lines({"[pipe1]", "name=PE", "diameter=90" + QString(cur) + "32" + cur, "thickness=2,5" + QString(cur),
                    "id=12", "[pipe2]", "type=", "color=clRed", "[pipe4]", "name=pominięty"});
    ASSERT_TRUE(project.has_value());
    const auto &t = project->biezacy_projekt.typoszeregi;
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].dane_dodatkowe.typ, "pipe");
    EXPECT_EQ(t[0].dane_dodatkowe.kolor, colour_white);
    EXPECT_EQ(t[0].srednice, QStringList({"90", "32"}));
    EXPECT_EQ(t[0].grubosci, QStringList{"2.5"});
    EXPECT_EQ(t[0].dane_glowne.indeks, 12);
    EXPECT_EQ(t[1].dane_dodatkowe.typ, "pipe");
    EXPECT_EQ(t[1].dane_dodatkowe.kolor_cad, 1);
}

// The CAD colour of a pipe system, a tank or a manhole is the palette entry nearest to its
// colour among those that name a colour (1 to 255), over the palette a drawing is written
// with: entry 7 black on paper, 255 white. A black pipe system was written with 0, "by
// block", and then, searched over the screen palette (7 white), with 18, a dark red.
TEST_F(ProjectFileTest, TheNearestCadColourIsTheEntryOfThatColourOnPaper)
{
    struct Case {
        const char *file_colour;
        int expected;
    };
    for (const Case &c : {Case{"clBlack", 7}, Case{"clWhite", 255}, Case{"clRed", 1}, Case{"clLime", 3},
                          Case{"clBlue", 5}, Case{"clYellow", 2}, Case{"clAqua", 4}, Case{"clFuchsia", 6}}) {
        SCOPED_TRACE(c.file_colour);
        const auto project = read_lines({"[pipe1]", "name=PE", QStringLiteral("color=") + c.file_colour});
        ASSERT_TRUE(project.has_value());
        EXPECT_EQ(project->biezacy_projekt.typoszeregi.at(0).dane_dodatkowe.kolor_cad, c.expected);
    }
    const auto nearest = [](int r, int g, int b) { return int(nearest_cad_colour(platform::qcolor_to_colour(QColor(r, g, b)))); };
    EXPECT_EQ(nearest(12, 8, 10), 7) << "near black";
    EXPECT_EQ(nearest(250, 252, 247), 255) << "near white";
    EXPECT_EQ(nearest(240, 10, 5), 1) << "near red";
    // Each colour of the palette finds an entry of its own colour.
    const std::array<std::uint8_t, 256> r = platform::aci_start_channel(0), g = platform::aci_start_channel(1),
                                         b = platform::aci_start_channel(2);
    for (size_t i = first_cad_colour; i <= last_cad_colour; ++i) {
        const uint8_t found = nearest_cad_colour(platform::qcolor_to_colour(QColor(r[i], g[i], b[i])));
        ASSERT_GE(found, first_cad_colour) << "entry " << i;
        EXPECT_EQ(QColor(r[found], g[found], b[found]), QColor(r[i], g[i], b[i])) << "entry " << i;
    }
}

// A pipe system's wall thicknesses and a manhole's outlet angles are numbers kept as texts,
// with the separator of the desktop that read or typed them. The file writes them with the
// system's decimal separator, as it writes every other number, and reads either: a project
// opened on a desktop of the other separator and saved gave "5,9" among numbers with ".",
// and back "5.9", so that a save after an opening no longer gave the file it opened.
TEST_F(ProjectFileTest, NumberTextsAreWrittenWithTheSystemSeparatorLikeEveryNumber)
{
    for (const QChar held : {QChar('.'), QChar(',')})
        for (const QChar system : {QChar('.'), QChar(',')}) {
            SCOPED_TRACE(QStringLiteral("held %1, written under %2").arg(held, system).toStdString());
            const QString h(held), w(system);
            reset_project_state();
            mat_rura_typosz pipe;
            pipe.dane_glowne.nazwa = "PVC";
            pipe.dane_dodatkowe.typ = "pipe";
            pipe.grubosci = {"5" + h + "9", "11" + h + "7", "12"};
            biezacy_projekt.typoszeregi = {pipe};
            mat_studzienka manhole;
            manhole.dane_glowne.nazwa = "S";
            manhole.katy_wylotow = "90/22" + h + "5";
            biezacy_projekt.studzienki = {manhole};
            platform::ScopedDecimalSeparator writing(system);
            const QStringList file = written_lines();
            const QStringList pipes = section_lines(file, "pipe1");
            EXPECT_EQ(line_value(pipes, "thickness"), "5" + w + "9" + cur + "11" + w + "7" + cur + "12" + cur);
            const QStringList sumps = section_lines(file, "sumps");
            ASSERT_FALSE(sumps.isEmpty());
            EXPECT_TRUE(sumps[0].contains(cur + QString("90/22") + w + "5" + cur)) << sumps[0].toStdString();
            // Opened under either separator and saved again here, the file comes back.
            for (const QChar opened : {QChar('.'), QChar(',')}) {
                std::optional<LoadedProject> project;
                {
                    platform::ScopedDecimalSeparator opening(opened);
                    project = read_lines(file);
                }
                ASSERT_TRUE(project.has_value());
                const QStringList again = written_lines_of(*project);
                EXPECT_EQ(section_lines(again, "pipe1"), pipes) << QString(opened).toStdString();
                EXPECT_EQ(section_lines(again, "sumps"), sumps) << QString(opened).toStdString();
            }
        }
}

TEST_F(ProjectFileTest, NodeColumnLinesAreLookedForWithinFiftyLinesOfTheHeader)
{
    for (const int filler : {49, 50}) {
        SCOPED_TRACE(filler);
        QStringList lines{"[p0]", "wiersze=4"};
        for (int i = 0; i < filler - 1; ++i)
            lines << QString("x%1=0").arg(i);
        lines << "tidx=5" + QString(cur) + "6" + cur << "id=8" + QString(cur) + "9" + cur;
        const auto project = read_lines(lines);
        ASSERT_TRUE(project.has_value());
        const auto &w = project->odcinki[0].wezly;
        // tidx sits at header + filler + 1 and id one line further.
        EXPECT_EQ(w[0].tidx, filler <= 49 ? 5 : -1);
        EXPECT_EQ(w[1].id, filler <= 48 ? 9 : 2);
    }
}

// The reading tells which profiles may hold a name with the older mark "*" (which the
// opening clears, looking at the names of those profiles alone): those whose name line
// holds one, that line wherever the reader takes the names from, and no other.
TEST_F(ProjectFileTest, TheProfilesWhoseNamesHoldTheMarkAreTold)
{
    const QString c(cur);
    const auto project = read_lines({"[p0]", "wiersze=4", "wez=a" + c + "b*" + c, "[p1]", "wiersze=4",
                                     "wez=a" + c + "b" + c, "kom=*" + c + c, "[p2]", "wiersze=3", "ter=1" + c,
                                     "[p3]", "wiersze=4", "wez=x" + c + c, "wez=*" + c + c});
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->names_marked, (std::vector<bool>{true, false, false, false}));
    for (std::size_t p = 0; p < project->odcinki.size(); ++p)
        for (const wezel &w : project->odcinki[p].wezly)
            EXPECT_TRUE(project->names_marked[p] || !w.wez.contains('*')) << p << " " << w.wez.toStdString();
}

// A number beyond what the program computes with (1e100) reads 0 with a note: the
// recomputation of the opening would spread its sums and products, which run past the
// range of doubles. What the program works out from measures (1e15 at most) and saves, a
// chainage of 2e15 or a level of -1e28, reads as it stands.
TEST_F(ProjectFileTest, NumbersBeyondComputationReadZeroWithANote)
{
    const QString c(cur);
    const auto project =
        read_lines({"[p0]", "wiersze=7",
                    "ter=1E308/5" + c + "-1e101" + c + "1e100/-1E100" + c + "1.5e200/7" + c + "-1E28" + c,
                    "dlug=1E308" + c + "1000000000000000" + c + "-1,7E308" + c + c + "1e15" + c,
                    "odl=0" + c + "1,7E308" + c + "2E15" + c + "5000000000000000" + c});
    ASSERT_TRUE(project.has_value());
    const auto &w = project->odcinki[0].wezly;
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].ter, (dwie_wart{0, 5}));
    EXPECT_EQ(w[1].ter, (dwie_wart{0, 0}));
    EXPECT_EQ(w[2].ter, (dwie_wart{1e100, -1e100}));
    EXPECT_EQ(w[3].ter, (dwie_wart{0, 7}));
    EXPECT_EQ(w[4].ter, (dwie_wart{-1e28, -1e28}));
    EXPECT_EQ((std::vector<double>{w[0].dlug, w[1].dlug, w[2].dlug, w[4].dlug}), (std::vector<double>{0, 1e15, 0, 1e15}));
    EXPECT_EQ((std::vector<double>{w[0].odl, w[1].odl, w[2].odl, w[3].odl}), (std::vector<double>{0, 0, 2e15, 5e15}));
    ASSERT_EQ(log_.problem_count(), 6);
    for (const QString &problem : log_.problems())
        EXPECT_TRUE(problem.contains(QString::fromUtf8(": Wartość poza zakresem: "))) << problem.toStdString();
}

namespace {
// A place of a number in the file, found from the writer's own tables: a node column, a
// real field of an annotation line, a profile's own number. `set` puts a value there in
// the first profile (its second node, its first list entry); `written` is what names the
// place in the file ("dno", "ko0 rzedna", "poziom_wart").
struct NumberPlace {
    QString written;
    std::function<void(double)> set;
    bool node = false; // a node column's
};

template <typename R>
void add_list_places(std::vector<NumberPlace> &places, const ListLine<R> &line, std::vector<R> odcinek::*entries)
{
    for (const ListField<R> &field : line.fields)
        if (field.form == ListFieldForm::real && field.set)
            places.push_back({QString::fromLatin1(line.prefix) + "0 " + field.name, [&field, entries](double v) {
                                  field.set((odcinki[0].*entries)[0], v);
                              }});
}

std::vector<NumberPlace> number_places()
{
    std::vector<NumberPlace> places;
    for (const NodeColumn &column : node_columns) {
        if (column.pair)
            places.push_back({column.key, [&column](double v) { odcinki[0].wezly[1].*column.pair = {5, v}; }, true});
        else if (column.real)
            places.push_back({column.key, [&column](double v) { odcinki[0].wezly[1].*column.real = v; }, true});
    }
    add_list_places(places, crossing_line, &odcinek::kolizje);
    add_list_places(places, tube_line, &odcinek::oslonowe);
    add_list_places(places, section_line, &odcinek::przekroje);
    add_list_places(places, terrain_line, &odcinek::opisy_terenu);
    add_list_places(places, boundary_line, &odcinek::granice);
    add_list_places(places, ordinate_line, &odcinek::rzedne);
    for (const ProfileNumber &number : profile_numbers)
        places.push_back({number.key, [&number](double v) { odcinki[0].*number.member = v; }});
    return places;
}
} // namespace

// One rule of what a number in the file may be, for the writer and the reader alike
// (beyond_computation: finite, at most 1e100). A save of a project that holds a number
// beyond it stops before the file is touched, naming the profile, the node and the
// column: it was written silently (0 for a number that is none), and the opening read the
// file otherwise than saved. The reader reads such a number, written by an older version
// or by hand, with the out-of-range note wherever it stands (a crossing's ordinate and the
// comparison level of 1e308 were read as they stood, with no note). Every number place of
// the writer's tables, under either separator; what lies within the rule, to its limit,
// is written and read back as a second write gives it.
TEST_F(ProjectFileTest, TheWriterAndTheReaderHoldEveryNumberToOneRule)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<NumberPlace> places = number_places();
    ASSERT_GT(places.size(), 40u);
    for (const char separator : {'.', ','}) {
        platform::ScopedDecimalSeparator system{QChar(separator)};
        fill_sample_project();
        ASSERT_TRUE(write_project_file(path("kept.trs")).ok);
        const QByteArray kept = bytes("kept.trs");
        for (const NumberPlace &place : places) {
            for (const double beyond : {std::nextafter(1e100, inf), -1e308, inf, nan}) {
                SCOPED_TRACE(testing::Message() << place.written.toStdString() << " = " << beyond << ", separator "
                                                << separator);
                fill_sample_project();
                place.set(beyond);
                const ProjectWriteResult result = write_project_file(path("kept.trs"));
                EXPECT_FALSE(result.ok);
                EXPECT_TRUE(result.error.startsWith(QString::fromUtf8("Wartość poza zakresem: \""))) << result.error.toStdString();
                EXPECT_TRUE(result.error.contains(QString::fromUtf8("profil \"Kanał A – ąę\""))) << result.error.toStdString();
                QString column = place.written;
                for (const ColumnCode code : all_of<ColumnCode>())
                    if (kody_kolumn[code] == place.written)
                        column = nazwy_kolumn[code];
                EXPECT_TRUE(result.error.contains('"' + column + '"')) << result.error.toStdString();
                EXPECT_EQ(result.error.contains(QString::fromUtf8("węzeł 2")), place.node) << result.error.toStdString();
                EXPECT_EQ(bytes("kept.trs"), kept);
                // Written anyway, as by an older version: the reader notes it and reads 0 (a
                // number just beyond the rule is written as the rule's limit itself).
                if (!std::isfinite(beyond) || std::abs(beyond) < 1e101)
                    continue;
                ASSERT_TRUE(read_text(QString::fromUtf8(project_file_contents(path("a.trs")).mid(3))).has_value());
                ASSERT_EQ(log_.problem_count(), 1);
                EXPECT_TRUE(log_.problems()[0].contains(QString::fromUtf8(": Wartość poza zakresem: "))) << log_.problems()[0].toStdString();
            }
            for (const double within : {-1e100, -0.0, 4.9e-324, 0.1 + 0.2}) {
                SCOPED_TRACE(testing::Message() << place.written.toStdString() << " = " << within << ", separator "
                                                << separator);
                fill_sample_project();
                place.set(within);
                ASSERT_TRUE(write_project_file(path("a.trs")).ok);
                auto loaded = read_text(QString::fromUtf8(bytes("a.trs").mid(3)));
                ASSERT_TRUE(loaded.has_value());
                EXPECT_EQ(log_.problem_count(), 0);
                install_project(std::move(*loaded));
                ASSERT_TRUE(write_project_file(path("b.trs")).ok);
                EXPECT_EQ(bytes("a.trs"), bytes("b.trs"));
            }
        }
    }
}

TEST_F(ProjectFileTest, CellsFillNodesInOrderAndBadCellsCountAsZero)
{
    const auto project = read_lines({"[p0]", "wiersze=5", "ter=5" + QString(cur) + "1,5/2" + cur + "abc" + cur,
                                     "dlug=3/4" + QString(cur) + cur + "1" + cur + "9" + cur, "kom= a " + QString(cur),
                                     "[p1]", "idp=5"});
    ASSERT_TRUE(project.has_value());
    const auto &w = project->odcinki[0].wezly;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].ter, (dwie_wart{5, 5}));
    EXPECT_EQ(w[1].ter, (dwie_wart{1.5, 2}));
    EXPECT_EQ(w[2].ter, (dwie_wart{0, 0}));
    EXPECT_EQ(w[0].dlug, 3.0);
    EXPECT_EQ(w[1].dlug, 0.0);
    EXPECT_EQ(w[0].kom, " a ");
    EXPECT_EQ((std::vector<int>{w[0].id, w[1].id, w[2].id}), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(log_.problem_count(), 1);
    EXPECT_TRUE(log_.problems()[0].startsWith("test.trs, linia 3: Niepoprawny format danych"));
    EXPECT_TRUE(log_.problems()[0].contains("abc"));
    // A section without "wiersze" has one node.
    EXPECT_EQ(project->odcinki[1].wezly.size(), 1u);
    EXPECT_EQ(project->odcinki[1].nazwa, "profil2");
}

// Whole-number columns take the writer's digits at once and anything else the general
// way: each cell gives the value (or the node's default) and the note it gave before.
TEST_F(ProjectFileTest, WholeNumberCellsTakeTheirValueOrTheirDefaultWithANote)
{
    const struct {
        const char *key;
        const char *cell;
        long long value; // of the first node
        bool noted;
    } cases[] = {
        {"id", "7", 7, false},
        {"id", "065535", 65535, false},
        {"id", "65536", 1, true},
        {"id", "-1", 1, true},
        {"id", "-0", 0, false},
        {"id", "", 1, false},
        {"id", "12345678901234567890", 1, true},
        {"id", "x", 1, true},
        {"id", "1-", 1, true},
        {"tidx", "-1", -1, false},
        {"tidx", "-32768", -32768, false},
        {"tidx", "32767", 32767, false},
        {"tidx", "32768", -1, true},
        {"tidx", "-", -1, true},
        {"tidx", " 5", 5, false},
        {"scale", "250", 250, false},
        {"scale", "250/250", 250, false},
        {"scale", "250/100", 250, false},
        {"scale", "-0", 0, false},
        {"scale", "1e3", 1000, false},
        {"scale", "249.9999999999999", 250, false},
        {"scale", "2147483647", 2147483647, false},
        {"scale", "2147483648", 0, true},
        {"scale", "5/x", 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.cell);
        const auto project = read_lines({"[p0]", "wiersze=4", QLatin1String(c.key) + "=" + c.cell + cur + "3" + cur});
        ASSERT_TRUE(project.has_value());
        const wezel &w = project->odcinki[0].wezly.at(0);
        const long long value = c.key == std::string("id") ? w.id : c.key == std::string("tidx") ? w.tidx : w.scale;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(project->odcinki[0].wezly.at(1).id, c.key == std::string("id") ? 3 : 2);
        EXPECT_EQ(log_.problem_count(), c.noted ? 1 : 0);
    }
}

TEST_F(ProjectFileTest, ScalarsTakeTheirDefaultsWhenMissing)
{
    const auto project = read_lines(
        {"[p0]", "wiersze=2", "[p1]", "wiersze=2", "main_typosz_id=3", "networktype=", "[inne]", "main_typosz_id=2"});
    ASSERT_TRUE(project.has_value());
    const odcinek &o = project->odcinki[0];
    EXPECT_EQ(o.idp, 1);
    EXPECT_EQ(o.nazwa, "profil1");
    EXPECT_EQ(o.rysuj, 1);
    EXPECT_EQ(o.pl2r_wart, 1);
    EXPECT_EQ(o.stala, 0);
    EXPECT_EQ(o.networktype, QChar('i'));
    EXPECT_EQ(o.przed_importem, 1);
    EXPECT_EQ(o.main_typosz_id, 2);
    EXPECT_EQ(project->odcinki[1].idp, 2);
    EXPECT_EQ(project->odcinki[1].main_typosz_id, 3);
    EXPECT_EQ(project->odcinki[1].networktype, QChar('i'));
    EXPECT_EQ(project->biezacy_projekt.glowny_profil, -1);
    EXPECT_EQ(project->wersja_pliku, 0);
}

TEST_F(ProjectFileTest, ProfilesAreReadUpToTheFirstMissingSection)
{
    const auto project = read_lines({"[p0]", "nazwa=a", "[p1]", "nazwa=b", "[p3]", "nazwa=d"});
    ASSERT_TRUE(project.has_value());
    ASSERT_EQ(project->odcinki.size(), 2u);
    EXPECT_EQ(project->odcinki[1].nazwa, "b");
    // A file without any profile section is no project: it is refused, not read as an
    // empty project that a later save would write over the file.
    EXPECT_FALSE(read_text("[sumps]\r\n[format]\r\nutf=1\r\n").has_value());
    EXPECT_TRUE(log_.failure().contains("[p0]"));
}

TEST_F(ProjectFileTest, VersionKeepsTheDigitsAsASixteenBitNumber)
{
    EXPECT_EQ(project_file_version("2026.08"), 6000);
    EXPECT_EQ(project_file_version("2.13"), 213);
    EXPECT_EQ(project_file_version(""), 0);
    EXPECT_EQ(project_file_version("99999999999999999999"), 65535); // 99999999999999999999 mod 65536
}

TEST_F(ProjectFileTest, AnAnsiFileWithoutUtfReadsItsPolishLetters)
{
    const auto project = read_project_file(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/ansi_without_utf.trs");
    ASSERT_TRUE(project.has_value());
    const odcinek &o = project->odcinki[0];
    EXPECT_EQ(o.nazwa, "Kanał żółty");
    EXPECT_EQ(o.wezly.at(0).mat, "PVC ąę");
    EXPECT_EQ(o.wezly.at(1).wez, "Ś2");
    EXPECT_EQ(o.wezly.at(0).ter, (dwie_wart{100.5, 100.5}));
    EXPECT_EQ(o.kolizje.at(0).opis, "rura ł");
    EXPECT_EQ(o.kolizje.at(0).odleglosc, 2.5);
    EXPECT_EQ(project->encoding, platform::TextEncoding::Ansi);
    EXPECT_EQ(project->wersja_pliku, 20111);
    EXPECT_EQ(project->biezacy_projekt.glowny_profil, 0);
}

TEST_F(ProjectFileTest, AUtf8FileWithoutAMarkButWithUtfReadsAsUtf8)
{
    const auto project = read_project_file(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/utf8_without_bom.trs");
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->odcinki[0].nazwa, "Łąka ęś");
    EXPECT_EQ(project->odcinki[0].wezly.at(0).mat, "żółć");
    EXPECT_EQ(project->encoding, platform::TextEncoding::Utf8);
}

TEST_F(ProjectFileTest, EveryEncodingReadsAsTheSettingsAndLanguageReadersReadIt)
{
    using platform::TextEncoding;
    const QString text = QStringLiteral("[p0]\r\nnazwa=Wąż\r\n[format]\r\nutf=%1\r\n");
    const struct {
        const char *name;
        QByteArray bytes;
        TextEncoding encoding;
    } cases[] = {
        {"utf-8 with a mark", platform::encode_with_bom(text.arg(1), TextEncoding::Utf8, true), TextEncoding::Utf8},
        {"utf-8 with a mark, utf=0", platform::encode_with_bom(text.arg(0), TextEncoding::Utf8, true),
         TextEncoding::Utf8},
        {"utf-8 without a mark", platform::encode(text.arg(1), TextEncoding::Utf8), TextEncoding::Utf8},
        {"utf-16 le", platform::encode_with_bom(text.arg(1), TextEncoding::Utf16Le, true), TextEncoding::Utf16Le},
        {"utf-16 be", platform::encode_with_bom(text.arg(1), TextEncoding::Utf16Be, true), TextEncoding::Utf16Be},
        {"windows-1250", platform::encode(text.arg(0), TextEncoding::Ansi), TextEncoding::Ansi},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto project = read_project_bytes(c.bytes, QStringLiteral("test.trs"));
        ASSERT_TRUE(project.has_value());
        EXPECT_EQ(project->odcinki[0].nazwa, QStringLiteral("Wąż"));
        EXPECT_EQ(project->encoding, c.encoding);
        const platform::IniFile ini = platform::parse_ini_bytes(c.bytes);
        EXPECT_EQ(ini.encoding, c.encoding);
        EXPECT_EQ(ini.document.value("p0", "nazwa"), QStringLiteral("Wąż"));
    }
}

TEST_F(ProjectFileTest, InfoTableSectionsAreKeptAsTheyStand)
{
    const auto project =
        read_lines({"[p0]", "[tabs2]", "typ=c", "", "l=1", "[tabsy]", "x=1", "[rozne]", "last=2", "[format]", "utf=1"});
    ASSERT_TRUE(project.has_value());
    // The empty line too: the writer puts one after each section, and a file comes back as
    // the program saved it.
    EXPECT_EQ(project->info_table_lines, QStringList({"[tabs2]", "typ=c", "", "l=1", "[rozne]", "last=2"}));
}

TEST_F(ProjectFileTest, OlderCommentsAreCleanedIntoCommentAndParameters)
{
    const struct {
        QString comment, cleaned;
    } cases[] = {
        {"abc@1,5/2 xyz", "abc@1,5 xyz|1.5|2|"},
        {"Osadnik @1500", "Osadnik @1500|1500||"},
        {"@_tag", "@_tag"},
        {"x@1/2/3y", "x@/2/3y|||"},
        {"bez parametrów", "bez parametrów"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(czysc_komentarz(c.comment), c.cleaned) << c.comment.toStdString();
}

TEST_F(ProjectFileTest, OlderCommentsOfKnownObjectsBecomeObjectVariables)
{
    const auto project =
        read_lines({"[p0]", "wiersze=7", "obiekt=" + joined({"osadnik", "rynna", "rów", "budynek", "nieznany", ""}),
                    "kom=" + joined({"Osadnik @1500", "r @0,15/2", "@2", "dom @5", "x @5", ""}),
                    "var=" + joined({"", "", "", "a|", "", ""})});
    ASSERT_TRUE(project.has_value());
    const auto &w = project->odcinki[0].wezly;
    const struct {
        QString kom, var, var2;
    } expected[] = {
        {"Osadnik 1500", "1500||", ""}, {"r 0,15", "|2", "150"}, {"2", "|2|||", ""},
        {"dom @5", "a|", ""},           {"x @5", "", ""},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i].kom, expected[i].kom);
        EXPECT_EQ(w[i].var, expected[i].var);
        EXPECT_EQ(w[i].var2, expected[i].var2);
    }
}

// A comment with "@" at a known object without object variables, written here, came back
// as the older comment form: "przy @2 m" read back as "przy 2 m" with variables "2||".
// Only files that do not announce their end line (older files) hold that form.
TEST_F(ProjectFileTest, ACommentWrittenHereIsNotTakenForTheOlderForm)
{
    fill_sample_project();
    wezel &w = odcinki[0].wezly[0];
    w.obiekt = QStringLiteral("osadnik");
    w.kom = QStringLiteral("przy @2 m");
    w.var.clear();
    const auto project = read_lines(written_lines());
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(project->odcinki[0].wezly[0].kom, "przy @2 m");
    EXPECT_EQ(project->odcinki[0].wezly[0].var, "");
}

namespace {
// The reader converts plain number texts on fast paths (of a text and of the file's
// bytes); they must take and refuse exactly what the program's general conversion takes
// and refuses, and the bytes give the same double as the text to the last bit (a minus
// zero included).
void expect_read_as_general(const std::string &text)
{
    SCOPED_TRACE(text);
    double general = 0.0;
    const bool general_ok = platform::parse_number(popraw_separator(QString::fromStdString(text)), &general);
    const auto from_text = read_real(QString::fromStdString(text));
    const auto from_bytes = read_real(std::string_view(text));
    ASSERT_EQ(from_text.has_value(), general_ok);
    ASSERT_EQ(from_bytes.has_value(), general_ok);
    if (general_ok) {
        EXPECT_EQ(*from_text, general);
        EXPECT_EQ(std::bit_cast<uint64_t>(*from_bytes), std::bit_cast<uint64_t>(*from_text));
    }
    // A node-column line converts the writer's form of its cells as it cuts them: what it
    // gives a cell (and whether it notes it) is what the cell reader gives, to the last bit,
    // a side beyond what the program computes with read as 0.
    for (const std::string &cell : {text, text + "/" + text, text + "/2.5", "-2.5/" + text}) {
        if (cell.empty())
            continue;
        SCOPED_TRACE(cell);
        CellPair expected = read_cell_pair(std::string_view(cell));
        if (expected.ok && beyond_computation(expected.value)) {
            expected.ok = false;
            for (double *side : {&expected.value.s1, &expected.value.s2})
                if (beyond_computation(*side))
                    *side = 0.0;
        }
        const std::string line = cell + "\xC2\xA4" + cell;
        odcinek o;
        o.wezly.assign(2, wezel{});
        ProjectReadLog log(QStringLiteral("x.trs"));
        odczytaj_kolumne(QStringLiteral("ter"), o, line, 1, log, false);
        odczytaj_kolumne(QStringLiteral("dlug"), o, line, 1, log, false);
        EXPECT_EQ(log.problem_count(), expected.ok ? 0 : 4);
        for (const wezel &w : o.wezly) {
            EXPECT_EQ(std::bit_cast<uint64_t>(w.ter.s1), std::bit_cast<uint64_t>(expected.value.s1));
            EXPECT_EQ(std::bit_cast<uint64_t>(w.ter.s2), std::bit_cast<uint64_t>(expected.value.s2));
            EXPECT_EQ(std::bit_cast<uint64_t>(w.dlug), std::bit_cast<uint64_t>(expected.value.s1));
        }
    }
}
} // namespace

TEST_F(ProjectFileTest, NumberCellsConvertAsTheGeneralConversionDoes)
{
    const char *const texts[] = {
        "1.5",  "1,5",   " 2 ", "+3",    "-4.25",
        "1E-6", "1e+5",  ".5",  "5.",    "0",
        "-0",   "1.2.3", "abc", "",      "inf",
        "nan",  "+-1",   "1 2", "1e400", "0x10",
        "--1",  "1e",    "e5",  "１",    "12345678901234567890123456789012345678901234567890.5",
        // the edges of the plain decimal form
        "9007199254740992", "9007199254740993", "-9007199254740993", "0.1", "-0.0", "00012.50", "1,",
        ",5", "-.5", "-", "1.-5", "1.5,2", "1.0000000000000000000001", "1.000000000000000000001",
        "1234567890123456789", "12345678901234567890", "0.30000000000000004", "123456.7890123456",
        "4.9406564584124654e-324", "1.7976931348623157e308", " \t1.5\r", "1.5\xC2\xA0", "\xC2\xA0" "2"};
    for (const char sep : {'.', ','}) {
        platform::ScopedDecimalSeparator separator{QChar(sep)};
        for (const char *text : texts)
            expect_read_as_general(text);
    }
}

TEST_F(ProjectFileTest, RandomNumberTextsConvertAsTheGeneralConversionDoes)
{
    std::mt19937_64 random(64);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-8, 12);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const double value = unit(random) * std::pow(10.0, scale(random));
        for (const char *format : {"%.10g", "%.15g", "%.17g", "%.3f"}) {
            std::snprintf(text, sizeof text, format, value);
            expect_read_as_general(text);
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// The file's bytes are its lines in UTF-8 after a byte-order mark, each ended by CR LF,
// whatever the characters: one, two and three bytes long, pairs of surrogates and a lone
// one (which the encoder replaces), long lines.
TEST(ProjectFileBytes, AreTheLinesInUtf8)
{
    const QStringList lines = {"[p0]",
                               "nazwa=Łąka ęś €",
                               QString(200000, QChar(0x00A4)) + "x",
                               QString("emoji ") + QChar(0xD83D) + QChar(0xDE00) + " end",
                               QString("lone ") + QChar(0xD800) + " end",
                               "",
                               QString(70000, QChar(0x20AC))};
    QByteArray expected = "\xEF\xBB\xBF";
    for (const QString &line : lines)
        expected += line.toUtf8() + "\r\n";
    EXPECT_EQ(project_file_bytes(lines), expected);
}
