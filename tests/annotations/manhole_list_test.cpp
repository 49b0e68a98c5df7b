#include "placed_entries_support.h"

#include "annotations/manhole_list.h"
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/recompute/flow_summation.h"
#include "core/records/sentinels.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "trasomat_paths.h"

#include <algorithm>
#include <functional>

namespace {

std::vector<QString> names(const std::vector<int> &shown)
{
    std::vector<QString> out;
    for (int i : shown)
        out.push_back(biezacy_projekt.studzienki[std::size_t(i)].dane_glowne.nazwa);
    return out;
}

// What the refresh of every manhole computes, as text: each manhole's computed fields and
// name, each node's flows, inverts and lowest bottom, and the project file's text.
QString refreshed()
{
    QString out;
    for (const mat_studzienka &m : biezacy_projekt.studzienki)
        out += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                   .arg(m.dane_glowne.nazwa, m.dane_dodatkowe.nazwa_wezla, QString::number(m.rzedna_dna, 'g', 17),
                        m.wloty_dna, m.wloty_srednice, m.wloty_wezly, m.wloty_katy, QString::number(m.kaskada),
                        QString::number(m.wysokosc_obliczona)) +
               m.inlets + u'\n';
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            out += QStringLiteral("%1 %2 %3 %4 %5\n")
                       .arg(w.wez, QString::number(w.sflow, 'g', 17), QString::number(w.dno.s1, 'g', 17),
                            QString::number(w.dno.s2, 'g', 17), QString::number(w.dno_min, 'g', 17));
    return out + QString::fromUtf8(project_file_contents(QStringLiteral("refreshed.trs")));
}

// The refresh as it was made before it summed the flows once and shared one index: for
// each profile of more than one node, the flows of the whole project summed, the profile
// recomputed and each of its manholes found through an index of its own.
void refresh_profile_by_profile()
{
    zeruj_studzienki();
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (odcinki[p].wezly.size() <= 1)
            continue;
        przelicz_przeplywy();
        przelicz(uint16_t(p), true, GridSlot::all());
        for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n)
            if (odcinki[p].wezly[n].obiekt == u"sump")
                odswiez_studzienke(int(p), int(n), -1, false);
    }
}

// A manhole for every third named sump node of every profile, named after it, with a
// drop on every other; and an unnamed sump found by the key its manhole lists.
void manholes_of_sumps()
{
    biezacy_projekt.studzienki.clear();
    int k = 0;
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            if (w.obiekt == u"sump" && !w.wez.isEmpty() && k++ % 3 == 0) {
                mat_studzienka m = listed_manhole("Studnia", 1000);
                m.dane_glowne.nazwa += u' ' + w.wez;
                m.dane_dodatkowe.nazwa_wezla = w.wez;
                m.height_bottom2inlet = int16_t(100 * (k % 7));
                m.drop = uint8_t(k % 2);
                biezacy_projekt.studzienki.push_back(m);
            }
    odcinek &last = odcinki.back();
    wezel &unnamed = last.wezly[last.wezly.size() / 2];
    unnamed.wez.clear();
    unnamed.obiekt = QStringLiteral("sump");
    mat_studzienka m = listed_manhole("Bez nazwy", 1200);
    m.inlets = QChar(inlet_separator) + inlet_key(last.idp, unnamed.id) + QChar(inlet_separator);
    biezacy_projekt.studzienki.push_back(m);
}

} // namespace

using ManholeListTest = PlacedEntriesTest;

