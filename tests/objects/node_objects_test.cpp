#include "qt_gtest_printers.h"

#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kind_captions.h"
#include "core/objects/object_menu.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "global_state_support.h"
#include "object_catalogue_support.h"
#include "objects/node_objects.h"
#include "objects/tobjects_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

// A tank object file; `next` names the next chamber's file ("" none).
QString tank_text(const QString &name, int length, int inlet, int outlet, const QString &next, int distance)
{
    return QStringLiteral("[object]\ntype=osadnik\nname=%1\nlength=%2\nwidth=1000\nheight=1500\n"
                          "height_inlet_bottom=%3\nheight_outlet_bottom=%4\nfile_next=%5\n"
                          "distance_to_next=%6\n")
        .arg(name)
        .arg(length)
        .arg(inlet)
        .arg(outlet)
        .arg(next)
        .arg(distance);
}

class NodeObjectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        home.enter();
        aktywny_profil = 0;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(wstaw(true));
        for (int i = 0; i < 3; ++i) {
            node(i).wez = QStringLiteral("N%1").arg(i + 1);
            node(i).dno = {100.0 - i, 100.0 - i};
            node(i).dlug = 10.0;
        }
        sg1.Row = sg1.FixedRows + 1;
    }
    void TearDown() override { reset_global_state(); }

    wezel &node(int i) { return odcinki[aktywny_profil].wezly[size_t(i)]; }
    std::size_t count() const { return odcinki[aktywny_profil].wezly.size(); }

    // The browser in pick mode choosing the object of file `path`, as its OK does.
    ObjectRoutineWindows choosing(const QString &path)
    {
        ObjectRoutineWindows w;
        w.browse = [this, path](const QString &filter) {
            ++browsed;
            filters << filter;
            if (path.isEmpty())
                return false;
            tObjectsWindow.Tag = 0;
            tObjectsWindow.l_Found_Hint = filter;
            tObjectsWindow.FormShow();
            for (int i = 0; i < tObjectsWindow.lb_Objects.Items.size(); ++i) {
                tObjectsWindow.lb_Objects.ItemIndex = i;
                tObjectsWindow.lb_ObjectsClick();
                if (tObjectsWindow.selected_file() == path) {
                    tObjectsWindow.b_OKClick();
                    tObjectsWindow.close();
                    return true;
                }
            }
            ADD_FAILURE() << "not in the browser: " << path.toStdString();
            return false;
        };
        w.node_paste = [this] { ++pasted; };
        return w;
    }

    CatalogueHome home;
    platform::ScopedScriptedUi ui;
    int browsed = 0;
    int pasted = 0;
    QStringList filters;
};

} // namespace

