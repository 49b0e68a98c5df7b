// Comment parameters, manhole height, drop and cascade of a node.
#include "core/model/project_state.h"
#include "core/objects/object_parameters.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>

namespace {
// The code under test reads global state: the project's profiles, the options, the form, and the
// platform's separator and rounding. Resetting it both before and after a test keeps one test's
// changes from reaching the next, whatever the order they run in.
class ObjectParametersTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        platform::set_decimal_separator('.');
        platform::set_euro_rounding(true);
        reset_project_state();
        reset_option_globals();
        reset_form1_state();
    }

    // A node with its inverts (inflow, outflow), design terrain, diameter and slope.
    static wezel &add_node(dwie_wart dno, double terp = 100.0, double fi = 200.0, double spad = 0.0)
    {
        // Terrain and diameter are the same on both sides of the node; only the inverts can
        // differ. The node is appended to profile 0, so its index equals the number of nodes added
        // before it. The returned reference points into the vector and may dangle after the next
        // append, so keep it only for the node added last.
        wezel w;
        w.dno = dno;
        w.terp_ef = {terp, terp};
        w.fi = {fi, fi};
        w.spad = spad;
        odcinki[0].wezly.push_back(w);
        return odcinki[0].wezly.back();
    }

    platform::ScopedScriptedUi ui;
};

TEST_F(ObjectParametersTest, CommentParameterAndKindDefaults)
{
    struct Case {
        const char *kom;
        const char *obiekt;
        double s1, s2;
    };
    // s1 is the number after the "@" and s2 the one after the slash; a part that is missing or
    // unreadable takes the default of the kind. In "@1,2 dalej" s1 reads 1.2 and s2, having no
    // slash, becomes 2000. A negative number is kept as written.
    const std::array<Case, 10> cases{{
        {"studnia @0.6/123.40", "rewizyjna", 0.6, 123.40},
        {"@1,2 dalej", "rewizyjna", 1.2, 2000.0},  // a comma as the separator; the blank ends it
        {"@abc", "rewizyjna", 0.2, 2000.0},        // letters: nothing, so the defaults
        {"", "wodomierzowa", 0.2, 2000.0},
        {"", "Rewizyjna", 0.0, 0.0},               // kinds are compared as stored
        {"@/", "rewizyjna", 0.2, 2000.0},
        {"@", "rów", 0.5, 0.0},
        {"x@-3", "hydrant nadz.", -3.0, 0.0},
        {"", "hydrant podz.", 80.0, 0.0},
        {"a@1.5x@2", "rynna", 1.5, 0.0},          // only the first "@" counts
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kom) + " / " + c.obiekt);
        const QString kom = QString::fromUtf8(c.kom);
        const QString obiekt = QString::fromUtf8(c.obiekt);
        EXPECT_DOUBLE_EQ(wyc_kol(kom, obiekt, QStringLiteral("s1")), c.s1);
        EXPECT_DOUBLE_EQ(wyc_kol(kom, obiekt, QStringLiteral("s2")), c.s2);
        // A key other than s1 and s2 gives 0 rather than a kind's default, even when the comment
        // holds both numbers.
        EXPECT_EQ(wyc_kol(kom, obiekt, QStringLiteral("s3")), 0.0);
    }
    EXPECT_EQ(wyc_kol(QStringLiteral("@1/2"), QStringLiteral("rewizyjna"), QStringLiteral("max")), 0.0);
}

TEST_F(ObjectParametersTest, CommentParameterWithACommaSeparatorSystem)
{
    platform::set_decimal_separator(',');
    // The dot must still be read when the system separator is a comma, so a comment written under
    // one setting keeps its value under the other.
    EXPECT_DOUBLE_EQ(wyc_kol(QStringLiteral("@0.6"), QStringLiteral("rewizyjna"), QStringLiteral("s1")), 0.6);
    EXPECT_DOUBLE_EQ(wyc_kol(QStringLiteral("@0,6/99,5"), QStringLiteral("rewizyjna"), QStringLiteral("s2")), 99.5);
}

