/*
 * Checks the rules behind the annotation tables on plain records, without an editor: when an entry
 * is blank, which places lie on the profile, how a cell text is committed, and what is copied,
 * shown or purged. Commits report stored, refused or unchanged, and only the first alters the
 * record. Places are worked out from the node's cached chainage plus the distance, so tests fill
 * that chainage by hand. Options such as the empty-value marker and the decimal separator are
 * globals and are set before the calls that read them.
 */
#include "placed_entries_support.h"

#include "annotations/annotation_places.h"
#include "annotations/table_entries.h"
#include "core/columns/column_model.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "platform/locale.h"

using TableEntriesTest = PlacedEntriesTest;

// The profile runs from chainage 100 (node S1) to 200 (node S3).
TEST_F(TableEntriesTest, TubeBeyondProfileFollowsItsLowerAndUpperEnd)
{
    // The tube spans from 100 + distance to that plus the length, in either direction. 103 to 98
    // and 195 to 205 leave the profile; 105 to 100 and 190 to 200 only touch its ends, which count
    // as inside.
    struct Case {
        const char *what;
        double odleglosc;
        double dlugosc;
        bool beyond;
    } cases[] = {
        {"laid back over the first node", 3.0, -5.0, true},
        {"starting exactly at the first node", 0.0, 10.0, false},
        {"ending exactly at the last node", 90.0, 10.0, false},
        {"laid back to the first node exactly", 5.0, -5.0, false},
        {"passing the last node", 95.0, 10.0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        oslonowa r;
        r.wezel_id = 1;
        r.pikieta_wezla = 100.0;
        r.odleglosc = c.odleglosc;
        r.dlugosc = c.dlugosc;
        ustaw_poza_profilem(0, r);
        EXPECT_EQ(r.poza_profilem, c.beyond);
    }
}

TEST_F(TableEntriesTest, TubeWithoutNodeKeepsItsBeyondProfileFlag)
{
    oslonowa r;
    // Set to true first, since a call that cleared the flag would go unseen with false. Without a
    // node there is no place to judge, so the stored flag stands.
    r.poza_profilem = true;
    r.odleglosc = 50.0;
    ustaw_poza_profilem(0, r);
    EXPECT_TRUE(r.poza_profilem);
}

TEST_F(TableEntriesTest, BlankTestsIgnoreTheNode)
{
    oslonowa tube;
    tube.wezel_id = 2;
    EXPECT_TRUE(oslonowa_pusta(tube));
    tube.typ = "stal";
    EXPECT_FALSE(oslonowa_pusta(tube));

    teren_opis desc;
    desc.wezel_id = 2;
    EXPECT_TRUE(opis_terenu_pusty(desc));
    // Choosing no hatching is still a choice: it stores a word, and that makes the entry
    // non-blank.
    desc.kreskowanie = hatching_of_item(0); // "nie kreskuj" stores "brak"
    EXPECT_EQ(desc.kreskowanie, "brak");
    EXPECT_FALSE(opis_terenu_pusty(desc));

    granica_opis boundary;
    boundary.wezel_id = 3;
    boundary.kat = 45.0;
    EXPECT_TRUE(granica_pusta(boundary));
    boundary.odleglosc = 0.5;
    EXPECT_FALSE(granica_pusta(boundary));
}

TEST_F(TableEntriesTest, OrdinateIsBlankOnlyAtTheEmptyValueMarker)
{
    rzedne_npm r;
    EXPECT_TRUE(rzedna_pusta(r));
    // The marker is an option, and the ordinates are compared with it: 0/0 is blank under 0, 5/5
    // under 5.
    opcja_zero = 5;
    EXPECT_FALSE(rzedna_pusta(r)) << "0/0 is a value when the empty marker is 5";
    r.rzedna1 = r.rzedna2 = 5.0;
    EXPECT_TRUE(rzedna_pusta(r));
}

// A cross section used to be purged whenever its name was empty and its distance 0, even
// when the user had given it soil layers or a groundwater depth: those were lost at the
// next refresh or drawing.
TEST_F(TableEntriesTest, CrossSectionWithLayersOrWaterIsNotBlank)
{
    przekroj r = blank_entry(przekroj{});
    r.wezel_id = 1;
    EXPECT_TRUE(przekroj_pusty(r));

    przekroj layered = r;
    layered.geo1 = QStringLiteral("piasek\x1E");
    layered.warstwy_1 = {"piasek"};
    EXPECT_FALSE(przekroj_pusty(layered));

    przekroj water = r;
    water.woda = 1.5;
    EXPECT_FALSE(przekroj_pusty(water));

    przekroj named = r;
    named.nazwa = "A-A";
    EXPECT_FALSE(przekroj_pusty(named));
}

// The terrain descriptions and plot boundaries used to test the place with the pipe
// invert query, which has no answer inside a segment with a tight vertical bend, so a
// place on the profile was refused there.
TEST_F(TableEntriesTest, DistanceCheckTakesEveryPlaceOnTheProfileInsideBendsToo)
{
    node(0).rad = 10.0; // a bend radius at most half the 50 m segment
    przelicz(0, false, GridSlot::all());
    // Makes sure the bend took effect after the recomputation; without it the cases below would
    // pass for the wrong reason. 125 is the middle of the segment, the place of the 25.0 case.
    ASSERT_EQ(rzedna_dna(125.0, 0, odcinki, znak_spadku).x, no_ordinate) << "the invert query gives no answer in this segment";

    struct Case {
        double v;
        bool accepted;
    } cases[] = {{0.0, true}, {25.0, true}, {99.99, true}, {100.0, false}, {120.0, false}, {-0.01, false}};
    // The range takes the start and leaves out the end: 100 + 0 and 199.99 pass, 200 and 99.99 do
    // not. A tube, by contrast, may end at 200.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.v);
        ui->fake.messages.clear();
        EXPECT_EQ(przyjmij_odleglosc(0, 100.0, c.v), c.accepted);
        EXPECT_EQ(ui->fake.texts("notice").size(), c.accepted ? 0 : 1);
    }
}

