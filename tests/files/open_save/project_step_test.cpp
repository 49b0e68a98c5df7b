// A command of the main window over the whole project is one undo step: undo puts back
// what the project saved before it, redo what it saved after it, whatever the command did
// to the set and order of the profiles, their settings, the manholes, the pipe systems, the
// particulars or the main profile. Before, such commands (renaming a profile among them)
// made no undo step, so that Ctrl+Z after them silently undid an older edit of a node the
// user did not see.
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_step.h"
#include "files/open_save/project_step_settings.h"
#include "files/project/project_writer.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <functional>

namespace project_step_test {

wezel node(uint16_t id, double ter, double flow = 0.0)
{
    wezel w;
    w.id = id;
    w.wez = QStringLiteral("K%1").arg(id);
    w.ter = {ter, ter};
    w.flow = flow;
    return w;
}

odcinek profile(uint16_t idp, const QString &name)
{
    odcinek o;
    o.idp = idp;
    o.nazwa = name;
    o.przed_importem = 1;
    o.wezly = {node(1, 100.0, 2.0), node(2, 99.5), node(3, 99.0)};
    return o;
}

class ProjectStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        odcinki = {profile(1, "S1"), profile(2, "S2"), profile(3, "D1")};
        aktywny_profil = 1;
        mat_studzienka m;
        m.dane_glowne.nazwa = QStringLiteral("DN1000");
        biezacy_projekt.studzienki = {m};
    }
    void TearDown() override { reset_global_state(); }

    static QByteArray saved() { return project_file_contents(QString()); }

    platform::ScopedScriptedUi ui;
};

struct Command {
    const char *name;
    std::function<void()> run;
};

// Each command, undone and redone, leaves the project saving exactly what it saved before
// and after the command.
TEST_F(ProjectStepTest, UndoAndRedoPutBackWhatTheProjectSavedBeforeAndAfterEachCommand)
{
    const std::vector<Command> commands = {
        {"rename", [] { odcinki[1].nazwa = QStringLiteral("S2 ul. Klonowa"); }},
        {"insert", [] {
             odcinki.insert(odcinki.begin() + 2, profile(4, "nowy"));
             aktywny_profil = 2;
         }},
        {"delete", [] { odcinki.erase(odcinki.begin()); aktywny_profil = 0; }},
        {"move", [] { std::rotate(odcinki.begin(), odcinki.begin() + 1, odcinki.begin() + 3); }},
        {"duplicate and rename",
         [] {
             odcinek copy = odcinki[2];
             copy.idp = 9;
             odcinki.push_back(copy);
             odcinki[2].nazwa = QStringLiteral("D1a");
         }},
        {"settings of a profile", [] { odcinki[0].stala = 2; odcinki[0].networktype = QChar(u'k'); }},
        {"nodes of two profiles", [] { odcinki[0].wezly.pop_back(); odcinki[2].wezly[1].flow = 7.0; }},
        {"main profile", [] { biezacy_projekt.glowny_profil = 2; }},
        {"manholes", [] { biezacy_projekt.studzienki.clear(); }},
        {"particulars", [] { biezacy_projekt.dane_proj.inwestor = QStringLiteral("Gmina"); }},
        {"pipe systems", [] {
             mat_rura_typosz t;
             t.dane_glowne.nazwa = QStringLiteral("PVC");
             biezacy_projekt.typoszeregi.push_back(t);
             biezacy_projekt.next_typosz_id = 5;
         }},
        {"drawing offsets", [] { biezacy_projekt.offx_profil = 12.5; }},
        {"settings the project file keeps",
         [] {
             Form1.e_VentLength = QStringLiteral("12");
             Form1.tb_DrainageTrenchLength = 18;
             Form1.cb_NodeDescription = QStringLiteral("@_wez_nazwa");
             biezacy_projekt.dane_proj.gmina = QStringLiteral("Lipno");
         }},
    };
    for (const Command &c : commands) {
        SCOPED_TRACE(c.name);
        SetUp();
        zmiany_niezapisane = 0;
        const QByteArray before = saved();
        ProjectStep step(QString::fromLatin1(c.name));
        c.run();
        const QByteArray after = saved();
        ASSERT_NE(after, before);
        ASSERT_TRUE(step.record());
        EXPECT_EQ(zmiany_niezapisane, 1);
        ASSERT_EQ(lista_cofnij.size(), 1u);
        EXPECT_GE(cofnij(), 0);
        EXPECT_EQ(saved(), before);
        EXPECT_EQ(undo_hint(false), QStringLiteral("Cofnięto: ") + c.name);
        EXPECT_GE(ponow(), 0);
        EXPECT_EQ(saved(), after);
        EXPECT_EQ(undo_hint(true), QStringLiteral("Ponowiono: ") + c.name);
        EXPECT_GE(cofnij(), 0);
        EXPECT_EQ(saved(), before);
    }
}

