/*
 * Checks the round trip of a grid column through a buffer: copy2tempSimple reads one profile's
 * column into a ColumnValues, the test changes a row there, and temp2copySimple writes the rows
 * back into the nodes. The nodes live in global project state, which the fixture resets before and
 * after each test. A column or profile that cannot be moved shows as a cleared handled flag on the
 * way out and as a false return on the way back.
 */
#include "core/editing/column_transfer.h"

#include "core/model/project_state.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace {

class ColumnTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset has to leave a profile 0 behind, because the nodes are assigned to it below
        // without adding one.
        reset_project_state();
        wezel a;
        a.fi = {200, 250};
        a.ter_ef = {100, 101};
        a.mat = "PVC";
        a.scale = 500;
        a.dlug = 12.5;
        wezel b = a;
        b.mat = "PE";
        odcinki[0].wezly = {a, b};
    }
    void TearDown() override { reset_project_state(); }
};

TEST_F(ColumnTransferTest, ColumnsMoveOutAndBackThroughTheirOwnBuffer)
{
    ColumnValues fi = copy2tempSimple("fi", 0);
    ASSERT_TRUE(fi.handled);
    EXPECT_FALSE(fi.textual);
    EXPECT_EQ(fi.temp[0], (dwie_wart{200, 250}));
    fi.temp[1] = {300, 315};
    EXPECT_TRUE(temp2copySimple("fi", 0, fi));
    EXPECT_EQ(odcinki[0].wezly[1].fi, (dwie_wart{300, 315}));

    ColumnValues mat = copy2tempSimple("mat", 0);
    EXPECT_TRUE(mat.textual);
    EXPECT_EQ(mat.temp_txt, (QStringList{"PVC", "PE"}));
    // The terrain column reads ter_ef: the fixture sets 100 and 101 there and leaves ter alone.
    EXPECT_EQ(copy2tempSimple("teren", 0).temp[0], (dwie_wart{100, 101}));
    // A column with one number per node travels in s1 of its pair.
    EXPECT_EQ(copy2tempSimple("dlugosc", 0).temp[0].s1, 12.5);

}

// A scale comes back as a whole number in the program's rounding mode: the next whole
// number up while the upward ("euro") rounding is on (2.4 gives 3, -2.5 gives -2), the
// nearest one, a half to the even neighbour, while it is off (2.5 gives 2, 3.5 gives 4).
TEST_F(ColumnTransferTest, ScaleComesBackRoundedInTheRoundingMode)
{
    struct Case {
        bool upward;
        double typed;
        int kept;
    };
    for (const Case &c : {Case{true, 2.5, 3}, Case{true, 2.4, 3}, Case{true, 2.0, 2}, Case{true, -2.5, -2}, Case{false, 2.5, 2},
                          Case{false, 3.5, 4}, Case{false, 2.6, 3}, Case{false, 500.0, 500}}) {
        SCOPED_TRACE(testing::Message() << (c.upward ? "upward " : "to even ") << c.typed);
        const platform::ScopedEuroRounding mode(c.upward);
        ColumnValues scale = copy2tempSimple("scale", 0);
        ASSERT_EQ(scale.temp[0].s1, 500.0);
        scale.temp[0].s1 = c.typed;
        EXPECT_TRUE(temp2copySimple("scale", 0, scale));
        EXPECT_EQ(odcinki[0].wezly[0].scale, c.kept);
        // The next case expects to read 500 again before it types its own value.
        odcinki[0].wezly[0].scale = 500;
    }
}

TEST_F(ColumnTransferTest, ColumnsNotHandledAndBadProfilesMoveNothing)
{
    for (const char *code : {"pipe", "kol", "osl", "sflow", "user1", "rad_h"}) {
        const ColumnValues v = copy2tempSimple(code, 0);
        EXPECT_FALSE(v.handled) << code;
        EXPECT_FALSE(temp2copySimple(code, 0, v)) << code;
    }
    EXPECT_FALSE(copy2tempSimple("fi", 5).handled);
    ColumnValues shorter = copy2tempSimple("fi", 0);
    // One row is left for two nodes, and this mismatch alone makes the write-back refuse the
    // buffer.
    shorter.temp.pop_back();
    EXPECT_FALSE(temp2copySimple("fi", 0, shorter));
    EXPECT_EQ(odcinki[0].wezly[0].fi, (dwie_wart{200, 250}));
}

} // namespace