TEST_F(TableEntriesTest, RefusedDistanceKeepsTheStoredOne)
{
    teren_opis desc;
    desc.wezel_id = 1;
    desc.pikieta_wezla = 100.0;
    desc.odleglosc = 7.0;
    EXPECT_EQ(zapisz_komorke(0, desc, terrain_columns::odleglosc, "150.00"), CellCommit::refused);
    EXPECT_EQ(desc.odleglosc, 7.0);
    EXPECT_EQ(ui->fake.texts("notice"), QStringList{QString::fromUtf8("Opis nie może dotyczyć obszaru poza profilem.")});
    EXPECT_EQ(zapisz_komorke(0, desc, terrain_columns::odleglosc, "12.35"), CellCommit::stored);
    EXPECT_EQ(desc.odleglosc, 12.35);

    granica_opis b;
    // No node id is given: the cached chainage is enough to judge the place, and 100 + 100 = 200
    // is already refused.
    b.pikieta_wezla = 100.0;
    b.odleglosc = 3.0;
    EXPECT_EQ(zapisz_komorke(0, b, boundary_columns::odleglosc, "100.00"), CellCommit::refused);
    EXPECT_EQ(b.odleglosc, 3.0);
    EXPECT_EQ(zapisz_komorke(0, b, boundary_columns::kat, "-400"), CellCommit::stored) << "any angle";
    EXPECT_EQ(b.kat, -400.0);
}

TEST_F(TableEntriesTest, EmptyNumberCellChangesNothingAndTextCellClears)
{
    oslonowa r;
    r.srednica = 160.0;
    r.material = "PE";
    // The text goes through zaokr first. "abc" holds no number and leaves the 160, while "-12,5"
    // is stored, a negative length being allowed.
    EXPECT_EQ(zapisz_komorke(r, tube_columns::srednica, zaokr("abc", opcja_zaokrag)), CellCommit::unchanged);
    EXPECT_EQ(r.srednica, 160.0);
    EXPECT_EQ(zapisz_komorke(r, tube_columns::dlugosc, zaokr("-12,5", opcja_zaokrag)), CellCommit::stored);
    EXPECT_EQ(r.dlugosc, -12.5);
    EXPECT_EQ(zapisz_komorke(r, tube_columns::material, ""), CellCommit::stored);
    EXPECT_TRUE(r.material.isEmpty());
    EXPECT_EQ(zapisz_komorke(r, tube_columns::node, "S1"), CellCommit::unchanged) << "the node comes from the list";
}

