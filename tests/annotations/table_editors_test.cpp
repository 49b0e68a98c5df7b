/*
 * Drives the table editors without a window: a test opens an editor, points its grid at a cell,
 * commits a text or picks a list item, then compares the entry in the global profile with what the
 * cell shows. Grid row 2 stands for entry 0 and row 3 for entry 1. List picks act on the current
 * cell, so Row and Col must be set first, while a commit names its cell itself. Since the entries
 * live in the profile, tests also write them directly and open or refresh the editor afterwards.
 */
#include "placed_entries_support.h"

#include "annotations/table_editors.h"
#include "core/model/kept_lines.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "platform/locale.h"

// The editors on the profile of PlacedEntriesTest (nodes S1..S3 at chainages 100, 150,
// 200), opened as the main window opens them; cells are committed as the window commits
// them when the user ends an edit.
using TableEditorsTest = PlacedEntriesTest;

TEST_F(TableEditorsTest, TubeTypedIntoTheEmptyTableAndFlaggedBeyondTheProfile)
{
    TubeEditor e;
    ASSERT_TRUE(e.otworz());
    EXPECT_TRUE(e.pusta_tabela);
    e.sag.Row = 2;
    // The first commit into the empty table creates the entry; before it there is no tube to
    // change.
    e.sagAfterEdit(tube_columns::srednica, 2, "160");
    ASSERT_EQ(odcinki[0].oslonowe.size(), 1u);
    e.sag.Col = tube_columns::node;
    e.apply_drop_list(0); // node S1
    e.sagAfterEdit(tube_columns::odleglosc, 2, "3");
    // Starting 3 m after S1 and running 5 m back, the tube ends at 100 + 3 - 5 = 98, before the
    // profile begins at 100.
    e.sagAfterEdit(tube_columns::dlugosc, 2, "-5");
    const oslonowa &t = odcinki[0].oslonowe[0];
    EXPECT_EQ(t.wezel_id, 1);
    EXPECT_EQ(t.dlugosc, -5.0);
    EXPECT_TRUE(t.poza_profilem);
    EXPECT_TRUE(e.cell_style(tube_columns::odleglosc, 2).bold);
    EXPECT_EQ(e.cell_style(tube_columns::odleglosc, 2).font, QColor(Qt::red));
    EXPECT_EQ(e.cell_hint(tube_columns::odleglosc, 2), "Rura osłonowa wychodzi poza profil");
    EXPECT_TRUE(e.cell_hint(tube_columns::srednica, 2).isEmpty());
    // Now it runs from 103 to 108, so the flag is cleared by the same commit.
    e.sagAfterEdit(tube_columns::dlugosc, 2, "5");
    EXPECT_FALSE(odcinki[0].oslonowe[0].poza_profilem);
    EXPECT_EQ(e.sag.cell(tube_columns::node, 2), "S1");

    // A tube with only its node is blank and goes at the next refresh.
    oslonowa only_node;
    only_node.wezel_id = 2;
    odcinki[0].oslonowe.push_back(only_node);
    e.odswiez(0);
    EXPECT_EQ(odcinki[0].oslonowe.size(), 1u);
    EXPECT_EQ(TubeEditor::uzupelnij_opis("fi @d L=@l", 0, 0, odcinki), "fi 160 L=5");
}

TEST_F(TableEditorsTest, TerrainLabelItemsHatchingAndRefusedDistance)
{
    TerrainDescEditor e;
    ASSERT_TRUE(e.otworz());
    // Items are parted by "¤" and a bar parts the text from its abbreviation, so item 0 fills two
    // fields at once.
    najczestsze_wartosci[9] = QString::fromUtf8("droga asfaltowa|DA¤trawnik");
    e.sag.Row = 2;
    e.sag.Col = terrain_columns::opis;
    e.apply_drop_list(0);
    ASSERT_EQ(odcinki[0].opisy_terenu.size(), 1u);
    EXPECT_EQ(odcinki[0].opisy_terenu[0].opis, "droga asfaltowa");
    EXPECT_EQ(odcinki[0].opisy_terenu[0].skrot, "DA");
    e.odswiez(0);
    EXPECT_EQ(e.sag.cell(terrain_columns::kreskowanie, 2), "nie kreskuj") << "from the first refresh on";

    e.sag.Row = 2;
    e.sag.Col = terrain_columns::kreskowanie;
    e.apply_drop_list(1);
    // The cell shows the label of the list and the entry keeps a different word for it.
    EXPECT_EQ(odcinki[0].opisy_terenu[0].kreskowanie, "grunt");
    EXPECT_EQ(e.sag.cell(terrain_columns::kreskowanie, 2), "grunt rodzimy");

    e.sag.Col = terrain_columns::node;
    e.apply_drop_list(2); // S3, the last node
    // S3 lies at 200 and the profile's end itself is refused, so even a distance of 0 raises the
    // notice.
    e.sagAfterEdit(terrain_columns::odleglosc, 2, "0");
    EXPECT_EQ(e.sag.cell(terrain_columns::odleglosc, 2), "0.00");
    EXPECT_EQ(ui->fake.texts("notice").size(), 1) << "the last node's chainage is off the profile";
    e.sag.Col = terrain_columns::node;
    e.apply_drop_list(1); // S2
    e.sagAfterEdit(terrain_columns::odleglosc, 2, "12.5");
    EXPECT_EQ(odcinki[0].opisy_terenu[0].odleglosc, 12.5);
    EXPECT_EQ(e.sag.cell(terrain_columns::odleglosc, 2), "12.50");

    TerrainDescEditor::set_default_hatching(1);
    EXPECT_EQ(odcinki[0].domysl_typ_kresk, 1);
}

