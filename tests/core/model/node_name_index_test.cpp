// The project's kept index of node names stands only while it tells every name where a
// scan finds it: each way a name comes into a profile, or moves, lets it go.
#include "core/model/named_profile_support.h"
#include "core/model/node_name_index_support.h"
#include "global_state_support.h"

#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

std::vector<wezel> &nodes(std::size_t p) { return odcinki[p].wezly; }

class NodeNameIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        odcinki = {named_profile({"A", "", "B", "C"}), named_profile({"C", "D", "", "E"}), named_profile({"", "", "", ""})};
        // Room for one node more in each profile, so that a node added keeps the profile
        // where it stands in memory.
        for (odcinek &o : odcinki)
            o.wezly.reserve(o.wezly.size() + 4);
        spare = named_profile({"F", "G", "A", "H"});
    }
    void TearDown() override
    {
        clear_undo_lists();
        reset_global_state();
    }

    odcinek spare;
};

struct Way {
    const char *what;
    std::function<void(odcinek &)> write;
};

TEST_F(NodeNameIndexTest, EveryWayANameComesIntoAProfileLetsTheIndexGo)
{
    const Way ways[] = {
        {"a name typed", [](odcinek &) { nodes(0)[1].wez = QStringLiteral("F"); }},
        {"a name made from another", [](odcinek &) { nodes(0)[0].wez = nodes(0)[0].wez + "1"; }},
        {"a name cleared", [](odcinek &) { nodes(0)[2].wez.clear(); }},
        {"a node copied over another", [](odcinek &s) { nodes(2)[1] = s.wezly[0]; }},
        {"a node moved over another", [](odcinek &) { nodes(2)[0] = std::move(nodes(1)[3]); }},
        {"two nodes of two profiles swapped", [](odcinek &) { std::swap(nodes(0)[2], nodes(2)[2]); }},
        {"a node added", [](odcinek &s) { nodes(2).push_back(s.wezly[1]); }},
        {"a node inserted", [](odcinek &s) { nodes(0).insert(nodes(0).begin() + 1, s.wezly[1]); }},
        {"a node removed", [](odcinek &) { nodes(0).erase(nodes(0).begin() + 1); }},
        {"the nodes reversed", [](odcinek &) { std::reverse(nodes(1).begin(), nodes(1).end()); }},
        {"the nodes sorted by name",
         [](odcinek &) {
             std::sort(nodes(0).begin(), nodes(0).end(), [](const wezel &a, const wezel &b) { return b.wez < a.wez; });
         }},
        {"the unnamed nodes cleared and as many named made in their place",
         [](odcinek &s) {
             nodes(2).clear();
             for (const wezel &w : s.wezly)
                 nodes(2).push_back(w);
         }},
        {"the nodes given those of another profile", [](odcinek &s) { nodes(2) = s.wezly; }},
        {"two profiles swapped", [](odcinek &) { std::swap(odcinki[0], odcinki[2]); }},
        {"a profile removed", [](odcinek &) { odcinki.erase(odcinki.begin()); }},
        {"a profile added", [](odcinek &s) { odcinki.insert(odcinki.begin(), s); }},
        {"a profile moved in", [](odcinek &s) { odcinki[2] = std::move(s); }},
        {"the project replaced", [](odcinek &s) { odcinki = {s, s}; }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        SetUp();
        ASSERT_TRUE(NodeNameIndex::built());
        way.write(spare);
        EXPECT_EQ(name_index_misses().toStdString(), "");
        // What is kept now, or built again, finds every name.
        const std::shared_ptr<const NodeNameIndex> again = NodeNameIndex::built();
        EXPECT_EQ(name_index_misses().toStdString(), "");
        std::vector<node_place> places;
        again->places_named(QStringLiteral("A"), places);
        for (const node_place &at : places)
            EXPECT_EQ(odcinki[at.profile].wezly[at.node].wez, QStringLiteral("A"));
    }
}

// A copy of a node made aside, or kept aside and written over, leaves the index standing;
// the same name written into a profile lets it go.
TEST_F(NodeNameIndexTest, CopiesMadeAsideKeepTheIndex)
{
    const std::shared_ptr<const NodeNameIndex> built = NodeNameIndex::built();
    wezel kept_aside = copy_aside(nodes(0)[0]);
    EXPECT_EQ(NodeNameIndex::kept(), built);
    assign_aside(kept_aside, nodes(1)[1]);
    EXPECT_EQ(NodeNameIndex::kept(), built);
    EXPECT_EQ(kept_aside.wez, QStringLiteral("D"));
    nodes(2)[0] = kept_aside;
    EXPECT_EQ(NodeNameIndex::kept(), nullptr);
    EXPECT_EQ(name_index_misses().toStdString(), "");
}

// A terrain typed at a node where a branch joins, its undo and its redo write no name: the
// index stands through them, so that each asks it instead of scanning the project.
TEST_F(NodeNameIndexTest, TerrainEditsUndoAndRedoKeepTheIndex)
{
    platform::ScopedScriptedUi ui;
    ProjectShape shape;
    shape.nodes = 900;
    shape.profiles_per_type = 4;
    generate_project(shape);
    przelicz_przeplywy();
    recompute_profiles(false);
    aktywny_profil = 0;
    clear_undo_lists();
    int joint = -1;
    for (std::size_t i = 1; joint < 0 && i + 1 < nodes(0).size(); ++i)
        for (std::size_t p = 1; p < odcinki.size(); ++p)
            if (!nodes(p).empty() && odcinki[p].networktype == odcinki[0].networktype &&
                (nodes(p).back().wez == nodes(0)[i].wez || nodes(p).front().wez == nodes(0)[i].wez))
                joint = int(i);
    ASSERT_GE(joint, 0);
    const std::shared_ptr<const NodeNameIndex> built = NodeNameIndex::built();
    const dwie_wart terrain = nodes(0)[std::size_t(joint)].ter_ef;
    ASSERT_TRUE(zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], joint, QString::number(terrain.s1 + 0.75)));
    EXPECT_NE(nodes(0)[std::size_t(joint)].ter_ef.s1, terrain.s1);
    EXPECT_EQ(NodeNameIndex::kept(), built);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(nodes(0)[std::size_t(joint)].ter_ef.s1, terrain.s1);
    EXPECT_EQ(NodeNameIndex::kept(), built);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(NodeNameIndex::kept(), built);
}

} // namespace
