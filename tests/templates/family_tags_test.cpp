// The statistics, treatment-plant, material, object-variable and manhole tags on a fixed
// project, with the texts written out.
#include "templates/templates_test_support.h"

#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/records/kosztorysy.h"
#include "core/records/pozycje_bez_ceny.h"
#include "core/records/earthwork_slots.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/traport_state.h"
#include "templates/open_project/open_project_tags.h"
#include "templates/tag_families.h"
#include "templates/tskojarzone_state.h"

namespace {

mat_stat material(const char *name, double quantity, uint8_t unit, const char *nodes)
{
    mat_stat m;
    m.dane_glowne.nazwa = QString::fromUtf8(name);
    m.dane_glowne.ilosc = quantity;
    m.dane_glowne.jednostka = unit;
    m.dane_dodatkowe.nazwa_wezla = QString::fromUtf8(nodes);
    return m;
}

class FamilyTagsTest : public TemplatesTest {
protected:
    FamilyTagsTest()
    {
        odcinki.assign(2, odcinek{});
        odcinek &o = odcinki[0];
        for (const char *kind : {"", "hydrant nadz.", "osadnik", "EPURBLOC 2"}) {
            wezel w;
            w.obiekt = QString::fromUtf8(kind);
            o.wezly.push_back(w);
        }
        o.wezly[1].var = QStringLiteral("1.5|2.5");
        o.objetosci[slot::objetosc_wymiany] = 12.5;
        o.dlugosc_pikietazu = 152.3;
        o.ilosc_odcinkow = 4;
        o.materialy = {material("Rura PVC 200", 12.5, 40, "auto W1"), material("Kolano", 2, 20, "W2")};
        wezel s1;
        s1.wez = QStringLiteral("S1");
        s1.odl = 17.25;
        s1.liczba_nadbudow = 2;
        odcinki[1].wezly = {wezel{}, s1};
        aktywny_profil = 0;

        biezacy_projekt.sumy_profili[slot::objetosc_wymiany] = 100.0;
        biezacy_projekt.sumy_profili[slot::objetosc_nasypow] = 40.0;
        biezacy_projekt.sumy_profili[slot::dlugosc_drenazu] = 10.0;
        biezacy_projekt.stat_projektu[9] = 7;
        biezacy_projekt.zestawienie = {material("Studnia", 3, 20, "auto W1 W2 W3")};
        biezacy_projekt.zestawienia_sieci[2] = {material("Hydrant", 1, 20, ""), material("Zasuwa", 4, 20, "")};

        mat_studzienka m;
        m.dane_glowne.nazwa = QStringLiteral("DN1200");
        m.dane_dodatkowe.nazwa_wezla = QStringLiteral("S1");
        m.diameter = 1200;
        m.wloty_dna = QStringLiteral("101.2345") + QChar(30) + QStringLiteral("100.5") + QChar(30);
        mat_studzienka detached;
        detached.diameter = 1000;
        detached.rzedna_dna = 98.765;
        biezacy_projekt.studzienki = {m, detached};

        Form1.tb_SandFilterWidth = 4;
        Form1.tb_SandFilterLength = 5;
        Form1.e_ElectrLength.clear();
        opcja_podsypka = 0.15;
        opcja_wys_drenaz_zwir = 0.3;
    }
};

TEST_F(FamilyTagsTest, StatisticsAndTreatmentPlant)
{
    expect_filled_lines({
        {"@_stat_dlugosc|2", "152.30"},
        {"@_stat_length", "152.30"},
        {"@_stat_ilosc_odcinkow", "4"},
        {"@_stat_objetosc_wymiany", "12.50"},
        {"@_stat_zaglebienie_maks", "0.00"}, // never computed
        {"@_stat_ailosc_odcinkow", "7"},
        {"@_stat_aobjetosc_wymiany", "100.00"},
        {"@_stat_ailosc_wywozow_nadmiaru_ziemi", "6"}, // 84 / 15 = 5.6, rounded up
        {"@_jest_pompownia", "0"},
        {"@_wykop_podsypka_wysokosc", "0.15"},
        {"@_o_filtr_powierzchnia|0", "20"},
        {"@_o_filter_width", "4"},
        {"@_o_odl_pompowni", "0"},
        {"@_o_drenaz_objetosc_zwiru", "1.50"},
        {"@_o_geowloknina_dlugosc", "5.00"},
        {"@_o_osadnik", "EPURBLOC 2"},
        {"@_o_separator", ""},
    });
    // more embankment than exchanged soil needs no load
    biezacy_projekt.sumy_profili[slot::objetosc_nasypow] = 300.0;
    biezacy_projekt.ilosc_pompowni = 2;
    expect_filled_lines({{"@_stat_ailosc_wywozow_nadmiaru_ziemi", "0"}, {"@_jest_pompownia", "1"}});
    // the settling tank on the first node is found as well
    odcinki[0].wezly[0].obiekt = QStringLiteral("epurbloc");
    expect_filled_lines({{"@_o_osadnik", "epurbloc"}});
    // A value with fewer decimals is rounded once, from the value: it was rounded to two
    // decimals first (289.25) and then to one (289.3). The backfill is the excavation less
    // the bedding and the surround.
    biezacy_projekt.sumy_profili[slot::objetosc_obsypki] = 289.246994;
    biezacy_projekt.sumy_profili[slot::objetosc_wykopow] = 2724.0;
    biezacy_projekt.sumy_profili[slot::objetosc_podsypki] = 0.0;
    expect_filled_lines({{"@_stat_aobjetosc_obsypki|1", "289.2"},
                  {"@_stat_aobjetosc_obsypki|3", "289.247"},
                  {"@_stat_aobjetosc_obsypki", "289.25"},
                  {"@_stat_aobjetosc_zasypki|1", "2434.8"},
                  {"@_stat_avolume_backfill", "2434.75"}});
}

// A depth of 101.145 - 99.00 m is 2.144999999999996 in binary and a slope of 0.30 m over
// 40 m 0.7499999999999929 %: the statistics and node tags wrote 2.14 and 0.7 where the
// node table shows 2.15 and 0.8. Every figure is rounded once, as the table rounds it.
TEST_F(FamilyTagsTest, FiguresRoundOnceAsTheNodeTableRoundsThem)
{
    const double depth = 101.145 - 99.0;
    const double slope = 100.0 * (98.0 - 97.7) / 40.0;
    odcinek &o = odcinki[0];
    o.zaglebienie_maks = depth;
    o.spadek_maks = slope;
    biezacy_projekt.stat_projektu[4] = depth;
    biezacy_projekt.stat_projektu[6] = slope;
    wezel &w = o.wezly[1];
    w.zag = {depth, depth};
    w.spad = slope;
    w.dlug = 40.0;
    w.ter_ef = {101.145, 101.145};
    w.dno = {99.0, 99.0};
    o.wezly[2].ter_ef = {101.145 - 0.3, 101.145 - 0.3};
    expect_filled_lines({
        {"@_stat_zaglebienie_maks", "2.15"},
        {"@_stat_azaglebienie_maks", "2.15"},
        {"@_stat_spadek_maks|1", "0.8"},
        {"@_stat_aspadek_maks|1", "0.8"},
        {"@_stat_azaglebienie_maks|1", "2.1"}, // from the value, not from "2.15"
        {"@_td_zaglebienie_l", "2.15", 0, 1},
        {"@_td_zaglebienie_dna_do_istn", "2.15", 0, 1},
        {"@_td_spadek", "0.8", 0, 1},
        {"@_td_spadek_terenu_istn", "0.00750", 0, 1}, // 0.3 / 40, five decimals
    });
}

// The length and the segments of one network type: the drawn profiles of that letter
// with nodes, summed; another type, a profile not drawn and a type without profiles do
// not count.
TEST_F(FamilyTagsTest, LengthAndSegmentsOfEachNetworkType)
{
    const auto add = [](QChar type, double length, double segments, bool drawn) {
        odcinek o;
        o.networktype = type;
        o.wezly.resize(std::size_t(segments) + 1);
        o.dlugosc_pikietazu = length;
        o.ilosc_odcinkow = segments;
        o.rysuj = drawn ? 1 : 0;
        odcinki.push_back(o);
    };
    odcinki.clear();
    add(u'd', 120.5, 3, true);
    add(u'd', 30.25, 1, true);
    add(u'k', 80.0, 2, true);
    add(u'w', 999.0, 9, false);
    add(u'w', 45.0, 4, true);
    expect_filled_lines({
        {"@_stat_adlugosc_d", "150.75"},
        {"@_stat_alength_d|1", "150.8"},
        {"@_stat_ailosc_odcinkow_d", "4"},
        {"@_stat_asections_quantity_k", "2"},
        {"@_stat_adlugosc_w", "45.00"},
        {"@_stat_ailosc_odcinkow_w", "4"},
        {"@_stat_adlugosc_g", "0.00"},
        {"@_stat_adlugosc_k+@_stat_adlugosc_d", "80.00+150.75"},
    });
}

TEST_F(FamilyTagsTest, MaterialsAndObjectVariables)
{
    expect_filled_lines({
        {"@_tm_nazwa", "Rura PVC 200"},
        {"@_tm_ilosc", "12.50"},
        {"@_tm_jednostka", "m"},
        {"@_tm_wezel", " W1"},
        {"@_tm_name", "Kolano", 0, 1},
        {"@_tm_nazwa", "", 0, 2},
        {"@_tm_nazwa", "", 1, 0},
        {"@_tm_anazwa", "Studnia"},
        {"@_tm_awezel", "W1;W2;W3"},
        {"@_tm_ajednostka", "szt."},
        {"@_tm_anazwa", "", 1},
        {"@_v2", "2.5", 0, 1, 0, 11111},
        {"@_v1", "1.5", 0, 1, 0, 11111},
        {"@_v2", "", 0, 1, 0, 0},
        {"@_v9", ""},
    });
    traport.cb_NetworkType.ItemIndex = 3;
    expect_filled_lines({{"@_tm_anazwa", "Zasuwa", 1}, {"@_tm_aname", "Hydrant", 0}});
}

TEST_F(FamilyTagsTest, Manholes)
{
    expect_filled_lines({
        {"@_ts_nazwa", "DN1200"},
        {"@_ts_lp", "2", 1},
        {"@_ts_srednica", "1", 1},
        {"@_ts_srednica_wlazu", "1.200"},
        {"@_ts_doplywy", "101.2345; 100.5000"},
        {"@_ts_doplywy|2", "101.23; 100.50"},
        {"@_ts_rzedna_dna", ""}, // not computed
        {"@_ts_rzedna_dna", "98.77", 1},
        {"@_ts_ilosc_nadbudow|0", "2"},
        {"@_ts_td_odleglosc", wypelnij_linie("@_td_odleglosc", "txt", 1, 1, 0, 0).toUtf8().constData()},
        {"@_ts_td_wezel", "S1"},
        // a manhole attached to no node has no node values
        {"@_ts_td_wezel", "", 1},
        {"@_ts_nazwa", "", 2},
        // a tank node has no manhole
        {"@_ts_nazwa", "", 0, 2, 0, 11111},
    });
    EXPECT_FALSE(wypelnij_linie("@_td_odleglosc", "txt", 1, 1, 0, 0).isEmpty());
}

// A tag of the open project that finds a node's manhole by the node's key names the
// manhole after the node and leaves the record found in the node, as the program's own
// lookups do; the tags of a drawing leave that to the drawing's result.
TEST_F(FamilyTagsTest, AManholeFoundByItsNodesKeyIsNamedInTheOpenProject)
{
    odcinki[1].idp = 3;
    wezel &s1 = odcinki[1].wezly[1];
    s1.id = 7;
    s1.obiekt = QStringLiteral("sump");
    s1.obiekt_idx = -7;
    biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla = QStringLiteral("S0");
    biezacy_projekt.studzienki[1].inlets = inlet_key(3, 7) + QChar(inlet_separator);
    EXPECT_EQ(wypelnij_linie("@_ts_lp", "txt", 1, 1, 0, node_object_context), "2");
    EXPECT_EQ(biezacy_projekt.studzienki[1].dane_dodatkowe.nazwa_wezla, "S1");
    EXPECT_EQ(s1.obiekt_idx, 1);
}

class CostTagsTest : public FamilyTagsTest {
protected:
    CostTagsTest()
    {
        koszt_material r;
        r.mat.nazwa = QStringLiteral("Robotnicy");
        r.mat.indeks = 999;
        r.mat.jednostka = 20;
        r.mat.ilosc = 2.5;
        r.cena = 1000;
        koszt_material m = r;
        m.mat.nazwa = QStringLiteral("Piasek");
        m.rodzaj = QChar('m');
        m.naklad = 0.25;
        m.cena = 4000;
        kosztorysy &k = kosztorysy_projektu;
        k.wsp_m = 1.1;
        k.zestawienie_r = {r};
        k.zestawienie_m = {m};
        k.stawki.n_vat = 23;
        k.stawki.n_kpR = 65.5;
        k.wartosc_wszystkich.netto = 2222;
        k.lista_katalogow = QStringLiteral("KNR 2-01");

        koszt_pozycja p;
        p.opis = QStringLiteral("Wykop");
        p.kat_nazwa = QStringLiteral("KNR");
        p.ilosc = 4;
        p.kat_jedn = 20;
        p.pomM = 250;
        p.materialy = {m};
        p.wartosc.razem_r = 1000.4L;
        p.wartosc.razem_m = 200.1L;
        p.wartosc.dodatek_m = 12.5L;
        koszt_pozycja zero = p;
        zero.ilosc = 0;
        zero.pomM = 0;
        koszt_element e;
        e.opis = QStringLiteral("Roboty ziemne");
        e.pozycje = {p, zero};
        kosztorys calc;
        calc.wartosc.brutto = 123456;
        calc.elementy = {e};
        calc.dane.inwestor = QStringLiteral("Inwestor kosztorysu");
        biezacy_projekt.dane_proj.inwestor = QStringLiteral("Inwestor projektu");
        k.otwarte_kosztorysy = {calc, calc};
        k.otwarte_kosztorysy[1].dane.inwestor = QStringLiteral("Drugi");
        biblioteka_knr = {p};
    }
};

TEST_F(CostTagsTest, SummariesEstimatesAndParticulars)
{
    expect_filled_lines({
        {"@_rms_material_description_r", "Robotnicy"},
        {"@_rms_material_no_m", "1"},
        {"@_rms_material_quantity_r", "2.5000"},
        {"@_rms_material_netto_m", "44.00"},
        // the value is the price shown times the quantity
        {"@_rms_material_w_netto_m", "110.00"},
        {"@_rms_material_w_netto_r", "25.00"},
        {"@_rms_material_netto_s", ""},
        {"@_rms_material_netto_r", "", 1},
        {"@_ko_calc_w_brutto", "1234.56"},
        {"@_ko_w_netto#", "dwadzieścia dwa złote dwadzieścia dwa grosze"},
        {"@_ko_catalogs", "KNR 2-01"},
        {"@_ko_n_vat", "23"},
        {"@_ko_n_kpr", "65.50"},
        {"@_ko_element_description", "Roboty ziemne"},
        {"@_ko_element_description", "", 0, 1},
        {"@_ko_position_description", "Wykop"},
        {"@_ko_position_unit3", "020"},
        {"@_ko_position_w_netto_1", "12.00"},
        {"@_ko_position_w_netto_1", "0.00", 0, 0, 1},
        {"@_ko_material_description", "Piasek"},
        {"@_ko_material_limit", "1.0000"},
        {"@_ko_material_description", "", 0, 0, 0, 1},
        {"@_ko_add_m_quantity", "2.50"},
        {"@_ko_add_m_unit", "%"},
        {"@_ko_add_m_netto", "0.125"},
        {"@_ko_add_m_unit", "", 0, 0, 1},
        {"@_ko_plants_quantity", "2"},
        {"[@_ko_position_catalog_name] @_ko_position_description", "[KNR] Wykop", 65535},
        {"@_k_investor", "Inwestor kosztorysu"},
        {"@_k_investor", "Drugi", 1},
        {"@_k_investor'", "Inwestor projektu"},
    });
    tskojarzone.pos_no_ = 0;
    expect_filled_lines({{"@_ko_position_no_all @_ko_position_no_all", "1 2"}, {"@_ko_position_no_all", "3"}});
    kosztorysy_projektu.tylko_aktywny = true;
    biezacy_kosztorys = 1;
    expect_filled_lines({{"@_k_investor'", "Drugi"}, {"@_ko_plants_quantity", "1"}});
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    expect_filled_lines({{"@_ko_catalogs", ""}, {"@_k_investor", ""}, {"@_ko_position_description", "Wykop", 65535}});
}

// A position without a price is marked and the estimate's positions without one are
// counted in its summary line, in the right Polish form; a priced position, one of no
// quantity included, has no mark, and an estimate whose positions all have a price no line.
TEST_F(CostTagsTest, PositionsWithoutAPriceAreMarkedAndCounted)
{
    kosztorys &calc = kosztorysy_projektu.otwarte_kosztorysy[1];
    koszt_pozycja unpriced;
    unpriced.opis = QStringLiteral("Rura PVC 200");
    unpriced.ilosc = 572;
    calc.elementy[0].pozycje.push_back(unpriced);
    expect_filled_lines({
        {"@_ko_position_unpriced", "", 1, 0, 0},
        {"@_ko_position_unpriced", "", 1, 0, 1},
        {"@_ko_position_unpriced", "bez ceny", 1, 0, 2},
        {"@_ko_position_unpriced", "", 65535, 0, 0},
        {"@_ko_calc_unpriced", "", 0},
        {"@_ko_calc_unpriced", "1 pozycja bez ceny", 1},
    });
    // A fixed net value is a price.
    calc.elementy[0].pozycje[2].wartosc.wart_netto = 100;
    expect_filled_lines({{"@_ko_position_unpriced", "", 1, 0, 2}, {"@_ko_calc_unpriced", "", 1}});

    const struct {
        int n;
        const char *text;
    } counts[] = {{2, "2 pozycje bez ceny"}, {4, "4 pozycje bez ceny"}, {5, "5 pozycji bez ceny"},
                  {12, "12 pozycji bez ceny"}, {22, "22 pozycje bez ceny"}, {111, "111 pozycji bez ceny"}};
    for (const auto &c : counts)
        EXPECT_EQ(tekst_pozycji_bez_ceny(c.n), QString::fromUtf8(c.text));
}

} // namespace