TEST_F(TableEditorsTest, CrossSectionKeepsAGoneNodeAndItsLayers)
{
    CrossSectionEditor e;
    przekroj kept = blank_entry(przekroj{});
    kept.wezel_id = 9; // no such node
    kept.pikieta_wezla = 120.0;
    kept.geo1 = "piasek\x1E";
    kept.warstwy_1 = {"piasek"};
    przekroj placed = blank_entry(przekroj{});
    placed.nazwa = "B-B";
    placed.wezel_id = 2;
    placed.odleglosc = 10.0;
    // Set before opening, because opening is what purges. The first section has a node id that
    // matches nothing, but its layers keep it.
    odcinki[0].przekroje = {kept, placed, blank_entry(przekroj{})};
    ASSERT_TRUE(e.otworz());
    ASSERT_EQ(odcinki[0].przekroje.size(), 2u) << "only the blank section is purged";
    EXPECT_EQ(odcinki[0].przekroje[0].wezel_id, 9);
    EXPECT_EQ(e.sag.cell(cross_section_columns::geo, 2), "...");
    EXPECT_TRUE(e.sag.cell(cross_section_columns::node, 2).isEmpty());
    EXPECT_EQ(e.sag.cell(cross_section_columns::nazwa, 3), "B-B");
    EXPECT_EQ(e.sag.cell(cross_section_columns::node, 3), "S2");
    // The invert at S2 is 99.50 and falls 0.5 m over 50 m, so 10 m further it is 99.40.
    EXPECT_EQ(e.sag.cell(cross_section_columns::dno_rury, 3), "99.40");
    EXPECT_EQ(e.sag.cell(cross_section_columns::geo, 3), "+");
    EXPECT_TRUE(e.cell_style(cross_section_columns::teren, 3).background.has_value());
    e.sag.Row = 3;
    EXPECT_EQ(e.current_section(), std::size_t(1));
}

TEST_F(TableEditorsTest, OrdinatePairLineAndTheRecomputationAtClosing)
{
    OrdinateEditor e;
    ASSERT_TRUE(e.otworz());
    e.sag.Row = 2;
    e.sagAfterEdit(ordinate_columns::rzedna, 2, "101,5/102");
    ASSERT_EQ(odcinki[0].rzedne.size(), 1u);
    EXPECT_EQ(odcinki[0].rzedne[0].rzedna1, 101.5);
    EXPECT_EQ(odcinki[0].rzedne[0].rzedna2, 102.0);
    EXPECT_EQ(e.sag.cell(ordinate_columns::rzedna, 2), "101.50/102.00");
    // Without a second value nothing is stored: the cell goes empty while the entry keeps
    // 101.5/102.
    e.sagAfterEdit(ordinate_columns::rzedna, 2, "101/");
    EXPECT_TRUE(e.sag.cell(ordinate_columns::rzedna, 2).isEmpty());
    EXPECT_EQ(odcinki[0].rzedne[0].rzedna1, 101.5);
    EXPECT_TRUE(e.sag.cell(ordinate_columns::linia, 2).isEmpty()) << "no line yet";

    e.sag.Col = ordinate_columns::linia;
    e.apply_drop_list(0);
    EXPECT_EQ(odcinki[0].rzedne[0].linia, rzedne_npm::existing_terrain);
    e.sag.Col = ordinate_columns::node;
    e.apply_drop_list(0);
    e.sagAfterEdit(ordinate_columns::odleglosc, 2, "20");

    // Closing recomputes the profile, so the terrain line may only be read after it. The ordinate
    // stands 20 m after S1, at 120.
    OrdinateEditor::zamknij();
    bool vertex = false;
    for (const teren &v : kept_terrain_line(0, line_mode::existing_terrain, odcinki))
        vertex = vertex || (v.odl == 120.0 && v.wart.s1 == 101.5);
    EXPECT_TRUE(vertex) << "the recomputed terrain line takes the ordinate";

    bool second = false;
    // The line column is filled from its list, so a typed letter is swallowed and comes back as a
    // null character.
    EXPECT_EQ(e.filtr_klawisza(ordinate_columns::linia, QChar(u'a'), ""), QChar());
    EXPECT_EQ(e.filtr_klawisza(ordinate_columns::rzedna, QChar(u'/'), "101"), QChar(u'/'));
    (void)second;
}

