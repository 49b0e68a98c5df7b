// The object lookup of the earthwork computations reads the project only.
#include "core/earthwork/objetosc_test_support.h"
#include "core/model/record_compare_support.h"

#include "core/earthwork/pro_stat.h"
#include "core/objects/node_lookup.h"

namespace {

// `expected` with the fields the statistics compute (pro_stat.h) taken from `computed`.
void take_statistics(ProjectSnapshot &expected, const ProjectSnapshot &computed)
{
    for (std::size_t p = 0; p < expected.odcinki.size(); ++p) {
        odcinek &e = expected.odcinki[p];
        const odcinek &c = computed.odcinki[p];
        e.objetosci = c.objetosci;
        e.objetosc_osadnikow = c.objetosc_osadnikow;
        e.objetosc_wykopu_osadnikow = c.objetosc_wykopu_osadnikow;
        e.zaglebienie_maks = c.zaglebienie_maks;
        e.zaglebienie_min = c.zaglebienie_min;
        e.spadek_maks = c.spadek_maks;
        e.spadek_min = c.spadek_min;
        e.dlugosc_pikietazu = c.dlugosc_pikietazu;
        e.ilosc_odcinkow = c.ilosc_odcinkow;
        e.odcinek_maks = c.odcinek_maks;
        e.nr_zaglebienia_maks = c.nr_zaglebienia_maks;
        e.nr_zaglebienia_min = c.nr_zaglebienia_min;
        e.nr_spadku_maks = c.nr_spadku_maks;
        e.nr_spadku_min = c.nr_spadku_min;
        e.nr_odcinka_maks = c.nr_odcinka_maks;
        e.linia_terenu = c.linia_terenu;
        e.linia_terenu_proj = c.linia_terenu_proj;
        e.linia1 = c.linia1;
        e.linia2 = c.linia2;
        for (std::size_t i = 0; i < e.wezly.size(); ++i)
            e.wezly[i].objetosci_odcinka = c.wezly[i].objetosci_odcinka;
    }
    projekt &e = expected.biezacy_projekt;
    const projekt &c = computed.biezacy_projekt;
    e.stat_projektu = c.stat_projektu;
    e.stat_projektu_wezly = c.stat_projektu_wezly;
    e.stat_projektu_profile = c.stat_projektu_profile;
    e.sumy_profili = c.sumy_profili;
    e.suma_objetosci_osadnikow = c.suma_objetosci_osadnikow;
    e.suma_wykopow_osadnikow = c.suma_wykopow_osadnikow;
    e.ilosc_kolizji = c.ilosc_kolizji;
    for (mat_studzienka &s : e.studzienki)
        s.do_objetosci = 0; // counted once in this run
}

class StatisticsLookupTest : public EarthworkTest {};

// The manhole of a node was looked for by the node's key during the statistics, and the
// entry found that way was renamed after the node: computing the statistics changed the
// manhole list (and stored record indices in the nodes).
TEST_F(StatisticsLookupTest, StatisticsWriteTheirResultsAndNothingElse)
{
    set_nodes(0, {make_node(0.0, 100.0, 98.5), make_node(10.0, 100.0, 98.4), make_node(20.0, 100.0, 98.3)});
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    odcinki[0].wezly[1].wez = QStringLiteral("S1");
    mat_studzienka m;
    m.dane_dodatkowe.nazwa_wezla = QStringLiteral("stara");
    m.inlets = inlet_key(1, 2) + QChar(inlet_separator);
    m.diameter = 1000;
    m.thickness = 1000;
    m.rzedna_dna = 98.0;
    m.wysokosc_obliczona = 2000;
    m.do_objetosci = 1;
    biezacy_projekt.studzienki = {m};
    ProjectSnapshot expected{odcinki, biezacy_projekt};

    pro_stat();

    const ProjectSnapshot computed{odcinki, biezacy_projekt};
    // The manhole pit was found and counted.
    EXPECT_GT(computed.odcinki[0].wezly[1].objetosci_odcinka[slot::powierzchnia_scian],
              computed.odcinki[0].wezly[0].objetosci_odcinka[slot::powierzchnia_scian]);
    take_statistics(expected, computed);
    const RecordDiff d = project_differences(expected, computed);
    EXPECT_TRUE(d.empty()) << d.report().toStdString();
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, QStringLiteral("stara"));
}

} // namespace
