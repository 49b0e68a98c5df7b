#include "files/cells/cell_text.h"
#include "files/cells/cell_text_hint.h"
#include "mainwindow/grid/node_grid_test_support.h"

#include "files/language/option_copy_links.h"
#include "platform/locale.h"
#include "language_file_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using L = LogicalColumn;

class CellTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid_test::reset_node_table_world();
        grid_test::make_sewer_profile();
    }
    void TearDown() override { grid_test::reset_node_table_world(); }
};

struct CellCase {
    int node;
    L column;
    const char *text; // with "." as the decimal separator
};

// The sewer profile with the default options: what every column shows.
const CellCase sewer_cells[] = {
    {0, L::ter, "101.25"},
    {0, L::dno, "99.00/98.95"},
    {0, L::zag, "2.25/2.30"},
    {0, L::dlug, "40.50"},
    {0, L::spad, "0.5"},
    {0, L::pipe, ""},
    {0, L::mat, "PVC"},
    {0, L::fi, "200/225"},
    {0, L::odl, "0.00"},
    {0, L::obiekt, "studzienka"},
    {0, L::kom, "przy drodze\\Pbudynek"},
    {0, L::wez, "S1"},
    {0, L::terp, "101.25"}, // not entered: the design terrain in effect
    {0, L::kat, "0.000"},
    {0, L::lin, "0.00"},
    {0, L::lin2, "100.10"},
    {0, L::szer, "0.90"},
    {0, L::flow, "1.200"},
    {0, L::sflow, "3.600"},
    {0, L::scale, "500"}, // the profile's own scale
    {0, L::wsplx, "5000.123"},
    {0, L::wsply, "6000.500"},
    {0, L::user1, ""},
    {0, L::rad, "0.00"},
    {0, L::rad_h, "0.00"},
    {1, L::ter, "101.00"}, // not entered: the interpolated terrain
    {1, L::dno, "98.75"},
    {1, L::spad, "1.3"},
    {1, L::pipe, "D"},
    {1, L::fi, "250"},
    {1, L::odl, "40.50"},
    {1, L::obiekt, ""},
    {1, L::kat, "12.346"},
    {1, L::scale, "250"}, // the node's own scale
    {1, L::rad, "120.00"},
    {2, L::ter, "100.50/100.70"},
    {2, L::zag, "2.20/2.40"},
    {2, L::spad, "-2.0"},
    {2, L::obiekt, "zasuwa"},
    {2, L::szer, "1.00/1.20"},
    {0, L::kol, "0/2"}, // crossings at the node's segment / of the profile
    {1, L::kol, "1/2"},
    {2, L::kol, "1/2"},
    {0, L::osl, "1/1"},
    {1, L::osl, "0/1"},
    {3, L::sflow, "7.600"},
    {3, L::wez, "S4"},
};

TEST_F(CellTextTest, SewerProfileCellsInBothDecimalSeparators)
{
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        platform::ScopedDecimalSeparator sep(separator);
        for (const CellCase &c : sewer_cells) {
            SCOPED_TRACE(::testing::Message() << "separator " << separator.toLatin1() << ", node " << c.node
                                              << ", column " << static_cast<int>(c.column));
            QString expected = QString::fromUtf8(c.text);
            // Texts are no numbers: they keep their dots.
            if (c.column != L::kom && c.column != L::mat && c.column != L::wez)
                expected.replace(QChar(u'.'), separator);
            EXPECT_EQ(tekst_komorki(0, static_cast<uint16_t>(c.node), c.column), expected);
        }
    }
}

