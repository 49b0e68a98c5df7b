#include "core/columns/column_model.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"
#include "mainwindow/ui/tform1.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The main window's data page with four profiles: the tabs, their filter and the panel,
// driven by the mouse and the keyboard, checked against Form1 and the project.
class ProfileTabsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<platform::ScopedScriptedUi> ui;

    ProfileTabBar *tabs() const { return form->profile_tab_bar(); }
    ProfileTabBarFilter *filter() const { return form->tab_filter(); }
    ProfilePanelWidget *panel() const { return form->profile_panel(); }

    static void reset_all()
    {
        platform::set_decimal_separator('.');
        reset_project_state();
        reset_lista_bledow();
        reset_option_globals();
        reset_topcje_state();
        reset_form1_state();
        reset_sg1_state();
        reset_column_layout();
        reset_tpipesystem_state();
        caption_table.clear();
    }

    static void make_project()
    {
        const struct {
            const char *name;
            char type;
            uint8_t drawn;
        } profiles[] = {{"Kanał A", 'k', 1}, {"Wodociąg 1", 'w', 1}, {"Kanał B", 'k', 0}, {"Gaz", 'g', 1}};
        odcinki.clear();
        uint16_t idp = 1;
        for (const auto &p : profiles) {
            odcinek o;
            o.idp = idp++;
            o.nazwa = QString::fromUtf8(p.name);
            o.networktype = QChar(p.type);
            o.rysuj = p.drawn;
            o.wezly.resize(2);
            o.wezly[0].id = 1;
            o.wezly[1].id = 2;
            o.wezly[0].dlug = 40.0;
            o.wezly[0].wez = "S1";
            o.wezly[1].wez = "S2";
            odcinki.push_back(o);
        }
        odcinki[3].rzedna = 2;
        biezacy_projekt.glowny_profil = 0;
        Form1.sb_LockTabShifting.Enabled = true;
    }

    // Clicks a check box or radio button on its mark (a wide button takes clicks only on
    // its mark and text).
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    void click_tab(int index)
    {
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(index).center());
    }

