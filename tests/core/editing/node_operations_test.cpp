#include "core/editing/editing_fixture_support.h"

#include "core/editing/node_operations.h"
#include "core/editing/object_reference.h"
#include "core/objects/node_lookup.h"
#include "core/objects/pipe_systems.h"
#include "core/state/topcje_state.h"

namespace {

using L = LogicalColumn;
using NodeOperations = EditingTest;

TEST_F(NodeOperations, DeletingNodesDetachesExactlyWhatWasPlacedAtThem)
{
    odcinki[0] = profile(1, "K1", 6);
    odcinek &o = odcinki[0];
    for (uint16_t id = 1; id <= 6; ++id) {
        kolizja k;
        k.wezel_id = id;
        o.kolizje.push_back(k);
    }
    ASSERT_EQ(usun_wezly(0, 1, 3), 3);
    std::vector<uint16_t> placed;
    for (const kolizja &k : odcinki[0].kolizje)
        placed.push_back(k.wezel_id);
    EXPECT_EQ(placed, (std::vector<uint16_t>{1, 0, 0, 0, 5, 6}));
    EXPECT_EQ(odcinki[0].wezly.size(), 3u);
}

TEST_F(NodeOperations, ANewNodeTakingADeletedNodesIdInheritsNothingOfIt)
{
    odcinki.push_back(profile(2, "W1", 2));
    odcinek &o = odcinki[0];
    const uint16_t id = 3; // the largest id: the next insertion takes it again
    kolizja k;
    k.wezel_id = id;
    o.kolizje = {k};
    oslonowa tube;
    tube.wezel_id = id;
    o.oslonowe = {tube};
    przekroj section;
    section.wezel_id = id;
    o.przekroje = {section};
    teren_opis desc;
    desc.wezel_id = id;
    o.opisy_terenu = {desc};
    granica_opis boundary;
    boundary.wezel_id = id;
    o.granice = {boundary};
    rzedne_npm ordinate;
    ordinate.wezel_id = id;
    o.rzedne = {ordinate};
    kolizja link;
    link.pol_odcinek_id = 1;
    link.pol_wezel_id = id;
    odcinki[1].kolizje = {link};
    mat_studzienka manhole;
    manhole.inlets = inlet_key(1, 2) + QChar(inlet_separator) + inlet_key(1, id) + QChar(inlet_separator);
    biezacy_projekt.studzienki = {manhole};
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = id;
    o.osadniki = {tank};

    ASSERT_EQ(usun_wezly(0, 2, 2), 1);
    ASSERT_TRUE(wstaw(true));
    ASSERT_EQ(odcinki[0].wezly.back().id, id);

    const odcinek &after = odcinki[0];
    EXPECT_EQ(after.kolizje[0].wezel_id, 0);
    EXPECT_EQ(after.oslonowe[0].wezel_id, 0);
    EXPECT_EQ(after.przekroje[0].wezel_id, 0);
    EXPECT_EQ(after.opisy_terenu[0].wezel_id, 0);
    EXPECT_EQ(after.granice[0].wezel_id, 0);
    EXPECT_EQ(after.rzedne[0].wezel_id, 0);
    EXPECT_EQ(odcinki[1].kolizje[0].pol_odcinek_id, 0);
    EXPECT_EQ(odcinki[1].kolizje[0].pol_wezel_id, 0);
    EXPECT_FALSE(inlets_hold(biezacy_projekt.studzienki[0].inlets, 1, id));
    EXPECT_TRUE(inlets_hold(biezacy_projekt.studzienki[0].inlets, 1, 2));
    EXPECT_TRUE(after.osadniki.empty());
}

TEST_F(NodeOperations, CleanUpDeletesOnlyNodesWithoutAnyUserData)
{
    odcinek &o = odcinki[0];
    o.stala = 2;
    // Nodes 1..4 between K1.1 and the last node: empty, named, with an object and a
    // manhole, with a comment; the last node is empty too.
    std::vector<wezel> nodes{o.wezly[0]};
    for (int i = 0; i < 5; ++i) {
        wezel w = czysty_wezel();
        w.id = uint16_t(10 + i);
        w.ter = w.ter_ef = {0, 0};
        w.fi = {300, 300};    // auto-filled diameters and inverts are no user data
        w.dno = {99.0, 99.0};
        nodes.push_back(w);
    }
    nodes[2].wez = "S7";
    nodes[3].obiekt = "sump";
    nodes[4].kom = "keep";
    o.wezly = nodes;
    kasowanie_pustych();
    std::vector<uint16_t> ids;
    for (const wezel &w : odcinki[0].wezly)
        ids.push_back(w.id);
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 11, 12, 13, 14}));
}