TEST(ObjectMenuTest, TopLevelListsTheItemsOfHelpContextOneAndKindsAreFixedTexts)
{
    reset_object_kind_captions();
    EXPECT_EQ(object_list_top_level(), (QStringList{"", "studzienka", "zbiornik", "inne", "armatura"}));
    // The two hidden group items stand at positions 9 and 10 of the menu, which the object
    // list records for its entries "inne" and "armatura".
    const QStringList top = object_menu_entries("mi_ObjectInsert");
    EXPECT_EQ(top.indexOf("mi_Other2"), 9);
    EXPECT_EQ(top.indexOf("mi_Fittings2"), 10);
    EXPECT_EQ(object_list_sub_level(9), QStringList{".."});
    const QStringList fittings = object_list_sub_level(int(top.indexOf("mi_Fittings")));
    ASSERT_EQ(fittings.size(), 13);
    EXPECT_EQ(fittings.first(), "..");
    EXPECT_EQ(fittings.at(1), "zasuwa");

    const struct {
        const char *item;
        const char *kind;
    } cases[] = {{"mi_blank", ""},          {"mi_Sump", "sump"},          {"mi_SepticTank", "osadnik"},
                 {"mi_GateValve", "zasuwa"}, {"mi_ClampSaddle", "nawiertka"}, {"mi_GasBoxOnTheWall", "szafkb"},
                 {"mi_TrenchSlope", "rów"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(object_menu_item(c.item), nullptr);
        EXPECT_EQ(object_menu_item(c.item)->kind, QString::fromUtf8(c.kind));
    }
    EXPECT_FALSE(object_menu_item("mi_BuildingEntrance")->handler);
    // A translated caption changes what the list shows, not the kind written.
    set_object_kind_caption("mi_GateValve", "&Gate valve");
    EXPECT_EQ(object_list_sub_level(int(top.indexOf("mi_Fittings"))).at(1), "gate valve");
    EXPECT_EQ(object_menu_item("mi_GateValve")->kind, "zasuwa");
    reset_object_kind_captions();
}

TEST_F(NodeObjectsTest, AFittingOrTheBlankItemWritesItsKindAndOpensNothing)
{
    mi_InspectionChamberClick("mi_GateValve", choosing(""));
    EXPECT_EQ(node(1).obiekt, "zasuwa");
    EXPECT_EQ(tObjectsWindow.Hint, "");
    mi_InspectionChamberClick("mi_blank", choosing(""));
    EXPECT_EQ(node(1).obiekt, "");
    EXPECT_EQ(tObjectsWindow.Hint, "zasuwa");
    EXPECT_EQ(browsed, 0);
    EXPECT_EQ(count(), 3u);
}

TEST_F(NodeObjectsTest, NavigationEntriesChangeNoNode)
{
    node(1).obiekt = "zasuwa";
    EXPECT_EQ(obiekty("..", choosing("")), object_list_top_level());
    EXPECT_EQ(obiekty("armatura...", choosing(""), 12).first(), "..");
    EXPECT_EQ(node(1).obiekt, "zasuwa");
    EXPECT_EQ(count(), 3u);
}

TEST_F(NodeObjectsTest, ABuiltInModelInsertsAnInletNodeWithTheModelsLengthAndFall)
{
    node(1).obiekt = "epurbloc 2000";
    tObjectsWindow.Hint = "";
    obiekty("epurbloc 2000", choosing(""));
    ASSERT_EQ(count(), 4u);
    // The inlet takes the current row, the kind and the name; the outlet keeps neither.
    EXPECT_EQ(sg1.current_node(), 1);
    EXPECT_EQ(node(1).obiekt, "epurbloc 2000");
    EXPECT_EQ(node(1).wez, "N2");
    EXPECT_EQ(node(2).obiekt, "");
    EXPECT_EQ(node(2).wez, "");
    // Length 1900 mm, bottoms 1610 and 1580: 1.9 m at 100 * 30 / 1900 %.
    EXPECT_DOUBLE_EQ(node(1).dlug, 1.9);
    EXPECT_NEAR(node(1).spad, 100.0 * 30 / 1900, 1e-9);
    EXPECT_TRUE(odcinki[0].osadniki.empty());
}

TEST_F(NodeObjectsTest, AnUnknownBuiltInModelGivesNoLengthAndKeepsTheSlope)
{
    node(1).obiekt = "epurbloc 99";
    node(1).spad = 2.5;
    obiekty("epurbloc 99", choosing(""));
    ASSERT_EQ(count(), 4u);
    EXPECT_EQ(node(1).dlug, 0.0);
}

TEST_F(NodeObjectsTest, ACatalogueTankChainStopsAfterFiveFurtherChambers)
{
    // Seven files, each naming the next: the first object and six further chambers.
    QString first;
    for (int i = 0; i < 7; ++i) {
        const QString next = i < 6 ? QStringLiteral("c%1.tso").arg(i + 1) : QString();
        const QString path =
            home.file(QStringLiteral("osadniki/c%1.tso").arg(i), tank_text(QStringLiteral("Komora %1").arg(i),
                                                                            2000, 1450, 1400, next, 700 + 100 * i));
        if (i == 0)
            first = path;
    }
    mi_InspectionChamberClick("mi_SepticTank", choosing(first));
    ASSERT_EQ(browsed, 1);
    EXPECT_EQ(filters.first(), "osadnik");
    // Inlet node + 5 gaps + 5 chambers before the old current node, now the outlet.
    ASSERT_EQ(count(), 3u + 1 + 10);
    const auto &tanks = odcinki[0].osadniki;
    ASSERT_EQ(tanks.size(), 6u);
    EXPECT_EQ(node(1).kom, "Komora 0");
    EXPECT_EQ(node(1).obiekt, "osadnik");
    EXPECT_EQ(node(1).wez, "N2");
    EXPECT_EQ(tanks[0].dane_dodatkowe.nr, node(1).id);
    EXPECT_DOUBLE_EQ(node(1).dlug, 2.0); // the gap after it took nothing of its length
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const wezel &gap = node(2 * k);
        const wezel &chamber = node(2 * k + 1);
        // Every gap takes the first object's distance, 700 mm, not its own chamber's.
        EXPECT_DOUBLE_EQ(gap.dlug, 0.7);
        EXPECT_EQ(chamber.kom, QStringLiteral("Komora %1").arg(k));
        EXPECT_EQ(chamber.obiekt, "osadnik");
        EXPECT_EQ(tanks[size_t(k)].dane_dodatkowe.nr, chamber.id);
        EXPECT_DOUBLE_EQ(chamber.dlug, 2.0);
        EXPECT_NEAR(chamber.spad, 2.5, 1e-9);
    }
    // The outlet (the node that was current) keeps no kind and no name.
    EXPECT_EQ(node(12).obiekt, "");
    EXPECT_EQ(node(12).wez, "");
    EXPECT_EQ(node(13).wez, "N3");
}

