#include "core/editing/editing_fixture_support.h"

#include "core/editing/node_changes.h"
#include "core/editing/node_operations.h"
#include "core/editing/undo.h"
#include "core/editing/undo_step.h"
#include "core/model/undo_lists.h"
#include "core/objects/node_lookup.h"

namespace {

using L = LogicalColumn;
using Undo = EditingTest;

TEST_F(Undo, ThreeEditsOfOneCellAreUndoneAndRedoneInTurn)
{
    for (const char *v : {"103", "104", "105"})
        commit(L::ter, 0, v);
    ASSERT_EQ(lista_cofnij.size(), 3u);
    EXPECT_TRUE(can_undo());
    EXPECT_FALSE(can_redo());
    for (double expected : {104.0, 103.0, 102.0}) {
        EXPECT_EQ(cofnij(), 0);
        EXPECT_EQ(node(0).ter, (dwie_wart{expected, expected}));
    }
    EXPECT_EQ(cofnij(), -1);
    EXPECT_FALSE(can_undo());
    for (double expected : {103.0, 104.0, 105.0}) {
        EXPECT_EQ(ponow(), 0);
        EXPECT_EQ(node(0).ter, (dwie_wart{expected, expected}));
    }
}

TEST_F(Undo, TheListKeepsTheNewestHundredEntries)
{
    for (int i = 0; i < 101; ++i)
        commit(L::ter, 0, QString::number(110 + i));
    EXPECT_EQ(lista_cofnij.size(), 100u);
    while (cofnij() >= 0) {
    }
    // The first edit (102 -> 110) can no longer be taken back.
    EXPECT_EQ(node(0).ter, (dwie_wart{110, 110}));
}

TEST_F(Undo, UnchangedTextMakesNoEntryAndAnEditAfterUndoKeepsTheRedoList)
{
    commit(L::kom, 0, "");
    EXPECT_TRUE(lista_cofnij.empty());
    commit(L::kom, 0, "a");
    commit(L::kom, 0, "b");
    cofnij();
    ASSERT_EQ(lista_ponow.size(), 1u);
    commit(L::mat, 1, "PE");
    EXPECT_EQ(lista_ponow.size(), 1u);
    ponow();
    EXPECT_EQ(node(0).kom, "b");
}

// A step of whole profiles (nodes deleted) is undone and redone with the other entries in
// stack order; once undone, a new change ends the redo list, since putting the profile
// back whole would take the new change away.
TEST_F(Undo, AWholeProfileStepTakesItsTurnAndANewChangeEndsItsRedo)
{
    commit(L::kom, 0, "a");
    ProfilesStep step({0});
    ASSERT_EQ(usun_wezly(0, 1, 2), 2);
    ASSERT_TRUE(step.record());
    commit(L::kom, 0, "b");
    EXPECT_EQ(cofnij(), 0);
    EXPECT_EQ(node(0).kom, "a");
    EXPECT_EQ(cofnij(), 0);
    EXPECT_EQ(odcinki[0].wezly.size(), 3u);
    EXPECT_EQ(cofnij(), 0);
    EXPECT_EQ(node(0).kom, "");
    EXPECT_EQ(ponow(), 0);
    EXPECT_EQ(ponow(), 0);
    EXPECT_EQ(odcinki[0].wezly.size(), 1u);
    EXPECT_EQ(node(0).kom, "a");
    EXPECT_EQ(cofnij(), 0);
    ASSERT_EQ(lista_ponow.size(), 2u);
    commit(L::mat, 1, "PE");
    EXPECT_TRUE(lista_ponow.empty());
    EXPECT_EQ(odcinki[0].wezly.size(), 3u);
}

// Profile W1's node 2 bears the name of K1's first node and has a manhole of its own, found
// by its inlet (the name finds K1's). Deleting K1's first node leaves the name to the
// namesake, whose manhole took it only at the next look. It takes it with the step, and
// undo gives both manholes back.
TEST_F(Undo, AManholeFoundByItsInletTakesTheNameADeletedNodeLeaves)
{
    odcinki.push_back(profile(2, "W1", 3));
    node(0).obiekt = node(1, 1).obiekt = "sump";
    node(1, 1).wez = node(0).wez;
    mat_studzienka first, namesake;
    first.dane_dodatkowe.nazwa_wezla = node(0).wez;
    first.inlets = inlet_key(1, node(0).id) + QChar(inlet_separator);
    namesake.dane_dodatkowe.nazwa_wezla = QStringLiteral("W1.2");
    namesake.inlets = inlet_key(2, node(1, 1).id) + QChar(inlet_separator);
    biezacy_projekt.studzienki = {first, namesake};
    const auto names = [] {
        QStringList out;
        for (const mat_studzienka &m : biezacy_projekt.studzienki)
            out << m.dane_dodatkowe.nazwa_wezla;
        return out;
    };

    ProfilesStep step({0});
    ASSERT_EQ(usun_wezly(0, 0, 0), 1);
    ASSERT_TRUE(step.record());
    EXPECT_TRUE(names().contains(QStringLiteral("K1.1")));
    EXPECT_FALSE(names().contains(QStringLiteral("W1.2")));
    cofnij();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("K1.1"), QStringLiteral("W1.2")}));
}