// The project file keeps no "¤" inside a field, so a text cell keeps none either: a tube
// whose only text was "¤" is blank now, as its saving and opening would make it, and goes
// with the editor's purge instead of on the next opening.
TEST_F(TableEntriesTest, TextCellKeepsNoFieldSeparator)
{
    const QString sep(QChar(0x00A4));
    oslonowa r;
    EXPECT_EQ(zapisz_komorke(r, tube_columns::opis, sep), CellCommit::stored);
    EXPECT_TRUE(r.opis.isEmpty());
    EXPECT_TRUE(oslonowa_pusta(r));
    EXPECT_EQ(zapisz_komorke(r, tube_columns::material, "P" + sep + "E" + sep), CellCommit::stored);
    EXPECT_EQ(r.material, "PE");
    EXPECT_EQ(zapisz_komorke(r, tube_columns::typ, sep + sep), CellCommit::stored);
    EXPECT_TRUE(r.typ.isEmpty());

    teren_opis desc;
    EXPECT_EQ(zapisz_komorke(0, desc, terrain_columns::opis, "droga" + sep), CellCommit::stored);
    EXPECT_EQ(desc.opis, "droga");
}

TEST_F(TableEntriesTest, AltCopyTakesTheFieldAndTheCachedChainageWithTheDistance)
{
    rzedne_npm from;
    from.odleglosc = 4.0;
    from.pikieta_wezla = 150.0;
    from.linia = rzedne_npm::design_terrain;
    rzedne_npm to;
    // A distance means nothing without the chainage it is measured from, so 4 travels together
    // with 150; the line is a column of its own and stays unset.
    kopiuj_kolumne(from, to, ordinate_columns::odleglosc);
    EXPECT_EQ(to.odleglosc, 4.0);
    EXPECT_EQ(to.pikieta_wezla, 150.0);
    EXPECT_EQ(to.linia, rzedne_npm::no_line);
    kopiuj_kolumne(from, to, ordinate_columns::linia);
    EXPECT_EQ(to.linia, rzedne_npm::design_terrain);

    granica_opis a, b;
    a.kat = 30.0;
    kopiuj_kolumne(a, b, boundary_columns::kat);
    // 90 is the angle of a fresh entry, so the 30 did not come across.
    EXPECT_EQ(b.kat, 90.0) << "the angle column copies nothing";
}

