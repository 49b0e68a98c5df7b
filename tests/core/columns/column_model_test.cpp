/*
 * Checks how the grid's columns are numbered and laid out. A column has a code, a logical number
 * and a slot, and the order table `kolejnosc_kolumn` holds the code for each slot, with 100 added
 * when the column sits in the side panel. The tests change that table or the settings kept by
 * code, call `rebuild_column_maps()`, and then read the derived tables, which do not follow a
 * change before that call. These tables are global, so the fixture puts the default layout back
 * around each test.
 */
#include "core/columns/column_model.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The three numberings cannot be mixed up: a table indexed by one rejects the others.
template <typename Table, typename Index>
concept indexable_by = requires(Table t, Index i) { t[i]; };
// Checked while compiling: the concept only asks whether `t[i]` is valid for the pair of types, so
// a mix-up of numberings stops the build instead of failing a test.
static_assert(indexable_by<ColumnTable<LogicalColumn, int>, LogicalColumn>);
static_assert(!indexable_by<ColumnTable<LogicalColumn, int>, ColumnCode>);
static_assert(!indexable_by<ColumnTable<LogicalColumn, int>, GridSlot>);
static_assert(!indexable_by<ColumnTable<ColumnCode, int>, LogicalColumn>);
static_assert(!indexable_by<ColumnTable<GridSlot, int>, int>);
// Without an implicit conversion a plain number has to be wrapped on purpose, which is why the
// loops below write `GridSlot(uint8_t(s))`.
static_assert(!std::is_convertible_v<int, GridSlot>);

class ColumnModel : public ::testing::Test {
protected:
    void SetUp() override { reset_column_layout(); }
    void TearDown() override { reset_column_layout(); }

    // Reads the half-open range `from` to `to` as column keys, so that a layout can be compared as
    // readable text; slots 0 to 14 give the fourteen keys of slots 0 to 13.
    static QStringList codes_of_slots(int from, int to)
    {
        QStringList out;
        for (int s = from; s < to; ++s)
            out << kody_kolumn[code_in_slot(kolejnosc_kolumn, GridSlot(uint8_t(s)))];
        return out;
    }
};

TEST_F(ColumnModel, CodeAndLogicalNumberDifferForSevenColumns)
{
    struct Case {
        ColumnCode code;
        LogicalColumn logical;
        const char *key;
    };
    const Case differing[] = {
        {ColumnCode::terp, LogicalColumn::terp, "terp"}, {ColumnCode::kat, LogicalColumn::kat, "kat"},
        {ColumnCode::lin, LogicalColumn::lin, "lin"},    {ColumnCode::lin2, LogicalColumn::lin2, "lin2"},
        {ColumnCode::kol, LogicalColumn::kol, "kol"},    {ColumnCode::osl, LogicalColumn::osl, "osl"},
        {ColumnCode::szer, LogicalColumn::szer, "szer"},
    };
    for (const Case &c : differing) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(logical_of(c.code), c.logical);
        EXPECT_EQ(code_of(c.logical), c.code);
        EXPECT_NE(to_index(c.code), to_index(c.logical));
        EXPECT_EQ(kody_kolumn[c.code], QString::fromLatin1(c.key));
    }
    int same = 0;
    // Going from code to logical number and back must return the same code for each column,
    // otherwise two columns would share a logical number.
    for (ColumnCode c : all_of<ColumnCode>()) {
        EXPECT_EQ(code_of(logical_of(c)), c);
        same += to_index(c) == to_index(logical_of(c)) ? 1 : 0;
    }
    // The 27 columns less the seven listed above.
    EXPECT_EQ(same, 20);
}