// A crossing keeps its node's chainage. Undoing a length put the chainages back and left
// the crossing where the length had moved it, until the next look recomputed the profile.
TEST_F(Undo, ACrossingFollowsTheChainageUndoPutsBack)
{
    kolizja k;
    k.wezel_id = node(2).id;
    odcinki[0].kolizje = {k};
    przelicz(0, false, GridSlot::all());
    ASSERT_EQ(odcinki[0].kolizje[0].pikieta_wezla, 100);
    commit(L::dlug, 0, "80");
    ASSERT_EQ(odcinki[0].kolizje[0].pikieta_wezla, 130);
    cofnij();
    EXPECT_EQ(node(2).odl, 100);
    EXPECT_EQ(odcinki[0].kolizje[0].pikieta_wezla, 100);
    ponow();
    EXPECT_EQ(odcinki[0].kolizje[0].pikieta_wezla, 130);
}

// An entry stays on the redo list while other edits go on. Redone later, it put back the
// chainages of its time over the lengths edited since (a chainage of 400 m among nodes
// 50 m apart in a random run), which only the next look mended. A redo whose values have
// been moved since recomputes what it wrote.
TEST_F(Undo, ARedoAfterOtherEditsLeavesTheProfileRecomputed)
{
    commit(L::dlug, 0, "80");
    cofnij();
    commit(L::dlug, 1, "70");
    ASSERT_EQ(lista_ponow.size(), 1u);
    ponow();
    EXPECT_EQ(node(0).dlug, 80);
    EXPECT_EQ(node(1).odl, 80);
    EXPECT_EQ(node(2).odl, 150);
    const std::vector<wezel> redone = odcinki[0].wezly;
    przelicz(0, false, GridSlot::all());
    for (std::size_t i = 0; i < redone.size(); ++i)
        EXPECT_EQ(node(int(i)).odl, redone[i].odl) << i;

    // A chainage typed where the lengths give the chainages changes nothing but makes an
    // entry; redone after a length edit, it wrote its old chainage over the new one.
    commit(L::odl, 2, "400");
    ASSERT_EQ(node(2).odl, 150);
    cofnij();
    commit(L::dlug, 0, "90");
    ponow();
    EXPECT_EQ(node(2).odl, 160);
}

TEST_F(Undo, UndoOfAnotherProfilesEditMakesThatProfileActive)
{
    odcinki.push_back(profile(2, "W1", 2));
    aktywny_profil = 1;
    commit(L::kom, 0, "w");
    aktywny_profil = 0;
    EXPECT_EQ(cofnij(), 1);
    EXPECT_EQ(aktywny_profil, 1);
    EXPECT_EQ(odcinki[1].wezly[0].kom, "");
}