// Sides that differ show both, also where they print alike at the column's decimals: one
// number hid that the terrain, the width or the diameter differ across the node. Sides
// equal to nine decimals stay one number.
TEST_F(CellTextTest, SidesThatPrintAlikeButDifferShowBoth)
{
    wezel &w = odcinki[0].wezly[2];
    w.szer = {1.0, 1.004};
    w.fi = {200.0, 200.4};
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        platform::ScopedDecimalSeparator sep(separator);
        const auto local = [separator](QString text) { return text.replace(QChar(u'.'), separator); };
        w.ter = {2.0, 2.004};
        EXPECT_EQ(tekst_komorki(0, 2, L::ter), local("2.00/2.00"));
        w.ter = {2.004, 2.0};
        EXPECT_EQ(tekst_komorki(0, 2, L::ter), local("2.00/2.00"));
        EXPECT_EQ(tekst_komorki(0, 2, L::szer), local("1.00/1.00"));
        EXPECT_EQ(tekst_komorki(0, 2, L::fi), "200/200");
        w.ter = {2.0, 2.0000000001};
        EXPECT_EQ(tekst_komorki(0, 2, L::ter), local("2.00"));
    }
}

TEST_F(CellTextTest, MissingProfileOrNodeGivesEmptyText)
{
    EXPECT_EQ(tekst_komorki(0, 4, L::ter), QString());
    EXPECT_EQ(tekst_komorki(7, 0, L::ter), QString());
    odcinki[0].wezly.clear();
    EXPECT_EQ(tekst_komorki(0, 0, L::wez), QString());
}

TEST_F(CellTextTest, DecimalsFollowTheColumnExceptTheForcedOnes)
{
    miejsca_kolumn[ColumnCode::ter] = 3;
    miejsca_kolumn[ColumnCode::wez] = 4;
    miejsca_kolumn[ColumnCode::scale] = 2;
    rebuild_column_maps();
    EXPECT_EQ(tekst_komorki(0, 0, L::ter), "101.250");
    EXPECT_EQ(tekst_komorki(0, 0, L::scale), "500");
    EXPECT_EQ(tekst_komorki(0, 0, L::wez), "S1");
}

TEST_F(CellTextTest, EmptyMarkerDecidesBetweenEnteredAndEffectiveTerrain)
{
    // With 100 as the empty marker, an entered 0 is a value and an entered 100 is none.
    opcja_zero = 100;
    odcinki[0].wezly[1].ter = {100, 100};
    EXPECT_EQ(tekst_komorki(0, 1, L::ter), "101.00");
    odcinki[0].wezly[1].ter = {0, 0};
    EXPECT_EQ(tekst_komorki(0, 1, L::ter), "0.00");
    // One side entered is entered.
    odcinki[0].wezly[1].ter = {100, 102.5};
    EXPECT_EQ(tekst_komorki(0, 1, L::ter), "100.00/102.50");
}

TEST_F(CellTextTest, InvertAndDepthAtThePipeReference)
{
    // Node S2: 200 mm arriving, 250 mm leaving.
    struct Case {
        int reference;
        bool always_bottom;
        uint8_t depth_to_reference;
        const char *dno;
        const char *zag;
    } cases[] = {
        {0, false, 0, "98.75", "2.25"},
        {1, false, 0, "98.85/98.88", "2.25"},
        {2, false, 0, "98.95/99.00", "2.25"},
        {1, true, 0, "98.75", "2.25"},
        {1, false, 1, "98.85/98.88", "2.15/2.13"}, // 200 mm arriving, 250 mm leaving
        {2, true, 1, "98.75", "2.05/2.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "reference " << c.reference << " bottom " << c.always_bottom
                                          << " depth " << int(c.depth_to_reference));
        Form1.rg_PipeOrdinateMode = c.reference;
        topcje.cb_AlwaysShowBottomPipe = c.always_bottom;
        opcja_zaglebienie = c.depth_to_reference;
        EXPECT_EQ(tekst_komorki(0, 1, L::dno), c.dno);
        EXPECT_EQ(tekst_komorki(0, 1, L::zag), c.zag);
    }
}

TEST_F(CellTextTest, InvertOnTheAxisOfA400MillimetrePipe)
{
    odcinki[0].wezly[1].dno = {100.0, 100.0};
    odcinki[0].wezly[0].fi = {400, 400};
    odcinki[0].wezly[1].fi = {400, 400};
    Form1.rg_PipeOrdinateMode = 1;
    EXPECT_EQ(tekst_komorki(0, 1, L::dno), "100.20");
    EXPECT_EQ(podpowiedz_komorki(0, 1, L::dno), "100.0000 / 100.0000");
    topcje.cb_AlwaysShowBottomPipe = true;
    EXPECT_EQ(tekst_komorki(0, 1, L::dno), "100.00");
    EXPECT_EQ(podpowiedz_komorki(0, 1, L::dno), "100.0000 / 100.0000");
}