TEST_F(ColumnModel, DefaultLayout)
{
    EXPECT_EQ(codes_of_slots(0, 14),
              QStringList({"ter", "dno", "zag", "dlug", "spad", "pipe", "mat", "fi", "odl", "obiekt",
                           "kom", "wez", "terp", "kat"}));
    EXPECT_EQ(codes_of_slots(14, 27),
              QStringList({"lin", "lin2", "kol", "osl", "szer", "flow", "sflow", "scale", "wsplx",
                           "wsply", "user1", "rad", "rad_h"}));
    // The count is also the number of the first panel slot: slots 0 to 13 are in the grid, and
    // slot 14 opens the side panel.
    EXPECT_EQ(grid_slot_count(kolejnosc_kolumn), 14);
    EXPECT_FALSE(slot_in_side_panel(kolejnosc_kolumn, GridSlot(13)));
    EXPECT_TRUE(slot_in_side_panel(kolejnosc_kolumn, GridSlot(14)));
    // Positions are looked up by logical number but follow the order of the codes: terp stands in
    // slot 12 although its logical number is 18, and lin, whose logical number is 12, stands in
    // slot 14.
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::terp], GridSlot(12));
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::lin], GridSlot(14));
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::rad_h], GridSlot(26));
    // The text columns are kept as slots, here those of mat, obiekt, kom and wez, so the set has
    // to be rebuilt when a column moves.
    for (int s = 0; s < 27; ++s)
        EXPECT_EQ(kolumny_tekstowe.contains(GridSlot(uint8_t(s))), s == 6 || s == 9 || s == 10 || s == 11)
            << "slot " << s;
    EXPECT_EQ(miejsca_dziesietne_kolumn[LogicalColumn::spad], 1);
    EXPECT_EQ(miejsca_dziesietne_kolumn[LogicalColumn::kat], 3);
    EXPECT_EQ(nazwy_kolumn[ColumnCode::dno], QStringLiteral("Rzędna rury"));
    EXPECT_EQ(jednostki_kolumn[ColumnCode::kat], QStringLiteral("°"));
}

TEST_F(ColumnModel, MapsFollowAMovedColumn)
{
    // Move kom (slot 10) to slot 2: slots 2..9 shift up by one.
    const uint8_t moved = kolejnosc_kolumn[GridSlot(10)];
    // Runs downwards so that each slot is copied before it is overwritten; going upwards would
    // spread the value of slot 2 over the whole range.
    for (int s = 10; s > 2; --s)
        kolejnosc_kolumn[GridSlot(uint8_t(s))] = kolejnosc_kolumn[GridSlot(uint8_t(s - 1))];
    kolejnosc_kolumn[GridSlot(2)] = moved;
    rebuild_column_maps();

    EXPECT_EQ(pozycje_kolumn[LogicalColumn::kom], GridSlot(2));
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::zag], GridSlot(3));
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::ter], GridSlot(0));
    // Slots 3 to 10 now hold zag, dlug, spad, pipe, mat, fi, odl and obiekt, so the text columns
    // are found in slots 2, 7 and 10, with wez still in 11.
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(2)));
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(7)));  // mat, was 6
    EXPECT_FALSE(kolumny_tekstowe.contains(GridSlot(6))); // now fi
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(10))); // obiekt, was 9
    EXPECT_EQ(logical_in_slot(GridSlot(2)), LogicalColumn::kom);
    EXPECT_TRUE(edit_touches(GridSlot(2), LogicalColumn::kom));
    EXPECT_FALSE(edit_touches(GridSlot(10), LogicalColumn::kom));
    // `GridSlot::all()` stands for an edit of the whole row: it touches kom wherever that column
    // is, yet names no single column, so the lookup below gives no value.
    EXPECT_TRUE(edit_touches(GridSlot::all(), LogicalColumn::kom));
    EXPECT_FALSE(logical_in_slot(GridSlot::all()).has_value());
}

