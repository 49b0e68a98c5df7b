/*
 * Checks that an id leads to the position of its node or profile in the vector, whether through an
 * IdIndex built beforehand, a direct find function or a ProjectIdIndex, which takes a profile id
 * and a node id together. The first of equal ids counts, and an absent id gives an empty optional.
 */
#include "core/model/id_index.h"
#include "core/model/project_id_index.h"

#include <gtest/gtest.h>

#include <random>

namespace {

odcinek profile_with_ids(uint16_t idp, std::initializer_list<uint16_t> ids)
{
    odcinek o;
    o.idp = idp;
    for (uint16_t id : ids) {
        wezel w;
        w.id = id;
        o.wezly.push_back(w);
    }
    return o;
}

TEST(IdIndex, FindsNodesByIdWithGapsAndDuplicates)
{
    // ids read from a file keep their gaps; a damaged file may repeat one
    const odcinek o = profile_with_ids(1, {2, 5, 3, 40000, 5, 0});
    const IdIndex index = node_id_index(o);
    struct Case {
        uint16_t id;
        std::optional<uint16_t> expected;
    };
    // Id 5 stands at positions 1 and 4 and must give 1. Id 0 is found like the others here, at
    // position 5.
    const Case cases[] = {{2, 0}, {5, 1}, {3, 2}, {40000, 3}, {0, 5}, {1, std::nullopt}, {65535, std::nullopt}};
    for (const Case &c : cases) {
        EXPECT_EQ(index.index_of(c.id), c.expected) << c.id;
        EXPECT_EQ(find_node_index(o, c.id), c.expected) << c.id;
    }
    EXPECT_FALSE(node_id_index(odcinek{}).index_of(0).has_value());
    EXPECT_FALSE(find_node_index(odcinek{}, 0).has_value());
}

TEST(IdIndex, AgreesWithAScanOnRandomIds)
{
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> id(0, 300);
    odcinek o;
    // 500 nodes share at most 301 ids, so repeats are certain, while probe 301 is never drawn and
    // must miss in both lookups.
    for (int i = 0; i < 500; ++i) {
        wezel w;
        w.id = uint16_t(id(rng));
        o.wezly.push_back(w);
    }
    const IdIndex index = node_id_index(o);
    for (int probe = 0; probe <= 301; ++probe)
        ASSERT_EQ(index.index_of(uint16_t(probe)), find_node_index(o, uint16_t(probe))) << probe;
}

TEST(ProjectIdIndex, ResolvesLinksAcrossProfiles)
{
    // Node id 2 occurs in two profiles, so only the profile id can tell {0, 1} from {1, 1}.
    const std::vector<odcinek> profiles = {profile_with_ids(3, {1, 2}), profile_with_ids(1, {7, 2}),
                                           profile_with_ids(9, {})};
    EXPECT_EQ(find_profile_index(profiles, 1), uint16_t(1));
    EXPECT_EQ(profile_id_index(profiles).index_of(9), uint16_t(2));

    const ProjectIdIndex ids(profiles);
    EXPECT_EQ(ids.find(1, 2), (node_place{1, 1}));
    EXPECT_EQ(ids.find(3, 2), (node_place{0, 1}));
    EXPECT_FALSE(ids.find(1, 1).has_value()); // node of another profile
    EXPECT_FALSE(ids.find(9, 0).has_value()); // profile without nodes
    EXPECT_FALSE(ids.find(0, 1).has_value()); // 0 = no link
    EXPECT_EQ(ids.profile_index(3), uint16_t(0));
}

} // namespace
