// The index of node names finds where a profile joins another as a scan over the whole
// project does: the last inner node of the name, of another profile of the network type,
// among names repeated across profiles, names given during the pass, and names changed
// since the index was built.
#include "core/model/named_profile_support.h"
#include "global_state_support.h"

#include "core/model/project_state.h"
#include "core/recompute/recompute_name_index.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace {

class RecomputeNameIndexTest : public ::testing::Test {
protected:
    void SetUp() override { reset_global_state(); }
    void TearDown() override { reset_global_state(); }

    static void profile(char type, std::initializer_list<const char *> names)
    {
        odcinki.push_back(named_profile(names, QChar(type)));
    }

    // Every name of the project and a missing one, from every profile, for both types
    // (an unnamed node joins nothing: no empty name is looked for).
    static void expect_as_scan(const RecomputeNameIndex &index)
    {
        QStringList names = {QStringLiteral("brak")};
        for (const odcinek &o : odcinki)
            for (const wezel &w : o.wezly)
                if (!w.wez.isEmpty())
                    names << w.wez;
        for (const QString &name : names)
            for (uint16_t skip = 0; skip <= odcinki.size(); ++skip)
                for (QChar type : {QChar(u'k'), QChar(u'w')}) {
                    const std::optional<node_place> by_index = index.last_inner_match(name, skip, type);
                    const std::optional<node_place> by_scan = scan_last_inner_match(name, skip, type);
                    ASSERT_EQ(by_index.has_value(), by_scan.has_value()) << name.toStdString() << " " << skip;
                    if (by_scan) {
                        EXPECT_EQ(by_index->profile, by_scan->profile) << name.toStdString() << " " << skip;
                        EXPECT_EQ(by_index->node, by_scan->node) << name.toStdString() << " " << skip;
                    }
                }
    }
};

TEST_F(RecomputeNameIndexTest, FindsTheLastInnerNodeAsAScanDoes)
{
    profile('k', {"A", "S1", "S2", "S1", "B"});
    profile('k', {"S1", "X", "S2", "Y"});
    profile('w', {"S1", "S1", "S2", "Z"});
    profile('k', {"", "S2", "", "C"});
    profile('k', {"S2", "S1"}); // two nodes: no inner node
    RecomputeNameIndex index(odcinki);
    expect_as_scan(index);

    // Names given during the pass, one of them where an older one stood.
    odcinki[3].wezly[2].wez = QStringLiteral("S1");
    index.add(3, 2, QStringLiteral("S1"));
    odcinki[1].wezly[1].wez = QStringLiteral("S2");
    index.add(1, 1, QStringLiteral("S2"));
    expect_as_scan(index);
}

// Every node bearing a name, as a scan finds them in profile and node order: the names
// as built, those given since (one where an older name stood) and none that was changed.
TEST_F(RecomputeNameIndexTest, FindsEveryNodeOfANameAsAScanDoes)
{
    odcinki.clear();
    profile('k', {"A", "S1", "S2", "S1", "B"});
    profile('w', {"S1", "", "S2"});
    profile('k', {"S2", "S1"});
    RecomputeNameIndex index(odcinki);
    odcinki[1].wezly[1].wez = QStringLiteral("S1");
    index.add(1, 1, QStringLiteral("S1"));
    odcinki[0].wezly[3].wez = QStringLiteral("C");
    index.add(0, 3, QStringLiteral("C"));
    for (const char *name : {"S1", "S2", "C", "A", "brak"}) {
        std::vector<node_place> scanned;
        for (uint16_t p = 0; p < odcinki.size(); ++p)
            for (uint16_t i = 0; i < odcinki[p].wezly.size(); ++i)
                if (odcinki[p].wezly[i].wez == QLatin1String(name))
                    scanned.push_back({p, i});
        std::vector<node_place> found{{9, 9}}; // appended to
        index.places_named(QString::fromLatin1(name), found);
        scanned.insert(scanned.begin(), node_place{9, 9});
        EXPECT_EQ(found, scanned) << name;
    }
}

} // namespace