private slots:
    void init()
    {
        reset_all();
        ui = std::make_unique<platform::ScopedScriptedUi>();
        topcje.sag_DrawingProperties = StringGridState(4, 5);
        topcje.sag_DrawingProperties.set_cell(1, 1, "1000");
        make_project();
        form = std::make_unique<TForm1>();
        form->resize(1200, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        form->activateWindow(); // focus changes (leaving a field) need the active window
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
        tabs_odswiez(0); // as after opening the project
    }

    void cleanup()
    {
        form.reset();
        ui.reset();
        reset_all();
    }

    void tabs_show_the_profiles_and_a_click_makes_one_active()
    {
        QCOMPARE(tabs()->count(), 4);
        QCOMPARE(tabs()->tabText(0), QStringLiteral("[[+]] Kanał A"));
        QCOMPARE(tabs()->tabText(2), QStringLiteral("[-] Kanał B"));
        QCOMPARE(Form1.tab_profile.Tabs[1], QStringLiteral("001=Wodociąg 1"));
        QCOMPARE(filter()->title(), QStringLiteral("Filtr [4/4]"));
        QCOMPARE(aktywny_profil, uint16_t(0));

        click_tab(3);
        QCOMPARE(Form1.tab_profile.TabIndex, 3);
        QCOMPARE(tabs()->currentIndex(), 3);
        QCOMPARE(aktywny_profil, uint16_t(3));
        QCOMPARE(panel()->cb_NetworkType->currentIndex(), 3); // gazociąg
        QVERIFY(panel()->rg_PipeOrdinateMode->findChildren<QRadioButton *>()[2]->isChecked());
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
    }

    void filtering_lists_the_matching_profiles_and_their_tabs_stand_for_them()
    {
        QTest::keyClicks(filter()->e_FilterPhrase, QStringLiteral("Kana"));
        QVERIFY(filter()->sb_TabsFilter->isChecked());
        QVERIFY(Form1.sb_TabsFilter.Down);
        QCOMPARE(Form1.e_FilterPhrase, QStringLiteral("Kana"));
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(filter()->title(), QStringLiteral("Filtr [2/4]"));
        click_tab(1);
        QCOMPARE(aktywny_profil, uint16_t(2)); // "Kanał B", whatever its position
        QCOMPARE(panel()->cb_NetworkType->currentIndex(), 1);

        // Leaving out the not-drawn profiles, then the sewers.
        click(filter()->cb_FliterNonIncluded);
        QVERIFY(!Form1.cb_FliterNonIncluded);
        QCOMPARE(tabs()->count(), 1);
        filter()->e_FilterPhrase->clear();
        QTest::keyClick(filter()->e_FilterPhrase, Qt::Key_Space);
        QTest::keyClick(filter()->e_FilterPhrase, Qt::Key_Backspace);
        QCOMPARE(tabs()->count(), 3);
        filter()->clb_FilterMedia->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(!Form1.clb_FilterMedia[1]);
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(Form1.tab_profile.Profiles, std::vector<uint16_t>({1, 3}));

        // The filter button up lists every profile again.
        QTest::mouseClick(filter()->sb_TabsFilter, Qt::LeftButton);
        QVERIFY(!Form1.sb_TabsFilter.Down);
        QCOMPARE(tabs()->count(), 4);
    }

    void dragging_a_tab_moves_its_profile_unless_locked()
    {
        const QPoint first = tabs()->tabRect(0).center();
        const QPoint third = tabs()->tabRect(2).center();
        QTest::mouseClick(filter()->sb_LockTabShifting, Qt::LeftButton);
        QVERIFY(Form1.sb_LockTabShifting.Down);
        QTest::mousePress(tabs(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(tabs(), Qt::LeftButton, {}, third);
        QCOMPARE(odcinki[0].nazwa, QStringLiteral("Kanał A"));

        QTest::mouseClick(filter()->sb_LockTabShifting, Qt::LeftButton);
        QTest::mousePress(tabs(), Qt::LeftButton, {}, first);
        QTest::mouseRelease(tabs(), Qt::LeftButton, {}, third);
        QCOMPARE(odcinki[2].nazwa, QStringLiteral("Kanał A"));
        QCOMPARE(odcinki[0].nazwa, QStringLiteral("Wodociąg 1"));
        QCOMPARE(biezacy_projekt.glowny_profil, int16_t(2));
        QCOMPARE(aktywny_profil, uint16_t(2));
        QCOMPARE(tabs()->currentIndex(), 2);
        QCOMPARE(tabs()->tabText(2), QStringLiteral("[[+]] Kanał A"));
        QVERIFY(form->action("a_ProjectSave") != nullptr);
        QVERIFY(Form1.a_ProjectSave.Enabled);
    }

    // A click on a tab that the bar shows only in part makes it the current tab, and the
    // bar scrolls it into view before the button is released. A release at the press's
    // own place could then fall on the next tab (here the press lands by the scroll
    // buttons, where the bar itself takes it), counted as a drag of the tab just chosen
    // onto that one, and a mere click moved a profile. A drag needs the mouse to move.
    void a_click_on_a_half_hidden_tab_moves_no_profile()
    {
        for (odcinek &o : odcinki)
            o.nazwa += QStringLiteral(" - a name long enough to fill the bar");
        tabs_odswiez(0);
        int buttons = tabs()->width();
        for (QToolButton *b : tabs()->findChildren<QToolButton *>())
            if (b->isVisible())
                buttons = std::min(buttons, b->x());
        const QPoint at(buttons + 4, tabs()->height() / 2);
        const int half_hidden = tabs()->tabAt(at);
        QVERIFY(half_hidden > 0 && half_hidden < tabs()->count() - 1);
        QStringList before;
        for (const odcinek &o : odcinki)
            before << o.nazwa;

        QTest::mouseClick(tabs(), Qt::LeftButton, {}, at);
        QCOMPARE(tabs()->currentIndex(), half_hidden);
        QCOMPARE(aktywny_profil, uint16_t(half_hidden));
        for (int i = 0; i < int(odcinki.size()); ++i)
            QCOMPARE(odcinki[size_t(i)].nazwa, before[i]);
    }

    void the_panel_edits_the_active_profile()
    {
        click_tab(1);
        // Pipe ordinate to the axis.
        click(panel()->rg_PipeOrdinateMode->findChildren<QRadioButton *>()[1]);
        QCOMPARE(Form1.rg_PipeOrdinateMode, 1);
        QCOMPARE(odcinki[1].rzedna, uint8_t(1));
        // Kept value: depth, which lets the terrain follow the depths.
        QVERIFY(!panel()->cb_CalculateTerrainFromDepth->isEnabled());
        click(panel()->rg_ManuallyValue->findChildren<QRadioButton *>()[1]);
        QCOMPARE(odcinki[1].stala, uint8_t(1));
        QVERIFY(panel()->cb_CalculateTerrainFromDepth->isEnabled());
        // Network type from the drop-down list.
        panel()->cb_NetworkType->setCurrentIndex(3);
        emit panel()->cb_NetworkType->activated(3);
        QCOMPARE(odcinki[1].networktype, QChar('g'));
        // Flow direction.
        click(panel()->rb_FlowDirectionRL);
        QCOMPARE(odcinki[1].pl2r_wart, uint8_t(0));
        QVERIFY(Form1.rb_FlowDirectionRL);
        QCOMPARE(odcinki[0].pl2r_wart, uint8_t(1));
        QVERIFY(Form1.a_ProjectSave.Enabled);
    }

    // An undo of an edit of a profile that the filter hides makes that profile active with
    // no tab for it: the panel shows its settings all the same, since its recomputation
    // and drawing read them there. The panel kept those of the profile shown before, and
    // the profile was recomputed with them (its lengths kept where its coordinates give
    // them) until the saved project was opened again.
    void an_undo_into_a_profile_the_filter_hides_shows_its_settings()
    {
        click_tab(3); // "Gaz", its pipe ordinate at the top
        NodeGrid *grid = form->node_table()->grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->table()->index(0, pozycje_kolumn[LogicalColumn::ter].value));
        for (const QChar c : QStringLiteral("101"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(odcinki[3].wezly[0].ter.s1, 101.0);

        QTest::keyClicks(filter()->e_FilterPhrase, QStringLiteral("Kana"));
        QCOMPARE(Form1.tab_profile.Profiles, std::vector<uint16_t>({0, 2}));
        QCOMPARE(aktywny_profil, uint16_t(0));
        QCOMPARE(Form1.rg_PipeOrdinateMode, 0);

        form->action("a_Undo")->trigger();
        QCOMPARE(odcinki[3].wezly[0].ter.s1, 0.0);
        QCOMPARE(aktywny_profil, uint16_t(3));
        QCOMPARE(Form1.rg_PipeOrdinateMode, 2);
        QVERIFY(panel()->rg_PipeOrdinateMode->findChildren<QRadioButton *>()[2]->isChecked());
        QCOMPARE(panel()->cb_NetworkType->currentIndex(), 3); // gazociąg
    }

    void parallel_pipe_asks_and_disables_the_kept_value()
    {
        ui->fake.answers = {platform::Answer::Yes};
        click(panel()->cb_PipellTerrain);
        QCOMPARE(ui->fake.texts("ask").size(), 1);
        QCOMPARE(odcinki[0].rownol, uint8_t(1));
        QVERIFY(!panel()->rg_ManuallyValue->isEnabled());
        QVERIFY(panel()->rg_ManuallyValue->findChildren<QRadioButton *>()[1]->isChecked());

        ui->fake.answers = {platform::Answer::No};
        click_tab(1);
        click(panel()->cb_PipellTerrain);
        QVERIFY(!panel()->cb_PipellTerrain->isChecked());
        QCOMPARE(odcinki[1].rownol, uint8_t(0));
        QVERIFY(panel()->rg_ManuallyValue->isEnabled());
    }

    void number_fields_filter_keys_and_store_their_values()
    {
        QVERIFY(!panel()->e_CompareLevel->isEnabled());
        click(panel()->cb_CompareLevel);
        QCOMPARE(odcinki[0].poziom, uint8_t(1));
        QVERIFY(panel()->e_CompareLevel->isEnabled());
        panel()->e_CompareLevel->setFocus();
        panel()->e_CompareLevel->selectAll();
        QTest::keyClicks(panel()->e_CompareLevel, QStringLiteral("1x2,5"));
        QCOMPARE(panel()->e_CompareLevel->text(), QStringLiteral("12.5")); // "x" refused, "," made "."
        QCOMPARE(odcinki[0].poziom_wart, 12.5);
        // Leaving the edited field asks whether every profile takes the level, once the
        // event that took the focus is over.
        ui->fake.answers = {platform::Answer::No};
        panel()->cb_CustomXScale->setFocus();
        QTRY_COMPARE(ui->fake.texts("ask").size(), 1);
        QCOMPARE(odcinki[1].poziom, uint8_t(0));
        ui->fake.messages.clear();

        // Own X scale: typed whole, then made the drawing's scale for all profiles on Yes.
        click(panel()->cb_CustomXScale);
        QCOMPARE(odcinki[0].pskala, uint8_t(1));
        QCOMPARE(panel()->e_ProfileXScale->text(), QStringLiteral("1000"));
        panel()->e_ProfileXScale->setFocus();
        panel()->e_ProfileXScale->selectAll();
        QTest::keyClicks(panel()->e_ProfileXScale, QStringLiteral("-25.0"));
        QCOMPARE(panel()->e_ProfileXScale->text(), QStringLiteral("250"));
        QCOMPARE(odcinki[0].pskalax, 250);
        ui->fake.answers = {platform::Answer::Yes};
        QTest::keyClick(panel()->e_ProfileXScale, Qt::Key_Return);
        QTRY_COMPARE(ui->fake.texts("ask"),
                 QStringList({QStringLiteral("Czy przypisać tą wartość skali X do pozostałych profili?")}));
        QCOMPARE(topcje.sag_DrawingProperties.cell(1, 1), QStringLiteral("250"));
        QVERIFY(!panel()->cb_CustomXScale->isChecked());
        QCOMPARE(odcinki[0].pskala, uint8_t(0));
        QTRY_VERIFY(form->node_grid_area()->hasFocus()); // Return left the field
    }

    void popup_menu_sets_the_drawing_flags()
    {
        QMenu *menu = tabs()->pm_tabs();
        QAction *all = menu->findChild<QAction *>("mi_All");
        QVERIFY(all);
        all->trigger();
        for (const odcinek &o : odcinki)
            QCOMPARE(o.rysuj, uint8_t(1));
        QCOMPARE(tabs()->tabText(2), QStringLiteral("[+] Kanał B"));
        menu->findChild<QAction *>("mi_only1")->trigger();
        QCOMPARE(odcinki[1].rysuj, uint8_t(0));
        QCOMPARE(tabs()->tabText(0), QStringLiteral("[[+]] Kanał A"));
        QVERIFY(menu->actions().contains(form->action("a_ProfileMarkAsMain")));
    }

    // Every tab added or renamed used to measure every label again: a refresh of 240
    // profiles cost 200 ms. A label is measured once, until its text or the font changes.
    void labels_are_measured_once_until_their_text_or_the_font_changes()
    {
        for (int i = 4; i < 240; ++i) {
            odcinek o = odcinki[0];
            o.idp = uint16_t(i + 1);
            o.nazwa = QStringLiteral("Profil %1").arg(i);
            odcinki.push_back(o);
        }
        const int before = tabs()->label_measurements();
        tabs_odswiez(0);
        QCOMPARE(tabs()->count(), 240);
        QVERIFY(tabs()->label_measurements() - before <= 240);

        const int measured = tabs()->label_measurements();
        tabs_odswiez_nazwy();
        QCOMPARE(tabs()->label_measurements(), measured); // nothing changed, nothing measured

        odcinki[7].nazwa = QStringLiteral("Kolektor główny przez park");
        tabs_odswiez_nazwy();
        QCOMPARE(tabs()->label_measurements(), measured + 1);
        QCOMPARE(tabs()->tabText(7), QStringLiteral("[+] Kolektor główny przez park"));
        const int width = tabs()->fontMetrics().horizontalAdvance(QStringLiteral("[+] Kolektor główny przez park"));
        QCOMPARE(tabs()->tabRect(7).width(), width + 16);

        QFont larger = tabs()->font();
        larger.setPointSize(larger.pointSize() + 6);
        const int height = tabs()->tabRect(7).height();
        tabs()->setFont(larger);
        QCOMPARE(tabs()->tabRect(7).width(), QFontMetrics(larger).horizontalAdvance(tabs()->tabText(7)) + 16);
        QVERIFY(tabs()->tabRect(7).height() > height); // the tabs' height follows the font too
    }
};

QTEST_MAIN(ProfileTabsWindowTest)
#include "profile_tabs_test.moc"
