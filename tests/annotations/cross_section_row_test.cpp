/*
 * Checks the texts that wypelnij_przekroj makes for a cross section and the trench bottom that
 * dno_wykopu finds under a pipe segment. Both work on the profile of the placed-entries fixture,
 * whose nodes each test renames or gives objects to as it needs.
 */
#include "placed_entries_support.h"

#include "annotations/cross_section_row.h"
#include "core/state/option_globals.h"

using CrossSectionRowTest = PlacedEntriesTest;

TEST_F(CrossSectionRowTest, RowShowsNodeTerrainInvertAndTrench)
{
    opcja_podsypka = 0.1;
    przekroj r;
    r.wezel_id = 1;
    r.odleglosc = 25.0;
    const CrossSectionRow row = wypelnij_przekroj(0, r);
    EXPECT_TRUE(row.node_found);
    EXPECT_EQ(row.wezel, "S1");
    // The row is returned, but the node's chainage is written back into r itself.
    EXPECT_EQ(r.pikieta_wezla, 100.0);
    EXPECT_EQ(row.teren, "101.50");
    EXPECT_EQ(row.dno_rury, "99.75");
    // The pipe bottom less the bedding: 99.75 - 0.1 = 99.65.
    EXPECT_EQ(row.dno_wykopu, "99.65");
    EXPECT_EQ(row.geo, "+");
}

TEST_F(CrossSectionRowTest, NodeCaptions)
{
    przekroj r;
    r.wezel_id = 2;
    // Names as a saved file holds them, marked.
    node(1).wez = NodeName::as_saved("*S2*");
    // Only the leading mark is dropped; a lone "*" leaves no name, so the id serves as caption.
    EXPECT_EQ(wypelnij_przekroj(0, r).wezel, "S2*");
    node(1).wez = NodeName::as_saved("*");
    EXPECT_EQ(wypelnij_przekroj(0, r).wezel, "nr 2");
}

TEST_F(CrossSectionRowTest, GoneNodeKeepsTheReferenceAndOffProfileLeavesBottomsEmpty)
{
    przekroj r;
    r.wezel_id = 9;
    r.pikieta_wezla = 77.0;
    r.geo1 = "piasek\x1E";
    CrossSectionRow row = wypelnij_przekroj(0, r);
    EXPECT_FALSE(row.node_found);
    EXPECT_EQ(r.wezel_id, 9);
    EXPECT_EQ(r.pikieta_wezla, 77.0);
    EXPECT_TRUE(row.wezel.isEmpty());
    EXPECT_EQ(row.geo, "...");

    r.wezel_id = 3;
    r.odleglosc = 5.0; // past the last node
    row = wypelnij_przekroj(0, r);
    EXPECT_EQ(row.teren, QString::fromUtf8("błąd"));
    EXPECT_TRUE(row.dno_rury.isEmpty());
    EXPECT_TRUE(row.dno_wykopu.isEmpty());
}

TEST_F(CrossSectionRowTest, TrenchUnderDrainageChambers)
{
    opcja_podsypka = 0.1;
    opcja_wys_drenaz_piasek = 0.1;
    opcja_wys_drenaz_zwir = 0.2;
    node(0).obiekt = "x SL-RR y";
    // The chamber code is found inside longer text and in either letter case.
    double out = 0.0;
    node(1).obiekt = "sl-rcolv";
    ASSERT_TRUE(dno_wykopu(0, 0, 100.0, &out));
    EXPECT_DOUBLE_EQ(out, 99.0);
    node(1).obiekt = "sl-rbou";
    ASSERT_TRUE(dno_wykopu(0, 0, 100.0, &out));
    // The outlet chamber type here gives 99.9, against 99.0 for "sl-rcolv".
    EXPECT_DOUBLE_EQ(out, 100.0 + 0.2 - 0.3);
    node(1).obiekt = "sl-rbou sl-rcolv";
    ASSERT_TRUE(dno_wykopu(0, 0, 100.0, &out));
    EXPECT_DOUBLE_EQ(out, 99.0) << "the collecting chamber wins";
    node(1).obiekt = "rewizyjna";
    EXPECT_FALSE(dno_wykopu(0, 0, 100.0, &out));
    // Without a chamber code at the segment's start, the end node's code has no effect and plain
    // bedding applies: 100.0 - 0.1 = 99.9.
    node(0).obiekt = "rewizyjna";
    node(1).obiekt = "sl-rcolv";
    ASSERT_TRUE(dno_wykopu(0, 0, 100.0, &out));
    EXPECT_DOUBLE_EQ(out, 99.9);
    EXPECT_FALSE(dno_wykopu(0, 2, 100.0, &out)) << "the last node starts no segment";
}