TEST_F(Undo, AfterAColumnMoveUndoWritesTheColumnThatWasEdited)
{
    commit(L::ter, 0, "105");
    // The user swaps the terrain and invert columns.
    std::swap(kolejnosc_kolumn[GridSlot(0)], kolejnosc_kolumn[GridSlot(1)]);
    rebuild_column_maps();
    const dwie_wart dno = node(0).dno;
    cofnij();
    EXPECT_EQ(node(0).ter, (dwie_wart{102, 102}));
    EXPECT_EQ(node(0).dno, dno);
}

TEST_F(Undo, AfterNodesAreInsertedOrDeletedUndoFindsItsNodeOrDropsTheEntry)
{
    commit(L::kom, 2, "last");
    commit(L::kom, 1, "middle");
    sg1.Row = sg1.FixedRows; // insert before the first node
    ASSERT_TRUE(wstaw(false));
    // The edited nodes now stand at 2 and 3: undo finds them by id.
    EXPECT_EQ(cofnij(), 0);
    EXPECT_EQ(node(2).kom, "");
    EXPECT_EQ(node(3).kom, "last");
    ponow();
    // The node of the first edit goes; its entry is dropped, and the list stays in bounds.
    ASSERT_EQ(usun_wezly(0, 3, 3), 1);
    EXPECT_EQ(cofnij(), 0); // "middle" undone
    EXPECT_EQ(cofnij(), -1); // "last" resolves to no node
    EXPECT_TRUE(lista_cofnij.empty());
    for (const wezel &w : odcinki[0].wezly)
        EXPECT_NE(w.kom, "last");
}

TEST_F(Undo, ChainageAndBendRadiiAreCapturedAndPutBack)
{
    for (L l : {L::odl, L::rad, L::rad_h}) {
        const wezel before = node(1);
        commit(l, 1, "77");
        ASSERT_FALSE(lista_cofnij.empty());
        cofnij();
        EXPECT_EQ(node(1).odl, before.odl) << int(l);
        EXPECT_EQ(node(1).rad, before.rad) << int(l);
        EXPECT_EQ(node(1).rad_h, before.rad_h) << int(l);
    }
}

TEST_F(Undo, UndoOfADiameterPutsThePipeReferenceBackToo)
{
    odcinki[0].rzedna = 2;
    const wezel before = node(1);
    commit(L::fi, 1, "400");
    cofnij();
    EXPECT_EQ(node(1).fi, before.fi);
    EXPECT_EQ(node(1).dno, before.dno);
    EXPECT_EQ(node(1).zag, before.zag);
}

// Manholes of the sump nodes given, each named after its node and listing its key.
void give_manholes(std::initializer_list<std::pair<int, int>> nodes) // profile, node
{
    for (const auto &[p, n] : nodes) {
        wezel &w = odcinki[std::size_t(p)].wezly[std::size_t(n)];
        w.obiekt = "sump";
        mat_studzienka m;
        m.dane_dodatkowe.nazwa_wezla = w.wez;
        m.inlets = inlet_key(odcinki[std::size_t(p)].idp, w.id) + QChar(inlet_separator);
        biezacy_projekt.studzienki.push_back(m);
    }
}

QStringList manhole_names()
{
    QStringList out;
    for (const mat_studzienka &m : biezacy_projekt.studzienki)
        out << m.dane_dodatkowe.nazwa_wezla;
    return out;
}