TEST_F(NodeObjectsTest, ChoosingATankAgainForATankNodeInsertsNoSecondInlet)
{
    const QString a = home.file("osadniki/a.tso", tank_text("A", 2000, 1450, 1400, "", 500));
    const QString b = home.file("osadniki/b.tso", tank_text("B", 3000, 1500, 1400, "", 500));
    mi_InspectionChamberClick("mi_SepticTank", choosing(a));
    ASSERT_EQ(count(), 4u);
    // The browser's OK resets the editor's mode as it stores the record; the node that
    // holds a tank already used to get a second inlet node in front of it all the same.
    mi_InspectionChamberClick("mi_SepticTank", choosing(b));
    ASSERT_EQ(count(), 4u);
    ASSERT_EQ(odcinki[0].osadniki.size(), 1u);
    EXPECT_EQ(node(1).kom, "B");
    EXPECT_DOUBLE_EQ(node(1).dlug, 3.0);
}

// The profile's pipes belong to a pipe system whose material the nodes take. A node that
// the catalogue inserted was left without its link to the system, which an opening gives
// every node: saved with another material than the system's, it opened with the system's
// and was told as recomputed. Inserted as the opening would link it, it already is what
// the opening makes of it; so is a node added at the end of the profile.
TEST_F(NodeObjectsTest, ANodeInsertedFromTheCatalogueIsLinkedToItsPipeSystemAsAnOpeningLinksIt)
{
    ASSERT_TRUE(home.install());
    const QString rainwater = home.library() + "/osadniki/zbiornik_deszczowka_5m3.tso";
    topcje.cb_Material = true;
    mat_rura_typosz system;
    system.dane_glowne.indeks = 7;
    system.dane_dodatkowe.material = "PVC-U";
    system.srednice = {"160", "200"};
    biezacy_projekt.typoszeregi = {system};
    odcinki[0].main_typosz_id = 7;
    for (int i = 0; i < 3; ++i) {
        node(i).fi = {200.0, 200.0};
        node(i).mat = "PVC";
    }
    tPipeSystem.odswiez_idx_w_odc(0, -1);
    przelicz(0, false, GridSlot::all());
    const auto links = [this] {
        QStringList out;
        for (std::size_t i = 0; i < count(); ++i)
            out << QStringLiteral("%1 %2 %3").arg(node(int(i)).typosz_idx).arg(node(int(i)).typosz_idx2).arg(node(int(i)).mat);
        return out;
    };
    for (const int row : {1, 3}) {
        SCOPED_TRACE(row);
        sg1.Row = sg1.FixedRows + row;
        const std::size_t before = count();
        mi_InspectionChamberClick("mi_RainwaterTank", choosing(rainwater));
        ASSERT_EQ(count(), before + 1);
        EXPECT_EQ(node(row).kom, QString::fromUtf8("Zbiornik na deszczówkę 5 m3"));
        EXPECT_EQ(node(row).mat, "PVC-U");
        const QStringList inserted = links();
        tPipeSystem.odswiez_idx_w_odc(0, -1); // as an opening links them
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(links(), inserted);
    }
    // A node added at the end of the profile too.
    ASSERT_TRUE(wstaw(true));
    EXPECT_EQ(node(int(count()) - 1).typosz_idx, 0);
}

TEST_F(NodeObjectsTest, ClosingTheBrowserWithoutOkPutsThePreviousKindBack)
{
    node(1).obiekt = "zasuwa";
    mi_InspectionChamberClick("mi_SepticTank", choosing(""));
    EXPECT_EQ(node(1).obiekt, "zasuwa");
    EXPECT_EQ(count(), 3u);
    mi_InspectionChamberClick("mi_Other2", choosing("")); // no handler: nothing happens
    EXPECT_EQ(browsed, 1);
}

TEST_F(NodeObjectsTest, AManholeAsksWhichOnlyWithMoreThanOneProfile)
{
    mi_InspectionChamberClick("mi_Sump", choosing(""));
    EXPECT_TRUE(ui.fake.texts("ask").isEmpty());
    EXPECT_EQ(browsed, 1);
    EXPECT_EQ(node(1).obiekt, ""); // the browser was cancelled

    odcinki.push_back(odcinki[0]);
    ui.fake.answers = {platform::Answer::No};
    schowek_wezla.id = 7;
    mi_InspectionChamberClick("mi_Sump", choosing(""));
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    EXPECT_TRUE(ui.fake.texts("ask").first().startsWith(QString::fromUtf8("Wstawić nową studzienkę? \r")));
    EXPECT_EQ(pasted, 1);
    EXPECT_EQ(schowek_wezla.id, 0);
    EXPECT_EQ(node(1).obiekt, "sump");

    ui.fake.answers = {platform::Answer::Cancel};
    node(1).obiekt = "zasuwa";
    mi_InspectionChamberClick("mi_Sump", choosing(""));
    EXPECT_EQ(node(1).obiekt, "zasuwa");
    EXPECT_EQ(browsed, 1);
}