TEST_F(ObjectParametersTest, ManholeHeightFromItsComment)
{
    struct Case {
        const char *name;
        const char *kom;
        double terp;
        double height;
    };
    // The height is the terrain minus the bottom, and the bottom is the lower of the written one
    // and the smaller invert, 98.4. A written 97.0 gives 100 - 97 = 3; a written 99.0 lies above
    // 98.4, so the height is 1.6. Terrain at 98.0 would give -0.4, which is held at 0.
    const std::array<Case, 4> cases{{
        {"no parameter: from the smaller invert", "", 100.0, 100.0 - 98.4},
        {"bottom written below the inverts", "@0.6/97.0", 100.0, 3.0},
        {"bottom written above the inverts counts the inverts", "@0.6/99.0", 100.0, 100.0 - 98.4},
        {"terrain under the bottom", "", 98.0, 0.0},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // add_node appends, while the check reads node 0; without clearing, later cases would
        // measure the first case's node.
        odcinki[0].wezly.clear();
        wezel &w = add_node({98.5, 98.4}, c.terp);
        w.obiekt = QStringLiteral("wodomierzowa");
        w.kom = QString::fromUtf8(c.kom);
        EXPECT_NEAR(wys_studz(0, 0), c.height, 1e-12);
    }
    // Only one node was added, so index 5 names none; the height is then 0.
    EXPECT_EQ(wys_studz(0, 5), 0.0);
    EXPECT_EQ(wys_studz(3, 0), 0.0);
}

TEST_F(ObjectParametersTest, DropAtACatalogueManhole)
{
    add_node({99.0, 99.0}, 101.0, 160.0, 1.0);
    // The inverts differ so that the drop shows which pipe was taken: over a bottom of 98.0 the
    // inflow gives 98.9 - 98.0 = 0.9 and the outflow 98.2 - 98.0 = 0.2.
    wezel &sump = add_node({98.9, 98.2}, 101.0, 250.0, 0.5);
    sump.obiekt = QStringLiteral("sump");
    // The previous segment falls towards the manhole: its 160 mm pipe drops 0.9 m.
    const Point3D inflow = przepad(0, 1, 98.0, odcinki, znak_spadku);
    // The point is used as a plain triple: x is the pipe diameter in mm, y the drop in metres, and
    // z stays 0.
    EXPECT_EQ(inflow.x, 160.0);
    EXPECT_NEAR(inflow.y, 0.9, 1e-12);
    EXPECT_EQ(inflow.z, 0.0);
    // Against the slope convention the outflow pipe counts.
    znak_spadku = -1;
    const Point3D outflow = przepad(0, 1, 98.0, odcinki, znak_spadku);
    EXPECT_EQ(outflow.x, 250.0);
    EXPECT_NEAR(outflow.y, 0.2, 1e-12);
    // The first node has no previous segment.
    odcinki[0].wezly[0].obiekt = QStringLiteral("sump");
    znak_spadku = 1;
    // The node's own pipe is used: 160 mm, dropping 99.0 - 98.5 = 0.5.
    EXPECT_EQ(przepad(0, 0, 98.5, odcinki, znak_spadku).x, 160.0);
    EXPECT_NEAR(przepad(0, 0, 98.5, odcinki, znak_spadku).y, 0.5, 1e-12);
    // Only "sump" exactly.
    sump.obiekt = QStringLiteral("Sump");
    EXPECT_EQ(przepad(0, 1, 98.0, odcinki, znak_spadku).x, 0.0);
    EXPECT_EQ(przepad(0, 1, 98.0, odcinki, znak_spadku).y, 0.0);
    EXPECT_EQ(przepad(0, 7, 98.0, odcinki, znak_spadku).x, 0.0);
}

TEST_F(ObjectParametersTest, CascadeWhereThePipeOrdinateJumps)
{
    add_node({100.0, 100.0}, 102.0, 300.0);
    add_node({99.80, 99.80}, 102.0, 200.0); // inflow 300 mm, outflow 200 mm, bottoms level
    add_node({99.5, 99.49996}, 102.0, 200.0);
    add_node({99.0, 98.0}, 102.0, 200.0);
    struct Case {
        int mode; // bottom, axis, top
        uint16_t node;
        bool cascade;
    };
    // At node 1 both inverts are 99.80, so the diameters alone make the jump: the axes lie at
    // 99.80 + 0.150 = 99.950 and 99.80 + 0.100 = 99.900, the tops at 100.100 and 100.000. At node
    // 3 the bottoms themselves are 1 m apart.
    const std::array<Case, 7> cases{{
        {0, 1, false}, // bottoms level
        {1, 1, true},  // axes 50 mm apart
        {2, 1, true},
        {0, 2, false}, // 0.04 mm is below the compared 0.1 mm
        {0, 3, true},
        {0, 0, false}, // the first node compares its own diameter
        {1, 0, false},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " node " << c.node);
        Form1.rg_PipeOrdinateMode = c.mode;
        EXPECT_EQ(jest_kaskada(0, c.node, odcinki, aktywny_profil, Form1), c.cascade);
    }
    EXPECT_FALSE(jest_kaskada(0, 9, odcinki, aktywny_profil, Form1));

    // A profile that is not shown compares by its own reference, not the panel's.
    odcinki.push_back(odcinki[0]);
    // The profile's own reference and the panel's mode are set to opposite values here and again
    // below, so reading the wrong one would turn either expectation round.
    odcinki[1].rzedna = 1;
    Form1.rg_PipeOrdinateMode = 0;
    EXPECT_TRUE(jest_kaskada(1, 1, odcinki, aktywny_profil, Form1));
    odcinki[1].rzedna = 0;
    Form1.rg_PipeOrdinateMode = 1;
    EXPECT_FALSE(jest_kaskada(1, 1, odcinki, aktywny_profil, Form1));
}

TEST_F(ObjectParametersTest, ClosingSumpsOfTheDrainageTrenches)
{
    // Only the flags within the trench amount are counted: for 3 these are true, false, true,
    // which gives 2. An amount of 9, beyond the six flags set here, still gives 5.
    Form1.sg_LastSump = {true, false, true, true, true, true};
    Form1.tb_DrainageTrenchAmount = 3;
    EXPECT_EQ(ile_koncowych_studz(Form1), 2);
    Form1.tb_DrainageTrenchAmount = 6;
    EXPECT_EQ(ile_koncowych_studz(Form1), 5);
    Form1.tb_DrainageTrenchAmount = 0;
    EXPECT_EQ(ile_koncowych_studz(Form1), 0);
    Form1.tb_DrainageTrenchAmount = 9;
    EXPECT_EQ(ile_koncowych_studz(Form1), 5);
}
} // namespace
