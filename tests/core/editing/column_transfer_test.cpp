#include "core/editing/column_transfer.h"

#include "core/model/project_state.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace {

class ColumnTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(copy2tempSimple("teren", 0).temp[0], (dwie_wart{100, 101}));
    EXPECT_EQ(copy2tempSimple("dlugosc", 0).temp[0].s1, 12.5);

    ColumnValues scale = copy2tempSimple("scale", 0);
    scale.temp[0].s1 = 2.5;
    temp2copySimple("scale", 0, scale);
    EXPECT_EQ(odcinki[0].wezly[0].scale, int(platform::round_in_mode(2.5)));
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
    shorter.temp.pop_back();
    EXPECT_FALSE(temp2copySimple("fi", 0, shorter));
    EXPECT_EQ(odcinki[0].wezly[0].fi, (dwie_wart{200, 250}));
}

} // namespace