// A command that changed nothing the project saves (a dialog cancelled, a look) makes no
// step and leaves the project unmodified.
TEST_F(ProjectStepTest, ACommandThatChangesNothingMakesNoStep)
{
    ProjectStep step(QStringLiteral("look"));
    odcinki[1].wezly[0].luk_dx = 55.0; // worked out, not saved
    aktywny_profil = 2;
    EXPECT_FALSE(step.record());
    EXPECT_TRUE(lista_cofnij.empty());
    EXPECT_EQ(zmiany_niezapisane, 0);
}

// The case the user met: a flow typed into a node of one profile, then another profile
// renamed. The first undo takes back the rename, which the status bar names; only the next
// one takes back the flow, naming its column, node and profile.
TEST_F(ProjectStepTest, UndoAfterARenameTakesBackTheRenameFirst)
{
    const GridSlot flow = pozycje_kolumn[LogicalColumn::flow];
    ASSERT_NE(undo(flow, 0, {5.0, 0.0}, QString(), 1), nullptr);
    odcinki[0].wezly[1].flow = 5.0;
    ProjectStep rename(QStringLiteral("Zmień nazwę"));
    odcinki[2].nazwa = QStringLiteral("D1 ul. Lipowa");
    ASSERT_TRUE(rename.record());

    EXPECT_EQ(cofnij(), 1); // the profile active when the rename was made
    EXPECT_EQ(odcinki[2].nazwa, QStringLiteral("D1"));
    EXPECT_EQ(odcinki[0].wezly[1].flow, 5.0);
    EXPECT_EQ(undo_hint(false), QStringLiteral("Cofnięto: Zmień nazwę"));

    EXPECT_EQ(cofnij(), 0);
    EXPECT_EQ(odcinki[0].wezly[1].flow, 0.0);
    EXPECT_EQ(undo_hint(false), QStringLiteral("Cofnięto: %1, węzeł K2, profil S1").arg(nazwy_kolumn[ColumnCode::flow]));
}

// An edit of a node without a name was told as "węzeł 0.00": its chainage read as its
// name. It is told as a node without a name at its chainage, in the separator in force.
TEST_F(ProjectStepTest, UndoTellsANodeWithoutANameByItsChainage)
{
    const GridSlot lin2 = pozycje_kolumn[LogicalColumn::lin2];
    odcinki[0].wezly[1].wez = QString();
    odcinki[0].wezly[1].odl = 12.5;
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        SCOPED_TRACE(separator.toLatin1());
        platform::ScopedDecimalSeparator scoped(separator);
        ASSERT_NE(undo(lin2, 0, {101.0, 101.0}, QString(), 1), nullptr);
        EXPECT_EQ(cofnij(), 0);
        EXPECT_EQ(undo_hint(false), QStringLiteral("Cofnięto: %1, węzeł bez nazwy w 12").arg(nazwy_kolumn[ColumnCode::lin2])
                                        + separator + QStringLiteral("50 m, profil S1"));
        // A named node keeps its name.
        ASSERT_NE(undo(lin2, 0, {101.0, 101.0}, QString(), 0), nullptr);
        EXPECT_EQ(cofnij(), 0);
        EXPECT_EQ(undo_hint(false), QStringLiteral("Cofnięto: %1, węzeł K1, profil S1").arg(nazwy_kolumn[ColumnCode::lin2]));
    }
}

