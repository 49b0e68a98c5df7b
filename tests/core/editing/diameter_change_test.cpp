#include "core/editing/editing_fixture_support.h"

#include "core/editing/diameter_change.h"
#include "core/editing/node_operations.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"

#include <functional>

namespace {

using L = LogicalColumn;
using DiameterChange = EditingTest;

// The diameter (mm) a node side shows its pipe reference with: the inlet that of the pipe
// arriving, the outlet that of the pipe leaving.
double side_diameter(int node, bool outlet)
{
    return fi(0, outlet ? node : node - 1, QStringLiteral("s1"), odcinki);
}

// With the depth kept, the pipe top as the pipe ordinate and depths measured to it, a
// cover typed as 1.50 over a 160 mm pipe read 1.55 once the copy to the next node (Alt+Down)
// made the pipe 110 mm: the copy kept the invert and its depth. Typing the diameter moved
// the pipe at the node's outlet only, so the next node's inlet read 1.55 as well. Whichever
// way the diameter changes, a value entered at the pipe reference (a pipe ordinate while
// the inverts are kept, a depth while the depths are) stays as entered on every side of
// every node, and the pipe moves.
TEST_F(DiameterChange, ValuesEnteredAtTheReferenceStayAndThePipeMoves)
{
    struct Path {
        const char *name;
        std::function<void()> change;
        bool both; // the pipes of nodes 1 and 2 are 110 mm after the change
    };
    const Path paths[] = {
        {"typed", [] { commit(L::fi, 1, "110"); commit(L::fi, 2, "110"); }, true},
        {"copied down", [] { commit(L::fi, 1, "110"); ASSERT_TRUE(kopiuj_do_sasiada(0, 1, 2, L::fi)); }, true},
        {"copied up", [] { commit(L::fi, 2, "110"); ASSERT_TRUE(kopiuj_do_sasiada(0, 2, 1, L::fi)); }, true},
        {"last pipe typed", [] { commit(L::fi, 2, "110"); }, false},
        {"first pipe typed", [] { commit(L::fi, 0, "110"); }, false},
    };
    for (const Path &path : paths)
        for (uint8_t kept : {uint8_t(0), uint8_t(1)})
            for (int reference : {0, 1, 2})
                for (uint8_t to_reference : {uint8_t(0), uint8_t(1)}) {
                    SCOPED_TRACE(testing::Message() << path.name << ", kept " << int(kept) << ", reference "
                                                    << reference << ", depth to the reference " << int(to_reference));
                    odcinki = {profile(1, "W1", 4)};
                    odcinek &o = odcinki[0];
                    for (wezel &w : o.wezly)
                        w.fi = {160, 160};
                    o.stala = kept;
                    Form1.rg_ManuallyValue = kept;
                    o.rzedna = uint8_t(reference);
                    Form1.rg_PipeOrdinateMode = reference;
                    opcja_zaglebienie = to_reference;
                    przelicz(0, false, GridSlot::all());
                    for (int i = 0; i < 4; ++i)
                        commit(kept == 0 ? L::dno : L::zag, i, kept == 0 ? QString::number(100.0 - 0.3 * i) : "1.5");

                    path.change();

                    const double k = reference;
                    for (int i = 0; i < 4; ++i)
                        for (bool outlet : {false, true}) {
                            SCOPED_TRACE(testing::Message() << "node " << i << (outlet ? " outlet" : " inlet"));
                            const double d = side_diameter(i, outlet);
                            if (kept == 0) {
                                const double shown = (outlet ? node(i).dno.s2 : node(i).dno.s1) + d * k / 2000.0;
                                EXPECT_NEAR(shown, 100.0 - 0.3 * i, 1e-9);
                            } else {
                                const double shown =
                                    (outlet ? node(i).zag.s2 : node(i).zag.s1) - d * to_reference * k / 2000.0;
                                EXPECT_NEAR(shown, 1.5, 1e-9);
                            }
                        }
                    EXPECT_EQ(node(1).fi.s1 == 110.0 && node(2).fi.s1 == 110.0, path.both) << path.name;
                }
}

} // namespace