TEST_F(TableEntriesTest, OrdinatePairCommitAndLineItems)
{
    platform::set_decimal_separator(',');
    rzedne_npm r;
    EXPECT_TRUE(zapisz_pare(r, "120,5"));
    EXPECT_EQ(r.rzedna1, 120.5);
    EXPECT_EQ(r.rzedna2, 120.5);
    EXPECT_EQ(ordinate_cell(r), "120,50");
    EXPECT_TRUE(zapisz_pare(r, "120,5/121"));
    EXPECT_EQ(r.rzedna2, 121.0);
    EXPECT_EQ(ordinate_cell(r), "120,50/121,00");
    // A half pair is refused before anything is written: with "120/" the first ordinate would
    // otherwise become 120.
    for (const char *bad : {"120/", "12m", "/3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(zapisz_pare(r, bad));
        EXPECT_EQ(r.rzedna1, 120.5);
    }

    EXPECT_EQ(line_of_item(1), rzedne_npm::design_terrain);
    EXPECT_EQ(line_of_item(4), rzedne_npm::no_line);
    // The list and the cell take the label from the column names, so a renamed column shows in
    // both.
    nazwy_kolumn[ColumnCode::terp] = "Projekt";
    EXPECT_EQ(line_items().at(1), "Projekt");
    r.linia = rzedne_npm::design_terrain;
    EXPECT_EQ(line_cell(r), "Projekt");
    r.linia = rzedne_npm::no_line;
    EXPECT_TRUE(line_cell(r).isEmpty());
}

TEST_F(TableEntriesTest, OrdinatePairKeyFilter)
{
    platform::set_decimal_separator(',');
    bool second = false;
    // The filter gets the key and the text before it, and returns the key to insert or 0 to drop
    // it. A point is turned into the set separator.
    EXPECT_EQ(filtr_pary(QChar(u'.'), "120", second), QChar(u','));
    EXPECT_EQ(filtr_pary(QChar(u'x'), "120", second), QChar(0));
    EXPECT_EQ(filtr_pary(QChar(u','), "120,5", second), QChar(0)) << "one separator per value";
    EXPECT_EQ(filtr_pary(QChar(u'/'), "120,5", second), QChar(u'/'));
    // Once there is a slash, separators are counted after it only, so each value may have its own.
    EXPECT_EQ(filtr_pary(QChar(u','), "120,5/121", second), QChar(u',')) << "the second value's separator";
    EXPECT_EQ(filtr_pary(QChar(u','), "120,5/121,", second), QChar(0));
    EXPECT_EQ(filtr_pary(QChar(u'/'), "120,5/121", second), QChar(0)) << "a second slash";
}

TEST_F(TableEntriesTest, TerrainLabelsAndItems)
{
    platform::set_decimal_separator(',');
    teren_opis r;
    r.dlugosc = 12.5;
    r.skrot = "dr";
    // Only the first @l is replaced and the second stays as typed; whole numbers lose their
    // decimals, as the -3 below.
    EXPECT_EQ(uzupelnij_opis("@l m @s @l", r), "12,5 m dr @l");
    r.dlugosc = -3.0;
    EXPECT_EQ(uzupelnij_opis("@l", r), "-3");

    // The split is at the first bar; later bars belong to the abbreviation.
    const LabelItem both = split_label_item("droga asfaltowa|DA|x");
    EXPECT_EQ(both.text, "droga asfaltowa");
    EXPECT_TRUE(both.has_abbreviation);
    EXPECT_EQ(both.abbreviation, "DA|x");
    EXPECT_FALSE(split_label_item("trawnik").has_abbreviation);

    EXPECT_EQ(hatching_cell(r), "nie kreskuj");
    r.kreskowanie = hatching_of_item(1);
    EXPECT_EQ(hatching_cell(r), "grunt rodzimy");
}

TEST_F(TableEntriesTest, DrawingPurgesBlankTubesSectionsAndOrdinatesOnly)
{
    odcinek &o = odcinki[0];
    oslonowa kept_tube;
    kept_tube.srednica = 160;
    // Blank tubes stand on both sides of the kept one, so removal has to work before and after it.
    o.oslonowe = {oslonowa{}, kept_tube, oslonowa{}};
    przekroj water = blank_entry(przekroj{});
    water.woda = 2.0;
    o.przekroje = {blank_entry(przekroj{}), water};
    o.rzedne = {rzedne_npm{}};
    o.granice = {granica_opis{}};
    o.opisy_terenu = {teren_opis{}};
    usun_puste_przed_rysunkiem(0);
    ASSERT_EQ(o.oslonowe.size(), 1u);
    EXPECT_EQ(o.oslonowe[0].srednica, 160.0);
    ASSERT_EQ(o.przekroje.size(), 1u);
    EXPECT_EQ(o.przekroje[0].woda, 2.0);
    EXPECT_TRUE(o.rzedne.empty());
    EXPECT_EQ(o.granice.size(), 1u) << "boundaries are purged only by their editor";
    EXPECT_EQ(o.opisy_terenu.size(), 1u);
    // Index 7 is past the only profile, so the call has to return without reaching into the list.
    usun_puste_przed_rysunkiem(7); // no such profile
}
