// The treatment-plant page of the running program, used by keys and mouse as a user does.
// Tab went round and round the six cells of a manhole's grid, so that nothing else of the
// page could be reached without the mouse; and the page tabs jumped up when the page
// showed (the tool-bar row above them emptied and went), so that a click right after the
// switch landed on the plant's own sub-page tabs and changed the project.
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "mainwindow/ui/treatment_plant_page.h"
#include "program_home_support.h"
#include "real_keys_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using Page = Form1State::Page;

class TreatmentPlantPageKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
        if (!program_.form->action("a_SewageTreatmentPlant")->isChecked())
            program_.form->action("a_SewageTreatmentPlant")->trigger();
        program_.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program_.form.get()));
        // The page by its tab's mnemonic, from the data page.
        program_.form->set_active_page(Page::ts_Data);
        user_keys::press(Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(tabs()->currentIndex(), int(Page::ts_SewageTreatmentPlant));
        plant_ = program_.form->findChild<TreatmentPlantPage *>();
        QVERIFY(plant_);
        QTRY_VERIFY(plant_->isVisible());
    }
    void cleanup() { program_.leave(); }

    // Tab, and Shift+Tab the other way, reach every control of the page, whichever the
    // focus starts on: none is kept in a grid.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab") << true;
        QTest::newRow("Shift+Tab") << false;
    }
    void tabReachesEveryControl()
    {
        QFETCH(bool, forward);
        const QList<QWidget *> controls = tab_controls();
        QVERIFY(controls.contains(plant_->sg_FirstSump));
        QVERIFY(controls.contains(plant_->e_ElectrLength));
        for (QWidget *start : controls) {
            start->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(start->hasFocus());
            QSet<QWidget *> reached{start};
            for (int press = 0; press < 4 * controls.size() && reached.size() < controls.size(); ++press) {
                user_keys::press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                reached << user_keys::focused();
            }
            QStringList missed;
            for (QWidget *control : controls)
                if (!reached.contains(control) && !group_reached(control, reached))
                    missed << control->objectName() + (control->parentWidget() ? "/" + control->parentWidget()->objectName() : "");
            QVERIFY2(missed.isEmpty(), qPrintable("from " + start->objectName() + ": " + missed.join(", ")));
        }
        keep_picture("treatment-plant-page-keys");
    }

    // A manhole's grid by keys: Space marks the line under the cursor, Tab steps through
    // the drain lines shown and out past the last, Ctrl+Tab leaves at once, Shift+Tab and
    // Ctrl+Shift+Tab go back.
    void aGridIsUsedAndLeftByKeys()
    {
        if (Form1.PageControl2.ActivePageIndex != 0)
            QTest::mouseClick(plant_->PageControl2->tabBar(), Qt::LeftButton, {},
                              plant_->PageControl2->tabBar()->tabRect(0).center());
        QTRY_VERIFY(plant_->sg_FirstSump->isVisible());
        const int lines = plant_->tb_DrainageTrenchAmount->value();
        QVERIFY(lines >= 2 && lines < 6);
        QTableWidget *first = plant_->sg_FirstSump;
        plant_->tb_DrainageTrenchAmount->setFocus(Qt::TabFocusReason);
        user_keys::press(Qt::Key_Tab);
        QCOMPARE(user_keys::focused(), first);
        first->setCurrentCell(0, 0);
        QList<int> rows{first->currentRow()};
        for (int press = 1; press < lines; ++press) {
            user_keys::press(Qt::Key_Tab);
            QCOMPARE(user_keys::focused(), first);
            rows << first->currentRow();
        }
        QCOMPARE(rows.size(), lines);
        QCOMPARE(rows.back(), lines - 1); // the lines shown, one by one
        user_keys::press(Qt::Key_Space);
        QVERIFY(Form1.sg_FirstSump[std::size_t(lines - 1)]);
        QCOMPARE(first->item(lines - 1, 0)->text(), QString("+"));
        QVERIFY(zmiany_niezapisane);
        keep_picture("treatment-plant-grid-keys");

        user_keys::press(Qt::Key_Tab); // past the last line shown
        QCOMPARE(user_keys::focused(), plant_->sg_LastSump);
        user_keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(user_keys::focused(), first);
        user_keys::press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(user_keys::focused(), plant_->sg_LastSump);
        user_keys::press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(user_keys::focused(), first);
        user_keys::press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(user_keys::focused(), plant_->tb_DrainageTrenchAmount);
    }

    // The page was switched on by the menu; leaving the distance between the drains takes
    // the options back into the program, and the options' switch of the page once still
    // said "hidden": the page went away under the user's hands.
    void leavingADrainageValueKeepsThePage()
    {
        if (Form1.PageControl2.ActivePageIndex != 0)
            QTest::mouseClick(plant_->PageControl2->tabBar(), Qt::LeftButton, {},
                              plant_->PageControl2->tabBar()->tabRect(0).center());
        QTRY_VERIFY(plant_->e_DistanceBetweenPipes->isVisible());
        plant_->e_DistanceBetweenPipes->setFocus(Qt::TabFocusReason);
        plant_->e_DistanceBetweenPipes->selectAll();
        QTest::keyClicks(plant_->e_DistanceBetweenPipes, "1.7");
        user_keys::press(Qt::Key_Tab);
        QVERIFY(program_.form->action("a_SewageTreatmentPlant")->isChecked());
        QVERIFY(Form1.a_SewageTreatmentPlant.Checked);
        QCOMPARE(tabs()->currentIndex(), int(Page::ts_SewageTreatmentPlant));
        QVERIFY(plant_->isVisible());
        QCOMPARE(Form1.e_DistanceBetweenPipes, QString("1.7"));
    }

    // The page tabs and the pages under them keep their place on every page, so that a
    // second click on the plant page's tab, right after the first one showed the page,
    // lands on the same tab, not on the sub-page tabs (whose choice the project keeps).
    void thePageTabsStayInPlace()
    {
        const QWidget *form = program_.form.get();
        QTabBar *bar = tabs()->tabBar();
        // The filter shown: the drainage's tab lies under the page tab's old place.
        QTabBar *sub_pages = plant_->PageControl2->tabBar();
        QTest::mouseClick(sub_pages, Qt::LeftButton, {}, sub_pages->tabRect(1).center());
        QTRY_COMPARE(Form1.PageControl2.ActivePageIndex, 1);
        program_.form->set_active_page(Page::ts_Data);
        QTRY_VERIFY(program_.form->page(Page::ts_Data)->isVisible());
        keep_picture("data-page");
        zmiany_niezapisane = 0;
        const QPoint tab = bar->mapTo(form, bar->tabRect(int(Page::ts_SewageTreatmentPlant)).center());
        for (int click = 0; click < 2; ++click) {
            QWidget *under = form->childAt(tab);
            QVERIFY(under);
            QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form, tab));
            QTRY_VERIFY(plant_->isVisible());
            // Between two clicks of a user the window lays itself out anew.
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(tabs()->currentIndex(), int(Page::ts_SewageTreatmentPlant));
        QCOMPARE(Form1.PageControl2.ActivePageIndex, 1);
        QVERIFY(!zmiany_niezapisane);
        keep_picture("treatment-plant-page");

        const QPoint data_place = place_on(Page::ts_Data);
        for (const Page page : {Page::ts_SewageTreatmentPlant, Page::ts_InfoTable, Page::ts_DrawingPreview})
            QCOMPARE(place_on(page), data_place);
    }