TEST_F(TableEditorsTest, NumbersBeyondTheMeasuresOfANetworkAreRefusedAndTheRowShowsItsEntryAgain)
{
    TubeEditor tubes;
    ASSERT_TRUE(tubes.otworz());
    tubes.sag.Row = 2;
    tubes.sagAfterEdit(tube_columns::srednica, 2, "160");
    tubes.sagAfterEdit(tube_columns::dlugosc, 2, "5");
    // A huge exponent, a negative number and one written out in full, 1e15 + 1, are all refused;
    // the distance was never entered and stays 0.
    for (const auto &[col, typed] : {std::pair{tube_columns::srednica, "1e308"}, std::pair{tube_columns::dlugosc, "-1E16"},
                                     std::pair{tube_columns::odleglosc, "1000000000000001"}}) {
        ui->fake.messages.clear();
        tubes.sagAfterEdit(col, 2, typed);
        const oslonowa &t = odcinki[0].oslonowe[0];
        EXPECT_EQ((std::vector<double>{t.srednica, t.dlugosc, t.odleglosc}), (std::vector<double>{160, 5, 0})) << typed;
        EXPECT_EQ(ui->fake.texts("error"), QStringList{QStringLiteral("Niepoprawny format danych: \r\" %1 \"").arg(typed)});
        EXPECT_EQ(tubes.sag.cell(tube_columns::srednica, 2), "160.00") << typed;
    }

    OrdinateEditor ordinates;
    ASSERT_TRUE(ordinates.otworz());
    ordinates.sag.Row = 2;
    ordinates.sagAfterEdit(ordinate_columns::rzedna, 2, "101,5/102");
    // The pair is taken whole or not at all: in "101/1E308" the first value is valid, yet 101.5 is
    // not replaced by 101.
    for (const char *typed : {"1e308", "101/1E308", "-1e16/101"}) {
        ui->fake.messages.clear();
        ordinates.sagAfterEdit(ordinate_columns::rzedna, 2, typed);
        EXPECT_EQ(odcinki[0].rzedne[0].rzedna1, 101.5) << typed;
        EXPECT_EQ(odcinki[0].rzedne[0].rzedna2, 102.0) << typed;
        EXPECT_EQ(ordinates.sag.cell(ordinate_columns::rzedna, 2), "101.50/102.00") << typed;
        EXPECT_EQ(ui->fake.texts("error").size(), 1) << typed;
    }
    // A paste over the pair and the texts after it takes the texts.
    ui->fake.messages.clear();
    // The tab moves on to the next column, so the refused number costs only its own cell.
    ordinates.paste_text(ordinate_columns::rzedna, 2, "1E308\topis");
    EXPECT_EQ(odcinki[0].rzedne[0].rzedna1, 101.5);
    EXPECT_EQ(odcinki[0].rzedne[0].opis, "opis");
    EXPECT_EQ(ui->fake.texts("error").size(), 1);
}

TEST_F(TableEditorsTest, BoundaryAutomaticAngleAndDistance)
{
    // Two decimals: the typed 12,346 is stored as 12.35.
    opcja_zaokrag = 2;
    BoundaryEditor e;
    granica_opis imported;
    imported.opis_lewy = "12/3";
    imported.automat = 1;
    imported.kat = 30.0;
    // Two equal entries, so the copy at the end has a neighbour to leave alone.
    odcinki[0].granice = {imported, imported};
    ASSERT_TRUE(e.otworz());
    EXPECT_TRUE(e.cell_style(1, 2).italic);
    e.sag.Row = 2;
    EXPECT_EQ(e.automat_of_current(), true);
    e.toggle_automat();
    EXPECT_FALSE(e.cell_style(1, 2).italic);
    EXPECT_EQ(odcinki[0].granice[0].automat, 0);

    e.sag.Col = boundary_columns::node;
    e.apply_drop_list(0);
    e.sagAfterEdit(boundary_columns::odleglosc, 2, "12,346");
    EXPECT_EQ(odcinki[0].granice[0].odleglosc, 12.35);
    // 100 + 150 = 250 is past the end at 200: the cell turns to "0" while the entry keeps 12.35.
    e.sagAfterEdit(boundary_columns::odleglosc, 2, "150");
    EXPECT_EQ(e.sag.cell(boundary_columns::odleglosc, 2), "0");
    EXPECT_EQ(odcinki[0].granice[0].odleglosc, 12.35);
    EXPECT_EQ(e.filtr_klawisza(boundary_columns::kat, QChar(u'x'), ""), QChar(u'x')) << "the angle takes any key";

    // The 45 goes straight into the entry; after the call row 2 shows it, though entry 1 keeps its
    // 30.
    odcinki[0].granice[0].kat = 45.0;
    e.sag.Col = boundary_columns::kat;
    e.copy_to_neighbour(true);
    EXPECT_EQ(odcinki[0].granice[1].kat, 30.0) << "the angle is not copied";
    EXPECT_EQ(e.sag.cell(boundary_columns::kat, 2), "45.00");
}
