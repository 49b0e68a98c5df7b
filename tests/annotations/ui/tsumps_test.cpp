/*
 * Checks the manhole list window TtSumps against biezacy_projekt.studzienki, without a modal loop:
 * the tests show the window, send keys or trigger actions, and read the widgets and the project.
 * The lines are a filtered view of that vector, and each line's Qt::UserRole data has to stay its
 * index there. Requests for the catalogue, the preview or an edit leave the window as signals,
 * which the tests catch with lambdas. Unless a test replaces it, the set is A attached, B and C
 * detached.
 */
#include "annotations/ui/tsumps.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/state/form1_state.h"
#include "core/records/sentinels.h"
#include "annotations/placed_profile_support.h"
#include "global_state_support.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {

// Joins the names in project order, so that one string comparison checks the whole sequence. It
// reads clearly because the test names have one character each.
QString order()
{
    QString out;
    for (const mat_studzienka &s : biezacy_projekt.studzienki)
        out += s.dane_glowne.nazwa;
    return out;
}

} // namespace

class TtSumpsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        reset_global_state();
        ui.emplace();
        clipboard.emplace();
        // Opening computes which manholes are attached: A is the manhole of the "sump"
        // node S1 of the project's profile, B and C serve no node.
        odcinki = {placed_profile(3)};
        odcinki[0].wezly[0].obiekt = "sump";
        mat_studzienka attached = listed_manhole("A", 1000);
        attached.dane_dodatkowe.nazwa_wezla = "S1";
        biezacy_projekt.studzienki = {attached, listed_manhole("B", 1100), listed_manhole("C", 1200)};
    }
    void cleanup()
    {
        clipboard.reset();
        ui.reset();
        reset_global_state();
    }

    // The list follows every key without a confirming Enter, so each count is read straight after
    // the typing.
    void filtersAndStatusFollowTyping()
    {
        TtSumps w;
        w.show();
        QCOMPARE(w.cb_Template->currentText(), QString("[@_ts_wezel] fi @_ts_srednica m, @_ts_nazwa "));
        QCOMPARE(w.lb_sumps->count(), 3);
        QCOMPARE(w.sb->currentMessage(), QString("3/3")); // shown of all
        // Button 1 leaves only attached manholes, here A, and button 0 brings back all three.
        w.rg_ShowConnected->button(1)->click();
        QCOMPARE(w.lb_sumps->count(), 1);
        QCOMPARE(w.sb->currentMessage(), QString("1/3"));
        w.rg_ShowConnected->button(0)->click();

        w.e_ShowDiameterFrom->setFocus();
        // The box takes metres while the manholes hold millimetres: A with 1000 drops out, B with
        // 1100 and C with 1200 stay.
        QTest::keyClicks(w.e_ShowDiameterFrom, "1");
        QCOMPARE(w.lb_sumps->count(), 2); // "1000 mm is not above 1 m"
        QTest::keyClick(w.e_ShowDiameterFrom, Qt::Key_Backspace);
        QTest::keyClicks(w.e_ShowDiameterFrom, "-");
        QCOMPARE(w.lb_sumps->count(), 3); // "a lone minus filters nothing"
        QTest::keyClicks(w.e_ShowDiameterFrom, "x");
        QCOMPARE(w.e_ShowDiameterFrom->text(), QString("-")); // "only number keys"

        w.e_SearchNodeName->setFocus();
        // The search respects case: "s1" finds nothing, "S1" finds A.
        QTest::keyClicks(w.e_SearchNodeName, "s1");
        QCOMPARE(w.lb_sumps->count(), 0);
        QTest::keyClick(w.e_SearchNodeName, Qt::Key_Backspace);
        QTest::keyClick(w.e_SearchNodeName, Qt::Key_Backspace);
        QTest::keyClicks(w.e_SearchNodeName, "S1");
        QCOMPARE(w.lb_sumps->count(), 1);
    }

    void duplicateDetachAndCopy()
    {
        TtSumps w;
        w.show();
        w.lb_sumps->setCurrentRow(0);
        QVERIFY(w.a_UnconnectFromNode->isEnabled());
        w.rg_ShowConnected->button(1)->click(); // only attached ones
        // The copy goes to the end of the vector, at index 3, and loses the node name, so that one
        // node does not get two manholes.
        w.a_Duplicate->trigger();
        QCOMPARE(int(biezacy_projekt.studzienki.size()), 4);
        QCOMPARE(biezacy_projekt.studzienki[3].dane_glowne.nazwa, QString("A"));
        QVERIFY(biezacy_projekt.studzienki[3].dane_dodatkowe.nazwa_wezla.isEmpty());
        QCOMPARE(w.lb_sumps->count(), 2); // "the copy is listed even where the filter would hide it"

        w.cb_Template->setEditText("@_ts_nazwa/@_ts_srednica");
        w.mi_Copy2Clipboard->trigger();
        // Only the listed lines are copied, A and its duplicate but not B and C. Each starts with
        // a line break, and the diameter of 1000 mm is written as 1.
        QCOMPARE(clipboard->fake.text(), QString("\r\nA/1\r\nA/1"));

        w.lb_sumps->setCurrentRow(0);
        w.a_UnconnectFromNode->trigger();
        QVERIFY(!w.a_UnconnectFromNode->isEnabled());
        // Detaching also puts the bottom level back to the value that stands for not computed.
        QCOMPARE(biezacy_projekt.studzienki[0].rzedna_dna, manhole_bottom_not_computed);
    }

    void deleteAsksOnlyForAManholeInUseAndSelectsTheLineAbove()
    {
        TtSumps w;
        w.show();
        // C serves no node, and the test scripts no answer to a question. Once the last line is
        // gone, the selection moves up to B in row 1.
        w.lb_sumps->setCurrentRow(2);
        w.lb_sumps->setFocus();
        QTest::keyClick(w.lb_sumps, Qt::Key_Delete);
        QCOMPARE(order(), QString("AB"));
        QCOMPARE(w.lb_sumps->currentRow(), 1);
        QCOMPARE(w.lb_sumps->count(), 2);
    }

    void dragOntoAnotherLineReorders()
    {
        biezacy_projekt.studzienki = {listed_manhole("1", 1000), listed_manhole("2", 1000), listed_manhole("3", 1000), listed_manhole("4", 1000),
                                      listed_manhole("5", 1000)};
        TtSumps w;
        w.show();
        // The line is taken out first and then put in at index 3, so 2, 3 and 4 move up: 12345
        // becomes 23415.
        w.przeciagnij(0, 3);
        QCOMPARE(order(), QString("23415"));
        // The moved line must carry its new index, or later actions on it would reach another
        // manhole.
        QCOMPARE(w.lb_sumps->item(3)->data(Qt::UserRole).toInt(), 3);
    }

    void editInThePreviewShowsOnlyAttachedManholes()
    {
        TtSumps w;
        // -1 is no valid index, so it shows that the signal has not come.
        int shown = -1;
        int edited = -1;
        // The active page decides which signal a_Edit sends: preview_requested here,
        // edit_requested on ts_Data further down.
        Form1.PageControl1.ActivePage = Form1State::Page::ts_DrawingPreview;
        connect(&w, &TtSumps::preview_requested, &w, [&](int i) { shown = i; });
        connect(&w, &TtSumps::edit_requested, &w, [&](int i) { edited = i; });
        bool closed = false;
        connect(&w, &TtSumps::closed, &w, [&] { closed = true; });
        w.show();
        w.lb_sumps->setCurrentRow(1);
        // B is detached, so the preview refuses it with a notice and the window stays. A, in row
        // 0, is passed on and the window closes.
        w.a_Edit->trigger();
        QCOMPARE(shown, -1);
        QCOMPARE(ui->fake.texts("notice"), QStringList{QString::fromUtf8("Opcja niedostępna dla niepodłączonych studzienek.")});
        QVERIFY(w.isVisible());
        w.lb_sumps->setCurrentRow(0);
        w.a_Edit->trigger();
        QCOMPARE(shown, 0);
        QVERIFY(!w.isVisible());
        QVERIFY(closed);

        Form1.PageControl1.ActivePage = Form1State::Page::ts_Data;
        w.show();
        w.activateWindow();
        // The F3 shortcut works only in the active window, which has to be awaited after the
        // window was closed and shown again.
        QVERIFY(QTest::qWaitForWindowActive(&w, window_waits::window_ms));
        w.lb_sumps->setCurrentRow(2);
        QTest::keyClick(w.lb_sumps, Qt::Key_F3);
        // On the data page a detached manhole may be edited too: C has no node, and its index 2
        // arrives.
        QCOMPARE(edited, 2);
    }

    // Insert asks for the catalogue; whatever it appends joins the list detached and is
    // selected when nothing was. While the window shows, the object windows see it and
    // its selected manhole.
    void addTakesTheCataloguesManholeDetached()
    {
        TtSumps w;
        int asked = 0;
        connect(&w, &TtSumps::catalogue_requested, &w, [&] {
            ++asked;
            QVERIFY(lista_studzienek_widoczna);
            // The first request adds nothing, which must leave the list at three lines; the second
            // one appends D.
            if (asked == 1)
                return; // the browser cancelled
            mat_studzienka chosen = listed_manhole("D", 1500);
            // D comes with the node name S1 on purpose: the window has to clear it, which the
            // check on studzienki[3] shows.
            chosen.dane_dodatkowe.nazwa_wezla = "S1";
            biezacy_projekt.studzienki.push_back(chosen);
        });
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, window_waits::window_ms));
        // Without a selection the appended manhole becomes the selected one; index 3 is expected
        // in the window and in the global alike.
        w.lb_sumps->setCurrentRow(-1);
        QTest::keyClick(w.lb_sumps, Qt::Key_Insert);
        QCOMPARE(asked, 1);
        QCOMPARE(w.lb_sumps->count(), 3);
        QTest::keyClick(w.lb_sumps, Qt::Key_Insert);
        QCOMPARE(asked, 2);
        QCOMPARE(w.lb_sumps->count(), 4);
        QCOMPARE(w.selected_manhole(), 3);
        QCOMPARE(lista_studzienek_wybrana, 3);
        QVERIFY(biezacy_projekt.studzienki[3].dane_dodatkowe.nazwa_wezla.isEmpty());
        QVERIFY(!w.a_UnconnectFromNode->isEnabled());
        // Closing must reset both globals, so that the object windows no longer see a list or a
        // selection.
        w.reject();
        QVERIFY(!lista_studzienek_widoczna);
        QCOMPARE(lista_studzienek_wybrana, -1);
    }

private:
    std::optional<platform::ScopedScriptedUi> ui;
    std::optional<platform::ScopedFakeClipboard> clipboard;
};

QTEST_MAIN(TtSumpsTest)
#include "tsumps_test.moc"