private:
    QTabWidget *tabs() const { return program_.form->page_control(); }

    // Where the page tabs and the page itself stand in the window on `page`: the top of
    // the tabs as x, the top of the page as y.
    QPoint place_on(Page page)
    {
        program_.form->set_active_page(page);
        QWidget *shown = program_.form->page(page);
        if (!QTest::qWaitFor([shown] { return shown->isVisible(); }, 60000))
            return {};
        QCoreApplication::processEvents(); // the layout of the tool bars follows posted events
        const QWidget *form = program_.form.get();
        const QPoint bar = tabs()->tabBar()->mapTo(form, QPoint());
        const QPoint page_place = shown->mapTo(form, QPoint());
        return {bar.y(), page_place.y()};
    }

    // A group of radio buttons is one stop of Tab (the arrows go through it): reached
    // when one of its buttons was.
    static bool group_reached(const QWidget *control, const QSet<QWidget *> &reached)
    {
        const auto *radio = qobject_cast<const QRadioButton *>(control);
        if (!radio || !radio->autoExclusive())
            return false;
        for (QWidget *w : reached)
            if (qobject_cast<QRadioButton *>(w) && w->parentWidget() == control->parentWidget())
                return true;
        return false;
    }

    // The controls of the page that Tab may bring the focus to.
    QList<QWidget *> tab_controls() const
    {
        QList<QWidget *> controls;
        for (QWidget *w : plant_->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                controls << w;
        return controls;
    }

    // A picture of the window for a look when TRASOMAT_SCREENSHOTS names a folder.
    void keep_picture(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
        if (!folder.isEmpty())
            program_.form->grab().save(folder + "/" + name + ".png");
    }

    RunningProgram program_;
    TreatmentPlantPage *plant_ = nullptr;
};

QTEST_MAIN(TreatmentPlantPageKeysTest)
#include "treatment_plant_page_keys_test.moc"