// A profile that is not shown used to be shown at the panel's reference, which is the
// shown profile's: the texts of its inverts changed with the selected tab.
TEST_F(CellTextTest, AnotherProfileShowsItsOwnPipeReference)
{
    odcinki.push_back(odcinki[0]);
    odcinki[1].rzedna = 1;
    Form1.rg_PipeOrdinateMode = 0;
    EXPECT_EQ(tekst_komorki(1, 1, L::dno), "98.85/98.88");
    EXPECT_EQ(tekst_komorki(0, 1, L::dno), "98.75");
}

// The crossing and tube counts of a profile that is not shown were those of the shown one.
TEST_F(CellTextTest, AnotherProfileCountsItsOwnCrossingsAndTubes)
{
    odcinki.push_back(odcinki[0]);
    odcinki[1].kolizje.clear();
    odcinki[1].oslonowe.clear();
    aktywny_profil = 0;
    EXPECT_EQ(tekst_komorki(1, 1, L::kol), "0/0");
    EXPECT_EQ(tekst_komorki(1, 0, L::osl), "0/0");
    EXPECT_EQ(tekst_komorki(0, 1, L::kol), "1/2");
}

TEST_F(CellTextTest, SlopeInEachUnit)
{
    struct Case {
        int mode;
        double spad;
        const char *text;
    } cases[] = {
        {0, 0.5, "0.5"}, {1, 0.5, "5.0"}, {2, 0.5, "200.0"}, {2, 0.0, "0.0"}, {2, -4.0, "-25.0"}, {-1, 1.25, "1.3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " slope " << c.spad);
        topcje.cb_GradientMode = c.mode;
        odcinki[0].wezly[0].spad = c.spad;
        EXPECT_EQ(tekst_komorki(0, 0, L::spad), c.text);
    }
}

TEST_F(CellTextTest, FlowsInTheChosenUnit)
{
    przelicznik_przeplywu = 1000.0 / 3600.0; // dm3/s
    EXPECT_EQ(tekst_komorki(0, 0, L::flow), "0.333");
    EXPECT_EQ(tekst_komorki(0, 0, L::sflow), "1.000");
    EXPECT_EQ(podpowiedz_komorki(0, 3, L::sflow), "0.0000 + 4.0000"); // hints are unscaled
}

TEST_F(CellTextTest, HintsShowTheStoredValues)
{
    platform::ScopedDecimalSeparator sep(u',');
    EXPECT_EQ(podpowiedz_komorki(0, 1, L::ter), "101,00000 / 101,00000");
    EXPECT_EQ(podpowiedz_komorki(0, 0, L::zag), "2,2500 / 2,3000");
    EXPECT_EQ(podpowiedz_komorki(0, 0, L::dlug), "40,5000");
    EXPECT_EQ(podpowiedz_komorki(0, 1, L::dlug), "35,2500/35,3100"); // with a vertical bend: the arc too
    EXPECT_EQ(podpowiedz_komorki(0, 1, L::spad), "1,2500");
    EXPECT_EQ(podpowiedz_komorki(0, 0, L::wsplx), "5000,123");
    EXPECT_EQ(podpowiedz_komorki(0, 1, L::rad), "120,00000");
    EXPECT_EQ(podpowiedz_komorki(0, 0, L::mat), QString());
    EXPECT_EQ(podpowiedz_komorki(0, 9, L::ter), QString());
}

TEST_F(CellTextTest, TitleHintIsTheLanguageFileCaption)
{
    const ScopedLanguageFile language("[Columns]\r\nTerOrd=Existing ground\r\n");
    EXPECT_EQ(podpowiedz_naglowka(ColumnCode::ter), "Existing ground ");
    EXPECT_EQ(podpowiedz_naglowka(ColumnCode::dno), "PipeOrd ");
}

} // namespace