TEST_F(ManholeListTest, FiltersByAttachmentDiameterBackdropAndTexts)
{
    mat_studzienka attached = listed_manhole("AB-1000", 1000, 100.0);
    attached.wloty_dna = QStringLiteral("100.4000\x1E" "100.7000\x1E");
    attached.dane_dodatkowe.nazwa_wezla = "S1";
    attached.dane_dodatkowe.material = "Beton";
    mat_studzienka low = listed_manhole("CD-1100", 1100, 100.0);
    low.wloty_dna = QStringLiteral("100.4000\x1E");
    biezacy_projekt.studzienki = {attached, low, listed_manhole("EF-1200", 1200)};

    struct Case {
        const char *what;
        ManholeFilter filter;
        std::vector<QString> shown;
    } cases[] = {
        {"all", {}, {"AB-1000", "CD-1100", "EF-1200"}},
        {"attached", {ShowConnected::connected}, {"AB-1000", "CD-1100"}},
        {"unattached", {ShowConnected::unconnected}, {"EF-1200"}},
        {"diameter between, exclusive", {ShowConnected::all, "1", "1,2"}, {"CD-1100"}},
        {"backdrop above 0.5", {ShowConnected::all, {}, {}, "0.5"}, {"AB-1000"}},
        {"name in any case", {ShowConnected::all, {}, {}, {}, "ab"}, {"AB-1000"}},
        {"material in any case", {ShowConnected::all, {}, {}, {}, {}, "beton"}, {"AB-1000"}},
        {"node name keeps its case", {ShowConnected::all, {}, {}, {}, {}, {}, "s1"}, {}},
        {"node name", {ShowConnected::all, {}, {}, {}, {}, {}, "S1"}, {"AB-1000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(tworz_liste(c.filter)), c.shown);
    }
}

// A number filter being typed ("-", ",") used to stop the rebuild with a conversion error,
// leaving the list with only the items before it: such a text filters nothing.
TEST_F(ManholeListTest, UnfinishedNumberFiltersFilterNothing)
{
    biezacy_projekt.studzienki = {listed_manhole("A", 1000, 100.0), listed_manhole("B", 1200)};
    for (const char *typed : {"-", ",", ".", "-,"}) {
        SCOPED_TRACE(typed);
        ManholeFilter f;
        f.diameter_from = typed;
        f.diameter_to = typed;
        f.backdrop = typed;
        EXPECT_EQ(tworz_liste(f).size(), 2u);
    }
    EXPECT_TRUE(ui->fake.messages.empty());
}

TEST_F(ManholeListTest, DragAndDropMovesOneManhole)
{
    const auto order = [] {
        QString out;
        for (const mat_studzienka &s : biezacy_projekt.studzienki)
            out += s.dane_glowne.nazwa;
        return out;
    };
    const auto five = [] {
        biezacy_projekt.studzienki = {listed_manhole("1", 1000), listed_manhole("2", 1000), listed_manhole("3", 1000), listed_manhole("4", 1000),
                                      listed_manhole("5", 1000)};
    };
    five();
    przesun_studzienke(0, 3);
    EXPECT_EQ(order(), "23415");
    five();
    przesun_studzienke(3, 0);
    EXPECT_EQ(order(), "41235");
    przesun_studzienke(2, 2);
    przesun_studzienke(2, 7);
    EXPECT_EQ(order(), "41235");
}

TEST_F(ManholeListTest, LinesComeFromTheTemplate)
{
    mat_studzienka s = listed_manhole("DN1000", 1000, 100.0);
    s.dane_dodatkowe.nazwa_wezla = "S1";
    biezacy_projekt.studzienki = {s, listed_manhole("DN1200", 1200)};
    EXPECT_EQ(manhole_line(default_manhole_template(), 0), "[S1] fi 1 m, DN1000 ");
    EXPECT_EQ(manhole_line("@_ts_lp. @_ts_srednica_wlazu", 1), "2. 1.200");
    EXPECT_EQ(manhole_value_text(1), "Studz. fi 1.2 m");
    EXPECT_EQ(manhole_list_text("@_ts_nazwa", {1, 0}), "\r\nDN1200\r\nDN1000");
    EXPECT_EQ(manhole_list_text("", {0, 1}), "\r\n\r\n");
    EXPECT_EQ(manhole_count_text(1, 3), "1/3");
}

// Refreshing every manhole as the list opens sums the flows once and finds the manholes
// through one index of the project's nodes; what it computes is what the refresh profile
// by profile computed: on the sample, and on a project of three networks and many
// profiles whose branches share names with the nodes they join.
TEST_F(ManholeListTest, RefreshingEveryManholeComputesWhatTheRefreshProfileByProfileDid)
{
    const std::vector<std::pair<const char *, std::function<void()>>> projects = {
        {"sample", [] { ASSERT_TRUE(otworz(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs")); }},
        {"many profiles",
         [] {
             ProjectShape shape;
             shape.nodes = 600;
             shape.profiles_per_type = 8;
             generate_project(shape);
             manholes_of_sumps();
         }},
    };
    for (const auto &[what, open] : projects) {
        SCOPED_TRACE(what);
        reset_global_state();
        ASSERT_NO_FATAL_FAILURE(open());
        const std::vector<odcinek> opened = odcinki;
        const std::vector<mat_studzienka> manholes = biezacy_projekt.studzienki;
        refresh_profile_by_profile();
        const QString before = refreshed();
        odcinki = opened;
        biezacy_projekt.studzienki = manholes;
        odswiez_studzienki_listy();
        const QString after = refreshed();
        EXPECT_EQ(after, before);
        EXPECT_GT(std::count_if(biezacy_projekt.studzienki.begin(), biezacy_projekt.studzienki.end(),
                                studzienka_podlaczona),
                  std::ptrdiff_t(biezacy_projekt.studzienki.size() / 2));
    }
}
