#include "files/project/project_file_test_support.h"

#include <gtest/gtest.h>

namespace {

void expect_pair(const dwie_wart &e, const dwie_wart &a, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(e.s1, a.s1);
    EXPECT_EQ(e.s2, a.s2);
}

void expect_same_node(const wezel &e, const wezel &a)
{
    EXPECT_EQ(e.id, a.id);
    expect_pair(e.ter, a.ter, "ter");
    expect_pair(e.dno, a.dno, "dno");
    expect_pair(e.zag, a.zag, "zag");
    expect_pair(e.fi, a.fi, "fi");
    expect_pair(e.lin, a.lin, "lin");
    expect_pair(e.lin2, a.lin2, "lin2");
    expect_pair(e.szer, a.szer, "szer");
    expect_pair(e.terp, a.terp, "terp");
    for (auto field : {&wezel::dlug, &wezel::spad, &wezel::odl, &wezel::flow, &wezel::sflow, &wezel::kat, &wezel::wsplx,
                       &wezel::wsply, &wezel::rad, &wezel::rad_h})
        EXPECT_EQ(e.*field, a.*field);
    for (auto field : {&wezel::mat, &wezel::obiekt, &wezel::kom, &wezel::wez, &wezel::var, &wezel::var2})
        EXPECT_EQ(e.*field, a.*field);
    EXPECT_EQ(e.scale, a.scale);
    EXPECT_EQ(e.tidx, a.tidx);
}

void expect_same_crossing(const kolizja &e, const kolizja &a)
{
    EXPECT_EQ(e.wezel_id, a.wezel_id);
    EXPECT_EQ(e.medium, a.medium);
    EXPECT_EQ(e.opis, a.opis);
    for (auto field : {&kolizja::odleglosc, &kolizja::rzedna, &kolizja::srednica, &kolizja::pikieta_wezla,
                       &kolizja::srednica2, &kolizja::pol_odleglosc, &kolizja::wysokosc, &kolizja::kat})
        EXPECT_EQ(e.*field, a.*field);
    EXPECT_EQ(e.projektowana, a.projektowana);
    EXPECT_EQ(e.do_usuniecia, a.do_usuniecia);
    EXPECT_EQ(e.automat, a.automat);
    EXPECT_EQ(e.pol_odcinek_id, a.pol_odcinek_id);
    EXPECT_EQ(e.pol_wezel_id, a.pol_wezel_id);
}

void expect_same_annotations(const odcinek &e, const odcinek &a)
{
    ASSERT_EQ(e.kolizje.size(), a.kolizje.size());
    for (size_t i = 0; i < e.kolizje.size(); ++i)
        expect_same_crossing(e.kolizje[i], a.kolizje[i]);
    ASSERT_EQ(e.oslonowe.size(), a.oslonowe.size());
    for (size_t i = 0; i < e.oslonowe.size(); ++i) {
        const oslonowa &x = e.oslonowe[i], &y = a.oslonowe[i];
        EXPECT_EQ(std::tie(x.material, x.opis, x.typ, x.wezel_id, x.dlugosc, x.srednica, x.pikieta_wezla, x.odleglosc),
                  std::tie(y.material, y.opis, y.typ, y.wezel_id, y.dlugosc, y.srednica, y.pikieta_wezla, y.odleglosc));
    }
    ASSERT_EQ(e.przekroje.size(), a.przekroje.size());
    for (size_t i = 0; i < e.przekroje.size(); ++i) {
        const przekroj &x = e.przekroje[i], &y = a.przekroje[i];
        EXPECT_EQ(std::tie(x.nazwa, x.geo1, x.geo2, x.geo3, x.wezel_id, x.pikieta_wezla, x.odleglosc, x.woda),
                  std::tie(y.nazwa, y.geo1, y.geo2, y.geo3, y.wezel_id, y.pikieta_wezla, y.odleglosc, y.woda));
    }
    ASSERT_EQ(e.opisy_terenu.size(), a.opisy_terenu.size());
    for (size_t i = 0; i < e.opisy_terenu.size(); ++i) {
        const teren_opis &x = e.opisy_terenu[i], &y = a.opisy_terenu[i];
        EXPECT_EQ(std::tie(x.skrot, x.opis, x.kreskowanie, x.wezel_id, x.dlugosc, x.pikieta_wezla, x.odleglosc),
                  std::tie(y.skrot, y.opis, y.kreskowanie, y.wezel_id, y.dlugosc, y.pikieta_wezla, y.odleglosc));
    }
    ASSERT_EQ(e.granice.size(), a.granice.size());
    for (size_t i = 0; i < e.granice.size(); ++i) {
        const granica_opis &x = e.granice[i], &y = a.granice[i];
        EXPECT_EQ(std::tie(x.opis_lewy, x.opis_prawy, x.wezel_id, x.pikieta_wezla, x.odleglosc, x.kat, x.automat),
                  std::tie(y.opis_lewy, y.opis_prawy, y.wezel_id, y.pikieta_wezla, y.odleglosc, y.kat, y.automat));
    }
    ASSERT_EQ(e.rzedne.size(), a.rzedne.size());
    for (size_t i = 0; i < e.rzedne.size(); ++i) {
        const rzedne_npm &x = e.rzedne[i], &y = a.rzedne[i];
        EXPECT_EQ(std::tie(x.rzedna1, x.rzedna2, x.opis, x.linia, x.wezel_id, x.pikieta_wezla, x.odleglosc),
                  std::tie(y.rzedna1, y.rzedna2, y.opis, y.linia, y.wezel_id, y.pikieta_wezla, y.odleglosc));
    }
}

void expect_same_adds(const mat_adds &e, const mat_adds &a)
{
    EXPECT_EQ(std::tie(e.opis, e.producent, e.indeks_kat, e.material, e.data, e.nr, e.kolor),
              std::tie(a.opis, a.producent, a.indeks_kat, a.material, a.data, a.nr, a.kolor));
}

void expect_same_tank(const mat_osadnik &e, const mat_osadnik &a)
{
    EXPECT_EQ(e.dane_glowne.nazwa, a.dane_glowne.nazwa);
    expect_same_adds(e.dane_dodatkowe, a.dane_dodatkowe);
    EXPECT_EQ(std::tie(e.r_top_s1, e.r_top_s2, e.height_outlet_bottom, e.volume, e.length, e.width, e.height,
                       e.height_inlet_bottom, e.inlet_diameter, e.r_bottom, e.distance_to_next),
              std::tie(a.r_top_s1, a.r_top_s2, a.height_outlet_bottom, a.volume, a.length, a.width, a.height,
                       a.height_inlet_bottom, a.inlet_diameter, a.r_bottom, a.distance_to_next));
    EXPECT_EQ(std::tie(e.partition1_left, e.partition2_left, e.base1_width, e.base1_height, e.base1_distance_from_left,
                       e.base2_width, e.base2_distance_from_right, e.basement_width, e.basement_length,
                       e.basement_height, e.thickness, e.partition1_height, e.partition2_height),
              std::tie(a.partition1_left, a.partition2_left, a.base1_width, a.base1_height, a.base1_distance_from_left,
                       a.base2_width, a.base2_distance_from_right, a.basement_width, a.basement_length,
                       a.basement_height, a.thickness, a.partition1_height, a.partition2_height));
    EXPECT_EQ(e.file_next, a.file_next);
    for (size_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const mat_osadnik_wlaz &x = e.pokrywy[c], &y = a.pokrywy[c];
        EXPECT_EQ(std::tie(x.width, x.length, x.distance_from_left, x.extension_height, x.height, x.filter_diameter,
                           x.filter_top_to_pipe_bottom_distance, x.max_extension_count),
                  std::tie(y.width, y.length, y.distance_from_left, y.extension_height, y.height, y.filter_diameter,
                           y.filter_top_to_pipe_bottom_distance, y.max_extension_count));
    }
}

void expect_same_sump(const mat_studzienka &e, const mat_studzienka &a)
{
    EXPECT_EQ(e.dane_glowne.nazwa, a.dane_glowne.nazwa);
    expect_same_adds(e.dane_dodatkowe, a.dane_dodatkowe);
    EXPECT_EQ(e.dane_dodatkowe.nazwa_wezla, a.dane_dodatkowe.nazwa_wezla);
    EXPECT_EQ(std::tie(e.anchor2ground, e.without_bottom, e.drop, e.drop_inside, e.max_extension_count, e.height_all,
                       e.diameter, e.cover_diameter, e.cover_height, e.cone_height, e.thickness, e.bottom_thickness),
              std::tie(a.anchor2ground, a.without_bottom, a.drop, a.drop_inside, a.max_extension_count, a.height_all,
                       a.diameter, a.cover_diameter, a.cover_height, a.cone_height, a.thickness, a.bottom_thickness));
    EXPECT_EQ(std::tie(e.filter_diameter, e.filter_top_to_pipe_bottom_distance, e.drop_diameter, e.drop_corr_y,
                       e.height_bottom2inlet, e.cover_distance_from_border, e.extension_height, e.height_above_terrain,
                       e.korekta_wysokosci, e.height_ordinate),
              std::tie(a.filter_diameter, a.filter_top_to_pipe_bottom_distance, a.drop_diameter, a.drop_corr_y,
                       a.height_bottom2inlet, a.cover_distance_from_border, a.extension_height, a.height_above_terrain,
                       a.korekta_wysokosci, a.height_ordinate));
    EXPECT_EQ(std::tie(e.inlets, e.katy_wylotow, e.fittings, e.kind),
              std::tie(a.inlets, a.katy_wylotow, a.fittings, a.kind));
}

void expect_same_pipe_system(const mat_rura_typosz &e, const mat_rura_typosz &a)
{
    EXPECT_EQ(e.dane_glowne.nazwa, a.dane_glowne.nazwa);
    EXPECT_EQ(e.dane_glowne.indeks, a.dane_glowne.indeks);
    expect_same_adds(e.dane_dodatkowe, a.dane_dodatkowe);
    EXPECT_EQ(e.dane_dodatkowe.typ, a.dane_dodatkowe.typ);
    EXPECT_EQ(e.dane_dodatkowe.kolor_cad, a.dane_dodatkowe.kolor_cad);
    EXPECT_EQ(std::tie(e.grubosci, e.indeksy, e.dlugosci, e.srednice),
              std::tie(a.grubosci, a.indeksy, a.dlugosci, a.srednice));
    EXPECT_EQ(std::tie(e.klasa, e.sdr, e.sn, e.pn, e.chropowatosc, e.medium, e.mop),
              std::tie(a.klasa, a.sdr, a.sn, a.pn, a.chropowatosc, a.medium, a.mop));
}

} // namespace