// A rename's entry kept the project's manholes before and after it, and undo and redo put
// the whole list back. Redone after another rename had named another manhole, it put back
// the manholes of its time: that manhole lost its node's name, which the next look gave it
// again. Undo and redo put back only what the rename wrote, and only where nothing has
// moved it since.
TEST_F(Undo, ARedoOfARenameKeepsTheManholeAnotherRenameNamedSince)
{
    give_manholes({{0, 0}, {0, 1}});
    commit(L::wez, 0, "S1");
    ASSERT_EQ(manhole_names(), (QStringList{"S1", "K1.2"}));
    cofnij();
    ASSERT_EQ(manhole_names(), (QStringList{"K1.1", "K1.2"}));
    commit(L::wez, 1, "S2");
    ASSERT_EQ(manhole_names(), (QStringList{"K1.1", "S2"}));
    ASSERT_EQ(ponow(), 0);
    EXPECT_EQ(node(0).wez, QStringLiteral("S1"));
    EXPECT_EQ(manhole_names(), (QStringList{"S1", "S2"}));
    cofnij();
    EXPECT_EQ(manhole_names(), (QStringList{"K1.1", "S2"}));
}

// W1's node 2 shares K1.2's name and manhole. Renamed alone, it takes a copy of the manhole
// under its new name, which undo takes away and redo appends again, while K1.3's manhole
// keeps the name a later rename gave it.
TEST_F(Undo, TheCopyOfASharedManholeARenameMadeGoesAndComesBackWithIt)
{
    odcinki.push_back(profile(2, "W1", 3));
    node(1, 1).wez = node(1).wez;
    give_manholes({{0, 1}, {0, 2}});
    node(1, 1).obiekt = "sump";
    aktywny_profil = 1;
    ui->fake.answers.push_back(platform::Answer::No); // K1.2 keeps its name
    commit(L::wez, 1, "X");
    ASSERT_EQ(manhole_names(), (QStringList{"K1.2", "K1.3", "X"}));
    cofnij();
    EXPECT_EQ(node(1, 1).wez, QStringLiteral("K1.2"));
    EXPECT_EQ(manhole_names(), (QStringList{"K1.2", "K1.3"}));
    aktywny_profil = 0;
    commit(L::wez, 2, "S3");
    ASSERT_EQ(manhole_names(), (QStringList{"K1.2", "S3"}));
    ASSERT_EQ(ponow(), 1);
    EXPECT_EQ(node(1, 1).wez, QStringLiteral("X"));
    EXPECT_EQ(manhole_names(), (QStringList{"K1.2", "S3", "X"}));
    EXPECT_EQ(biezacy_projekt.studzienki[2].inlets, inlet_key(2, node(1, 1).id));
    cofnij();
    EXPECT_EQ(manhole_names(), (QStringList{"K1.2", "S3"}));
}

TEST_F(Undo, UndoingARenamePutsTheOldNameBackWithoutRenamingOthers)
{
    odcinki.push_back(profile(2, "W1", 2));
    commit(L::wez, 0, "S1");
    odcinki[1].wezly[0].wez = "S1";
    cofnij();
    EXPECT_EQ(node(0).wez, "K1.1");
    EXPECT_EQ(odcinki[1].wezly[0].wez, "S1");
}

} // namespace

namespace {
// The fingerprint that tells undo whether a profile is as a step left it follows every text
// of every node, the order of its letters too, and only what the texts hold.
TEST_F(Undo, TheProfileFingerprintFollowsTheTextsOfTheNodes)
{
    // The name first, then the other texts.
    QString wezel::*const others[] = {&wezel::mat, &wezel::obiekt, &wezel::kom, &wezel::var, &wezel::var2};
    for (int text = 0; text <= int(std::size(others)); ++text) {
        const auto set = [&](const QString &value) {
            if (text == 0)
                node(1).wez = value;
            else
                node(1).*others[text - 1] = value;
        };
        set(QStringLiteral("ab"));
        const std::size_t ab = profile_fingerprint(aktywny_profil);
        set(QString::fromUtf8("ba"));
        EXPECT_NE(profile_fingerprint(aktywny_profil), ab);
        set(QStringLiteral("abc").left(2)); // the same text in a string of its own
        EXPECT_EQ(profile_fingerprint(aktywny_profil), ab);
        set(QString());
        EXPECT_NE(profile_fingerprint(aktywny_profil), ab);
    }
}
} // namespace
