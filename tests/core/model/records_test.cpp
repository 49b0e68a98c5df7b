/*
 * Pins down the fixed values that the project's records and network tables start from or return
 * to: table entries by network letter, the contents of fresh records, what blank_entry clears and
 * keeps, and the state after reset_project_state. Most tests work on local records; the last one
 * writes to the program's shared state and relies on the reset it checks to put that back.
 */
#include "core/model/project_state.h"
#include "core/records/dane_pod_profil.h"
#include "core/records/granica_opis.h"
#include "core/records/kolizja.h"
#include "core/records/linia_def.h"
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"
#include "core/records/network_types.h"
#include "core/records/oslonowa.h"
#include "core/records/przekroj.h"
#include "core/records/rule_def.h"
#include "core/records/rzedne_npm.h"
#include "core/records/sentinels.h"
#include "core/records/teren_opis.h"

#include <gtest/gtest.h>

namespace {

// The letter is first turned into an index, and that index then reads the tables, so the test also
// ties the order of the tables to the order of the letters. For u'd' the index is 2, which must
// give colour 84 and flag 1.
TEST(NetworkTypes, LetterIndexColourAndFlag)
{
    struct Case {
        char16_t letter;
        int index;
        int colour;
        int flag;
    };
    const Case cases[] = {
        {u'w', 0, 5, 0},   {u'k', 1, 34, 1}, {u'd', 2, 84, 1}, {u'g', 3, 2, 0},
        {u'c', 4, 200, 0}, {u'm', 5, 112, 1}, {u'i', 6, 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(QChar(c.letter)).toStdString());
        // An assertion that ends the test, because the next lines use the index as a subscript; a
        // wrong one could read outside the tables.
        ASSERT_EQ(network_index(QChar(c.letter)), c.index);
        EXPECT_EQ(kolory_sieci[c.index], c.colour);
        EXPECT_EQ(kierunek_sumowania_sieci[c.index], c.flag);
    }
    // Letters outside the list (the DXF import's "x", upper case, the null character).
    for (char16_t other : {u'x', u'0', u'W', u'\0'})
        EXPECT_EQ(network_index(QChar(other)), unknown_network);
    EXPECT_EQ(network_default_captions[2], QStringLiteral("kanalizacja"));
    // A fresh profile has a letter from the list above, with index 6, so looking up its network
    // does not give unknown_network.
    EXPECT_EQ(odcinek{}.networktype, QChar(u'i'));
}

// The sentinels that computations test for must be what a fresh record holds.
TEST(Records, FreshRecordsHoldTheirSentinels)
{
    const wezel w;
    EXPECT_EQ(w.tidx, -1);
    EXPECT_EQ(w.obiekt_idx, -1);
    EXPECT_EQ(w.typosz_idx, -1);
    EXPECT_EQ(w.typosz_idx2, -1);
    const odcinek o;
    EXPECT_EQ(o.main_typosz_id, -1);
    EXPECT_EQ(o.wezel_schematu, -1);
    EXPECT_EQ(o.rysuj, 1);
    EXPECT_EQ(o.pl2r_wart, 1);
    EXPECT_EQ(o.stala, 2);
    EXPECT_EQ(projekt{}.glowny_profil, -1);
    const mat_studzienka s;
    // The number is whole and held exactly by a double, so code can test for it with a plain ==.
    // The same goes for -111 and 10000 below.
    EXPECT_EQ(s.rzedna_dna, 5000000.0);
    // The character '0', not the null character that a default QChar holds.
    EXPECT_EQ(s.kind, QChar(u'0'));
    EXPECT_EQ(s.diameter, 200);
    EXPECT_EQ(mat_osadnik{}.distance_to_next, 500);
    EXPECT_EQ(mat_adds{}.kolor, 0x00FFFFFFu);
    EXPECT_EQ(przekroj{}.woda, -111.0);
    EXPECT_EQ(kolizja{}.h_netto, 10000.0);
    const dane_pod_profil band;
    EXPECT_EQ(band.klucz, QStringLiteral("user"));
    EXPECT_EQ(band.precyzja, 2);
    EXPECT_EQ(band.flaga1, 1);
    EXPECT_EQ(band.flaga2, 1);
    EXPECT_EQ(band.flaga3, 0);
    EXPECT_EQ(band.wysokosc, 100);
    EXPECT_EQ(rodzaje_kreskowania[1], QStringLiteral("grunt"));
}

TEST(Records, BlankCrossingResetsEntriesAndKeepsTheRest)
{
    // Each field checked below is first given a value; those expected to be reset get one unlike
    // their blank value, so a field that blank_entry forgot would show.
    kolizja k;
    k.medium = "gaz";
    k.opis = "@d";
    k.nazwa_wezla = "S1";
    k.wezel_id = 4;
    k.kolizja_id = 9;
    k.pol_odcinek_id = 2;
    k.pol_wezel_id = 3;
    k.rzedna = 101.5;
    k.srednica = 200;
    k.srednica2 = 300;
    k.odleglosc = 12;
    k.pikieta_wezla = 40;
    k.h_netto = 0.8;
    k.kat = 45;
    k.projektowana = 1;
    k.automat = 1;
    k.priorytet_zaglebienia = 1;

    const kolizja b = blank_entry(k);
    EXPECT_TRUE(b.medium.isEmpty());
    EXPECT_TRUE(b.opis.isEmpty());
    EXPECT_EQ(b.wezel_id, 0);
    EXPECT_EQ(b.pol_odcinek_id, 0);
    EXPECT_EQ(b.pol_wezel_id, 0);
    EXPECT_EQ(b.rzedna, 0.0);
    EXPECT_EQ(b.srednica2, 0.0);
    EXPECT_EQ(b.odleglosc, 0.0);
    // Blank does not mean zero for every field: the angle goes back to 90.
    EXPECT_EQ(b.kat, 90.0);
    EXPECT_EQ(b.automat, 0);
    EXPECT_EQ(b.priorytet_zaglebienia, 0);
    // unchanged fields
    EXPECT_EQ(b.nazwa_wezla, QStringLiteral("S1"));
    EXPECT_EQ(b.kolizja_id, 9);
    EXPECT_EQ(b.pikieta_wezla, 40.0);
    // A fresh kolizja holds 10000 here, so finding 0.8 shows that blank_entry keeps the field and
    // does not simply return a new record.
    EXPECT_EQ(b.h_netto, 0.8);
    EXPECT_EQ(b.projektowana, 1);
}

TEST(Records, BlankAnnotations)
{
    granica_opis g;
    g.opis_lewy = "dz. 12";
    g.granica_id = 5;
    g.kat = 30;
    g.automat = 1;
    g.pikieta_wezla = 7;
    const granica_opis bg = blank_entry(g);
    EXPECT_TRUE(bg.opis_lewy.isEmpty());
    // Unlike kolizja_id in the test above, which is kept, this id is cleared along with the
    // entries.
    EXPECT_EQ(bg.granica_id, 0);
    EXPECT_EQ(bg.kat, 90.0);
    EXPECT_EQ(bg.automat, 0);
    EXPECT_EQ(bg.pikieta_wezla, 7.0);

    rzedne_npm r;
    r.rzedna1 = 100;
    r.linia = rzedne_npm::design_terrain;
    r.opis = "A";
    const rzedne_npm br = blank_entry(r);
    EXPECT_EQ(br.linia, 111);
    EXPECT_EQ(br.rzedna1, 0.0);
    EXPECT_TRUE(br.opis.isEmpty());

    przekroj p;
    p.nazwa = "A-A";
    p.geo1 = "piasek";
    p.woda = 1.2;
    p.wezel_id = 3;
    const przekroj bp = blank_entry(p);
    EXPECT_TRUE(bp.nazwa.isEmpty());
    // The blank value is the same -111 that a fresh przekroj holds, so code that tests for it
    // treats both alike.
    EXPECT_EQ(bp.woda, -111.0);
    EXPECT_EQ(bp.wezel_id, 0);
    EXPECT_EQ(bp.geo1, QStringLiteral("piasek"));

    oslonowa o;
    o.material = "stal";
    o.dlugosc = -3;
    EXPECT_TRUE(blank_entry(o).material.isEmpty());
    EXPECT_EQ(blank_entry(o).dlugosc, 0.0);
    teren_opis t;
    t.kreskowanie = "grunt";
    EXPECT_TRUE(blank_entry(t).kreskowanie.isEmpty());
}

TEST(ProjectState, ResetGivesAFreshProgram)
{
    // Everything checked after the reset is moved away from its fresh value where the test sets it
    // here, including the single nodes kept outside the project, so the reset cannot pass by doing
    // nothing.
    odcinki.resize(3);
    odcinki[0].nazwa = "A";
    odcinki[0].idp = 7;
    odcinki[0].wezly.resize(4);
    odcinki[0].networktype = u'k';
    biezacy_projekt.glowny_profil = 2;
    biezacy_projekt.typoszeregi.resize(2);
    biezacy_projekt.dane_proj.inwestor = "Gmina";
    aktywny_profil = 2;
    schowek_wezla.wez = "S1";
    poprzedni_wezel.dno = {100, 99};
    zmiany_niezapisane = 1;

    reset_project_state();

    // Ends the test if the count is wrong, since the lines below read odcinki[0]. A reset project
    // is not empty: it has one profile, without nodes.
    ASSERT_EQ(odcinki.size(), 1u);
    EXPECT_EQ(odcinki[0].nazwa, QStringLiteral("profil1"));
    EXPECT_EQ(odcinki[0].idp, 1);
    EXPECT_EQ(odcinki[0].przed_importem, 1);
    EXPECT_EQ(odcinki[0].networktype, QChar(u'i'));
    EXPECT_TRUE(odcinki[0].wezly.empty());
    EXPECT_EQ(biezacy_projekt.glowny_profil, -1);
    EXPECT_TRUE(biezacy_projekt.typoszeregi.empty());
    EXPECT_TRUE(biezacy_projekt.dane_proj.inwestor.isEmpty());
    // Has to go back along with the profiles: index 2 would lie past the end of a project with one
    // profile.
    EXPECT_EQ(aktywny_profil, 0);
    EXPECT_TRUE(schowek_wezla.wez.isEmpty());
    EXPECT_EQ(poprzedni_wezel.dno, dwie_wart{});
    EXPECT_EQ(zmiany_niezapisane, 0);
}

} // namespace