void expect_same_profile(const odcinek &e, const odcinek &a)
{
    EXPECT_EQ(std::tie(e.nazwa, e.startX, e.startY, e.startAngle, e.pskalax, e.poziom_wart, e.poziom, e.pskala),
              std::tie(a.nazwa, a.startX, a.startY, a.startAngle, a.pskalax, a.poziom_wart, a.poziom, a.pskala));
    EXPECT_EQ(std::tie(e.rysuj, e.rownol, e.pl2r_wart, e.pl2r, e.przed_importem, e.zmieniony, e.stala,
                       e.stala_odleglosci, e.rzedna, e.domysl_typ_kresk, e.idp, e.main_typosz_id, e.networktype),
              std::tie(a.rysuj, a.rownol, a.pl2r_wart, a.pl2r, a.przed_importem, a.zmieniony, a.stala,
                       a.stala_odleglosci, a.rzedna, a.domysl_typ_kresk, a.idp, a.main_typosz_id, a.networktype));
    ASSERT_EQ(e.wezly.size(), a.wezly.size());
    for (size_t i = 0; i < e.wezly.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "node " << i);
        expect_same_node(e.wezly[i], a.wezly[i]);
    }
    expect_same_annotations(e, a);
    ASSERT_EQ(e.osadniki.size(), a.osadniki.size());
    for (size_t i = 0; i < e.osadniki.size(); ++i)
        expect_same_tank(e.osadniki[i], a.osadniki[i]);
}

void expect_same_project_record(const projekt &e, const projekt &a)
{
    ASSERT_EQ(e.studzienki.size(), a.studzienki.size());
    for (size_t i = 0; i < e.studzienki.size(); ++i)
        expect_same_sump(e.studzienki[i], a.studzienki[i]);
    ASSERT_EQ(e.typoszeregi.size(), a.typoszeregi.size());
    for (size_t i = 0; i < e.typoszeregi.size(); ++i)
        expect_same_pipe_system(e.typoszeregi[i], a.typoszeregi[i]);
    EXPECT_EQ(e.glowny_profil, a.glowny_profil);
    EXPECT_EQ(e.next_typosz_id, a.next_typosz_id);
    EXPECT_EQ(e.plik_ustawien, a.plik_ustawien);
    EXPECT_EQ(e.dane_proj.inwestor, a.dane_proj.inwestor);
    EXPECT_EQ(e.dane_proj.obiekt, a.dane_proj.obiekt);
    EXPECT_EQ(e.dane_proj.wlas3, a.dane_proj.wlas3);
    EXPECT_EQ(e.dane_proj.gmina, a.dane_proj.gmina);
}
