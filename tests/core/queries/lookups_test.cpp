#include "core/creation/creation_fixture_support.h"

#include "core/queries/lookups.h"

#include <cmath>
#include <limits>

namespace {

using CreationLookups = CreationTest;

TEST_F(CreationLookups, MaxIdAndIdToIndex)
{
    odcinki = {profile(3, "a", {1, 7, 3, 7}), profile(9, "b"), profile(4, "c", {2})};
    EXPECT_EQ(max_id(0), 7);
    EXPECT_EQ(max_id(1), 0); // no nodes
    EXPECT_EQ(max_id(5), 0); // no such profile

    EXPECT_EQ(node_id2idx(0, 7, odcinki), 1); // a repeated id: the first node wins
    EXPECT_EQ(node_id2idx(0, 3, odcinki), 2);
    EXPECT_EQ(node_id2idx(0, 2, odcinki), -1); // deleted or never there
    EXPECT_EQ(node_id2idx(1, 0, odcinki), -1);
    EXPECT_EQ(node_id2idx(7, 1, odcinki), -1);

    EXPECT_EQ(profil_id2idx(4, odcinki), 2);
    EXPECT_EQ(profil_id2idx(9, odcinki), 1);
    EXPECT_EQ(profil_id2idx(1, odcinki), -1);
}

TEST_F(CreationLookups, NodeBeforeChainageUsesHalfOpenSegments)
{
    odcinek o = profile(1, "p", {1, 2, 3});
    o.wezly[0].odl = 0.0;
    o.wezly[1].odl = 50.0;
    o.wezly[2].odl = 120.0;
    odcinki = {o, profile(2, "one", {1}), profile(3, "empty")};
    struct Case {
        double odl;
        int32_t expected;
    };
    const Case cases[] = {{0.0, 0},     {49.99, 0}, {50.0, 1},  {119.99, 1},
                          {120.0, -1}, {130.0, -1}, {-5.0, 0}, {std::nan(""), -1}};
    for (const Case &c : cases)
        EXPECT_EQ(znajdz_wezel_przed_odl(0, c.odl), c.expected) << c.odl;
    EXPECT_EQ(znajdz_wezel_przed_odl(1, -1.0), -1); // one node: no segment
    EXPECT_EQ(znajdz_wezel_przed_odl(2, 0.0), -1);
    EXPECT_EQ(znajdz_wezel_przed_odl(3, 0.0), -1); // no such profile
}

TEST(NextFreeId, NeverZeroNorRepeated)
{
    EXPECT_EQ(next_free_id({}), 1);
    EXPECT_EQ(next_free_id({1, 5, 3}), 6);
    EXPECT_EQ(next_free_id({0}), 1);
    // The largest id + 1 would wrap to 0 and clash with "no node": the first gap is used.
    EXPECT_EQ(next_free_id({65535, 1, 2, 4}), 3);

    std::vector<uint16_t> all;
    for (uint32_t id = 1; id <= std::numeric_limits<uint16_t>::max(); ++id)
        all.push_back(uint16_t(id));
    EXPECT_EQ(next_free_id(all), 0);
}

} // namespace