// An older edit of a node stays tied to its node when a later command moves or removes
// profiles; undoing that command first brings the profile back.
TEST_F(ProjectStepTest, AnOlderEditFollowsItsNodeAcrossProfilesMovedAndDeleted)
{
    const GridSlot ter = pozycje_kolumn[LogicalColumn::ter];
    ASSERT_NE(undo(ter, 2, {98.0, 98.0}, QString(), 0), nullptr);
    odcinki[2].wezly[0].ter = {98.0, 98.0};
    ProjectStep remove(QStringLiteral("delete"));
    odcinki.erase(odcinki.begin() + 1);
    std::rotate(odcinki.begin(), odcinki.begin() + 1, odcinki.end());
    ASSERT_TRUE(remove.record());
    ASSERT_GE(cofnij(), 0);
    ASSERT_EQ(odcinki.size(), 3u);
    EXPECT_EQ(odcinki[1].nazwa, QStringLiteral("S2"));
    EXPECT_EQ(cofnij(), 2);
    EXPECT_EQ(odcinki[2].wezly[0].ter, (dwie_wart{100.0, 100.0}));
}

// The keys of one typing in a field make one step, which puts back what stood before the
// typing; another typing makes a step of its own.
TEST_F(ProjectStepTest, StepsOfOneTypingMakeOneEntry)
{
    for (double level : {1.0, 12.0, 123.0}) {
        ProjectStep key(QStringLiteral("level"));
        odcinki[1].poziom_wart = level;
        EXPECT_TRUE(key.record(QStringLiteral("typing 1")));
    }
    ProjectStep next(QStringLiteral("level"));
    odcinki[1].poziom_wart = 7.0;
    EXPECT_TRUE(next.record(QStringLiteral("typing 2")));
    EXPECT_EQ(lista_cofnij.size(), 2u);
    cofnij();
    EXPECT_EQ(odcinki[1].poziom_wart, 123.0);
    cofnij();
    EXPECT_EQ(odcinki[1].poziom_wart, 0.0);
}

// A control of the settings the project keeps (a field of the treatment-plant page): its
// step pictures those settings only; one typing is one entry, a change of nothing none,
// and undo and redo put the saved settings back as they were.
TEST_F(ProjectStepTest, SettingsStepsPutBackTheSettingsTheFileKeeps)
{
    zmiany_niezapisane = 0;
    SettingsStep nothing(QStringLiteral("look"));
    Form1.e_VentLength = Form1.e_VentLength;
    EXPECT_FALSE(nothing.record());
    EXPECT_TRUE(lista_cofnij.empty());
    EXPECT_EQ(zmiany_niezapisane, 0);

    const QByteArray before = saved();
    for (const char *typed : {"1", "12"}) {
        SettingsStep key(QStringLiteral("Oczyszczalnia"));
        Form1.e_VentLength = QString::fromLatin1(typed);
        EXPECT_TRUE(key.record(QStringLiteral("vent 1")));
    }
    EXPECT_EQ(zmiany_niezapisane, 1);
    ASSERT_EQ(lista_cofnij.size(), 1u);
    const QByteArray after = saved();
    EXPECT_TRUE(after.contains("u_went=12\r\n"));
    EXPECT_GE(cofnij(), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(undo_hint(false), QStringLiteral("Cofnięto: Oczyszczalnia"));
    EXPECT_GE(ponow(), 0);
    EXPECT_EQ(saved(), after);
    EXPECT_EQ(Form1.e_VentLength, QStringLiteral("12"));
}

} // namespace project_step_test