// The clean-up keeps an empty node with anything attached to it, of every kind, as each
// node's own question (wezel_pusty) finds, and deletes the others: what is attached is
// gathered once for a profile, and a record at another node, an inlet of another profile
// or a link from another profile keeps nothing.
TEST_F(NodeOperations, CleanUpKeepsEveryEmptyNodeSomethingIsAttachedTo)
{
    odcinki.push_back(profile(2, "W1", 3));
    odcinek &o = odcinki[0];
    std::vector<wezel> nodes{o.wezly[0]};
    for (uint16_t id = 10; id < 22; ++id) {
        wezel w = czysty_wezel();
        w.id = id;
        nodes.push_back(w);
    }
    o.wezly = nodes;
    const auto at = [](auto record, uint16_t id) {
        record.wezel_id = id;
        return record;
    };
    o.kolizje = {at(kolizja{}, 10)};
    o.oslonowe = {at(oslonowa{}, 11)};
    o.przekroje = {at(przekroj{}, 12)};
    o.opisy_terenu = {at(teren_opis{}, 13)};
    o.granice = {at(granica_opis{}, 14)};
    o.rzedne = {at(rzedne_npm{}, 15)};
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 16;
    o.osadniki = {tank};
    mat_studzienka manhole;
    manhole.inlets = inlet_key(o.idp, 17) + QChar(inlet_separator) + inlet_key(2, 18) + QChar(inlet_separator);
    mat_studzienka other;
    other.inlets = QStringLiteral(" ") + inlet_key(o.idp, 19) + QStringLiteral(" ") + QChar(inlet_separator);
    biezacy_projekt.studzienki = {manhole, other};
    kolizja link; // a link from another profile to node 20 attaches nothing to it
    link.pol_odcinek_id = o.idp;
    link.pol_wezel_id = 20;
    odcinki[1].kolizje = {link, at(kolizja{}, 21)};
    std::vector<uint16_t> kept{1};
    for (std::size_t n = 1; n < o.wezly.size(); ++n)
        if (!wezel_pusty(0, uint16_t(n)) || n + 1 == o.wezly.size())
            kept.push_back(o.wezly[n].id);
    EXPECT_EQ(kept, (std::vector<uint16_t>{1, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21}));
    kasowanie_pustych();
    std::vector<uint16_t> ids;
    for (const wezel &w : odcinki[0].wezly)
        ids.push_back(w.id);
    EXPECT_EQ(ids, kept);
}

TEST_F(NodeOperations, NodePasteKeepsTheTargetsIdAndCopyToANeighbourCopiesTheEnteredValue)
{
    kopiuj_wezel(0, sg1.FixedRows + 0);
    sg1.Row = sg1.FixedRows + 2;
    ASSERT_TRUE(wklej_wezel());
    EXPECT_EQ(node(2).id, 3);
    EXPECT_EQ(node(2).wez, "K1.1");
    EXPECT_EQ(node(2).fi, (dwie_wart{200, 200}));

    node(0).ter = {0, 0}; // terrain not entered: its interpolated value is not copied
    ASSERT_TRUE(kopiuj_do_sasiada(0, 0, 1, L::ter));
    EXPECT_EQ(node(1).ter, (dwie_wart{0, 0}));
    EXPECT_FALSE(kopiuj_do_sasiada(0, 2, 3, L::ter));
}

// A node pasted from a profile of another pipe system is linked to its new profile's
// system at once and takes its material, as the project opened from its file has it: it
// kept the other profile's link, and only the next opening gave it the material.
TEST_F(NodeOperations, APastedNodeTakesThePipeSystemAndMaterialOfItsNewProfile)
{
    const auto system = [](int32_t id, const char *material, QStringList sizes) {
        mat_rura_typosz s;
        s.dane_glowne.indeks = id;
        s.dane_dodatkowe.material = material;
        s.srednice = std::move(sizes);
        return s;
    };
    biezacy_projekt.typoszeregi = {system(1, "PVC-U", {"200", "300"}), system(3, "PP", {"300", "500"})};
    topcje.cb_Material = true;
    odcinki.push_back(profile(2, "D1", 3));
    odcinki[0].main_typosz_id = 1;
    odcinki[1].main_typosz_id = 3;
    tPipeSystem.odswiez_idx_w_odc(-1, -1);
    przelicz(0, false, GridSlot::all());
    przelicz(1, false, GridSlot::all());
    ASSERT_EQ(node(1, 1).mat, "PP");

    aktywny_profil = 1;
    kopiuj_wezel(1, sg1.FixedRows + 1);
    aktywny_profil = 0;
    sg1.Row = sg1.FixedRows + 1;
    ASSERT_TRUE(wklej_wezel());
    EXPECT_EQ(node(1).typosz_idx, 0);
    EXPECT_EQ(node(1).mat, "PVC-U");
    // As an opening links the nodes: nothing moves.
    const std::vector<wezel> pasted = odcinki[0].wezly;
    tPipeSystem.odswiez_idx_w_odc(-1, -1);
    przelicz(0, false, GridSlot::all());
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        EXPECT_EQ(odcinki[0].wezly[i].typosz_idx, pasted[i].typosz_idx) << i;
        EXPECT_EQ(odcinki[0].wezly[i].mat, pasted[i].mat) << i;
    }
}

TEST_F(NodeOperations, ObjectReferencesAreReadOnlyInTheirExactForm)
{
    EXPECT_TRUE(parse_object_reference("osadnik|0|1").has_value());
    EXPECT_EQ(parse_object_reference("sump|2|5")->index, 5);
    for (const char *text : {"a|b", "a|1|2|3", "osadnik|x|1", "osadnik|1|", "|1|2", "1,5|2"})
        EXPECT_FALSE(parse_object_reference(text).has_value()) << text;
}

TEST_F(NodeOperations, ATankReferenceGivesTheTargetNodeACopyOfTheTank)
{
    odcinek &o = odcinki[0];
    node(0).obiekt = "osadnik";
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 1;
    tank.dane_dodatkowe.opis = "T1";
    o.osadniki = {tank};
    const auto ref = object_reference(0, 0);
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(*ref, "osadnik|0|0");
    ASSERT_TRUE(take_object_reference(*parse_object_reference(*ref), 0, 2));
    ASSERT_EQ(odcinki[0].osadniki.size(), 2u);
    EXPECT_EQ(odcinki[0].osadniki[1].dane_dodatkowe.nr, 3);
    EXPECT_EQ(odcinki[0].osadniki[1].dane_dodatkowe.opis, "T1");
    EXPECT_FALSE(take_object_reference({"osadnik", 0, 7}, 0, 2));
}

} // namespace