TEST_F(ColumnModel, DecimalsComeFromTheCodeAndSomeAreAlwaysZero)
{
    miejsca_kolumn[ColumnCode::ter] = 3;
    miejsca_kolumn[ColumnCode::terp] = 4; // code 12, logical 18
    // Eight columns that show no decimals: the 5 written here must not reach the derived table,
    // which keeps 0 for them.
    for (ColumnCode c : {ColumnCode::pipe, ColumnCode::mat, ColumnCode::obiekt, ColumnCode::kom,
                         ColumnCode::wez, ColumnCode::kol, ColumnCode::osl, ColumnCode::scale})
        miejsca_kolumn[c] = 5;
    rebuild_column_maps();

    EXPECT_EQ(miejsca_dziesietne_kolumn[LogicalColumn::ter], 3);
    EXPECT_EQ(miejsca_dziesietne_kolumn[LogicalColumn::terp], 4);
    // Copying by bare number would have put terp's 4 here; lin keeps its default of 2.
    EXPECT_EQ(miejsca_dziesietne_kolumn[LogicalColumn::lin], 2); // logical 12 is not code 12
    for (LogicalColumn l : {LogicalColumn::pipe, LogicalColumn::mat, LogicalColumn::obiekt,
                            LogicalColumn::kom, LogicalColumn::wez, LogicalColumn::kol,
                            LogicalColumn::osl, LogicalColumn::scale})
        EXPECT_EQ(miejsca_dziesietne_kolumn[l], 0) << int(to_index(l));
}

TEST_F(ColumnModel, AllColumnsInThePanelKeepTheirSlots)
{
    // Taking the remainder first keeps columns already in the panel unchanged: 10 becomes 110,
    // while 114 stays 114.
    for (GridSlot s : all_of<GridSlot>())
        kolejnosc_kolumn[s] = uint8_t(kolejnosc_kolumn[s] % 100 + 100);
    ASSERT_TRUE(valid_column_order(kolejnosc_kolumn));
    rebuild_column_maps();
    EXPECT_EQ(grid_slot_count(kolejnosc_kolumn), 0);
    // The slots are those of the default layout, because the added 100 says where a column is
    // shown and not its place in the order.
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::terp], GridSlot(12));
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::lin], GridSlot(14));
}

// A settings file may hold any bytes under [Dane]. Laying out such an order used to leave
// some logical columns without a slot (their cells went into another column's slot).
TEST_F(ColumnModel, BrokenOrderFallsBackToTheDefault)
{
    struct Case {
        const char *what;
        int slot;
        uint8_t value;
    };
    // Each case spoils one slot of a valid order. Valid entries are 0 to 26 in the grid and 100 to
    // 126 in the panel, each code once and the grid's before the panel's; 127 would be code 27,
    // and 205 lies outside both ranges.
    const Case cases[] = {
        {"code twice", 1, 0},       {"panel before grid", 3, 103}, {"code 27", 5, 27},
        {"panel code 127", 20, 127}, {"value 205", 20, 205},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset_column_layout();
        kolejnosc_kolumn[GridSlot(uint8_t(c.slot))] = c.value;
        EXPECT_FALSE(valid_column_order(kolejnosc_kolumn));
        rebuild_column_maps();
        // The whole order is replaced, not just the spoilt slot.
        EXPECT_EQ(kolejnosc_kolumn, kolejnosc_kolumn_domyslna);
        EXPECT_EQ(pozycje_kolumn[LogicalColumn::dno], GridSlot(1));
    }
}

TEST_F(ColumnModel, WidthAliasAndReset)
{
    // Written under one name and read under the other: both must reach the same widths.
    biezace_szerokosci_kolumn[ColumnCode::kom] = 300;
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::kom], 300);
    nazwy_kolumn[ColumnCode::ter] = QStringLiteral("Ground");
    reset_column_layout();
    // The current width goes back to 0, while the separate table of widths gives 205 for kom.
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::kom], 0);
    EXPECT_EQ(nazwy_kolumn[ColumnCode::ter], QStringLiteral("Teren istn."));
    EXPECT_EQ(szerokosci_kolumn[ColumnCode::kom], 205);
}

} // namespace
