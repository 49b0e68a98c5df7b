// The main window worked by keys alone, in both languages: from the node grid, Tab and
// Ctrl+Tab reach every control the window shows, and each labelled control of the profile
// panel has an underlined letter of its own, which takes the keys to it and changes nothing
// the profile keeps.
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/treatment_plant_page.h"
#include "platform/text_file.h"
#include "program_home_support.h"
#include "real_keys_support.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <QMenuBar>
#include <QTabBar>
#include <QAction>

using Page = Form1State::Page;

class WindowByKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(program_.home.enter()); }
    void cleanup() { program_.leave(); }

    void languages_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("english") << 0;
        QTest::newRow("polski") << 1;
    }

    void tabAndCtrlTabReachEveryControl_data() { languages_data(); }

    // From the node grid, Tab and Ctrl+Tab walked the side grid round and round (its last
    // cell led back to its first): the profile panel under it was out of reach of the keys.
    // Now Tab past a grid's last cell and Ctrl+Tab at once leave it, and the walk reaches
    // every control the window shows that takes the focus by Tab, on the data page and on
    // the preview page alike.
    void tabAndCtrlTabReachEveryControl()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        for (const Page page : {Page::ts_Data, Page::ts_DrawingPreview}) {
            program_.form->set_active_page(page);
            QTRY_VERIFY(program_.form->page(page)->isVisible());
            QCoreApplication::processEvents();
            const QList<QWidget *> controls = tab_controls();
            const QString where = page == Page::ts_Data ? "data: " : "preview: ";
            QVERIFY2(controls.contains(program_.form->profile_panel()->cb_NetworkType) == (page == Page::ts_Data),
                     qPrintable(where));
            QVERIFY(controls.contains(side_panel()->sag_Panel));
            if (page == Page::ts_Data) {
                grid()->take_focus(0);
            } else {
                side_panel()->sag_Panel->setFocus(Qt::TabFocusReason);
            }
            QTRY_VERIFY(QApplication::focusWidget());
            // Ctrl+Tab out of a grid, Tab elsewhere; the rounds Tab needs for the cells of
            // the side grid on the way as well.
            QSet<QWidget *> reached{user_keys::focused()};
            QStringList path;
            for (int press = 0; press < 4 * controls.size() && reached.size() <= controls.size(); ++press) {
                const bool in_grid = qobject_cast<QAbstractItemView *>(user_keys::focused()) != nullptr;
                user_keys::press(Qt::Key_Tab, in_grid ? Qt::ControlModifier : Qt::NoModifier);
                reached << user_keys::focused();
                path << user_keys::focused()->objectName();
            }
            QStringList missed;
            for (QWidget *control : controls)
                if (!reached.contains(control) && !group_reached(control, reached))
                    missed << control->objectName();
            QVERIFY2(missed.isEmpty(), qPrintable(where + missed.join(", ") + "; walked " + path.join(" ")));

            // Tab alone steps through the side grid's cells and on out of it past the last,
            // to the profile panel under it.
            QTableView *side = side_panel()->sag_Panel;
            side->setFocus(Qt::TabFocusReason);
            side->setCurrentIndex(side->model()->index(0, 0));
            const int cells = side->model()->rowCount() * side->model()->columnCount();
            int press = 0;
            while (user_keys::focused() == side && press++ <= cells)
                user_keys::press(Qt::Key_Tab);
            // on to the profile panel under it
            QVERIFY2(user_keys::within(user_keys::focused(), program_.form->profile_panel()),
                     qPrintable(where + "Tab from the side grid to " + user_keys::focused()->objectName()));
            user_keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(user_keys::focused(), static_cast<QWidget *>(side));
        }
        keep_picture(QString("window-by-keys-%1").arg(language));
    }

    void everyPanelFieldHasALetterOfItsOwn_data() { languages_data(); }

    // The profile panel's fields had no letters: the one way in by keys was "Spadek"'s
    // letter, which changed what the profile keeps. Each labelled field, titled group of
    // choices and check box of the profile panel (and of the treatment-plant page) has an
    // underlined letter, unless every letter of its caption is taken already by another
    // in the window; the letter of a field or a group takes the keys into it and changes
    // nothing in the project.
    void everyPanelFieldHasALetterOfItsOwn()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        if (!program_.form->action("a_SewageTreatmentPlant")->isChecked())
            program_.form->action("a_SewageTreatmentPlant")->trigger();
        auto *plant = program_.form->findChild<TreatmentPlantPage *>();
        QVERIFY(plant);
        const struct {
            Page page;
            int plant_page;
            QWidget *controls;
        } places[] = {{Page::ts_Data, 0, program_.form->profile_panel()},
                      {Page::ts_DrawingPreview, 0, program_.form->profile_panel()},
                      {Page::ts_SewageTreatmentPlant, 0, plant},
                      {Page::ts_SewageTreatmentPlant, 1, plant}};
        int letters = 0;
        for (const auto &place : places) {
            program_.form->set_active_page(place.page);
            QTRY_VERIFY(program_.form->page(place.page)->isVisible());
            if (place.page == Page::ts_SewageTreatmentPlant)
                plant->PageControl2->setCurrentIndex(place.plant_page);
            QCoreApplication::processEvents();
            const QString where = QString("page %1/%2: ").arg(int(place.page)).arg(place.plant_page);
            // The groups under the plant's sub-pages show with either sub-page: their
            // letters are to be free on both.
            const QMultiMap<QChar, QObject *> taken = taken_letters();
            QMultiMap<QChar, QObject *> taken_on_both = taken;
            if (place.page == Page::ts_SewageTreatmentPlant) {
                plant->PageControl2->setCurrentIndex(1 - place.plant_page);
                QCoreApplication::processEvents();
                taken_on_both.unite(taken_letters());
                plant->PageControl2->setCurrentIndex(place.plant_page);
                QCoreApplication::processEvents();
            }
            QStringList could;
            QList<QPair<QKeySequence, QWidget *>> ways_in;
            for (QWidget *w : place.controls->findChildren<QWidget *>()) {
                if (!w->isVisible())
                    continue;
                QString caption;
                QWidget *target = nullptr; // where its letter takes the keys, none for a button
                if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy()) {
                    caption = label->text();
                    target = label->buddy();
                } else if (auto *group = qobject_cast<QGroupBox *>(w);
                           group && !group->title().isEmpty()
                           && !group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).isEmpty()) {
                    caption = group->title();
                    target = group;
                } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
                    caption = box->text();
                } else {
                    continue;
                }
                const QKeySequence key = QKeySequence::mnemonic(caption);
                const bool on_both = place.page == Page::ts_SewageTreatmentPlant && !plant->PageControl2->isAncestorOf(w);
                if (key.isEmpty()) {
                    for (const QChar c : caption.toUpper())
                        if (c >= 'A' && c <= 'Z' && !(on_both ? taken_on_both : taken).contains(c)) {
                            could << w->objectName() + " " + c;
                            break;
                        }
                } else if (target && target->isEnabled()) {
                    ways_in.append({key, target});
                }
            }
            QVERIFY2(could.isEmpty(), qPrintable(where + could.join(", ")));

            zmiany_niezapisane = 0;
            for (const auto &[key, target] : ways_in) {
                program_.form->page_control()->tabBar()->setFocus();
                user_keys::press(Qt::Key(key[0].key()), key[0].keyboardModifiers());
                QVERIFY2(user_keys::within(user_keys::focused(), target),
                         qPrintable(where + key.toString() + " " + target->objectName() + " -> "
                                    + user_keys::focused()->objectName()));
                ++letters;
            }
            QVERIFY2(!zmiany_niezapisane, qPrintable(where));
        }
        QVERIFY(letters >= 8);
    }

private:
    // The program started on the sample project with the language of the options.
    bool start_in(int language)
    {
        if (!platform::write_text_file(program_.home.config("trasomat.ini"),
                                       "[inne]\r\nlang=" + QByteArray::number(language) + "\r\n",
                                       platform::TextEncoding::Utf8, true)
            || !program_.start({program_.home.project()}))
            return false;
        program_.form->activateWindow();
        return QTest::qWaitForWindowActive(program_.form.get(), window_waits::window_ms);
    }

    NodeGrid *grid() const { return program_.form->findChild<NodeGrid *>(); }
    SidePanelView *side_panel() const { return program_.form->findChild<SidePanelView *>(); }

    // The controls of the main window that Tab may bring the focus to, as the window shows
    // them now.
    QList<QWidget *> tab_controls() const
    {
        QList<QWidget *> controls;
        for (QWidget *w : program_.form->findChildren<QWidget *>())
            if (w->window() == program_.form.get() && w->isVisible() && w->isEnabled()
                && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                controls << w;
        return controls;
    }

    // The letters the main window answers to with Alt as it shows now, each with what
    // takes it: its menus, every page tab (a tab shown later keeps its letter), the
    // commands' Alt shortcuts and the underlined letters of the controls shown.
    QMultiMap<QChar, QObject *> taken_letters() const
    {
        QMultiMap<QChar, QObject *> taken;
        const auto add = [&](const QKeySequence &key, QObject *what) {
            if (!key.isEmpty() && key[0].keyboardModifiers() == Qt::AltModifier && key[0].key() >= Qt::Key_A
                && key[0].key() <= Qt::Key_Z)
                taken.insert(QChar(char(key[0].key())), what);
        };
        TForm1 &form = *program_.form;
        for (QAction *menu : form.menuBar()->actions())
            if (menu->isVisible())
                add(QKeySequence::mnemonic(menu->text()), menu);
        for (QAction *action : form.findChildren<QAction *>())
            for (const QKeySequence &key : action->shortcuts())
                add(key, action);
        QTabBar *pages = form.page_control()->tabBar();
        for (int i = 0; i < pages->count(); ++i)
            add(QKeySequence::mnemonic(pages->tabText(i)), pages);
        for (QWidget *w : form.findChildren<QWidget *>()) {
            if (w->window() != &form || !w->isVisible())
                continue;
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                add(QKeySequence::mnemonic(button->text()), w);
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                add(QKeySequence::mnemonic(group->title()), w);
            else if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
                add(QKeySequence::mnemonic(label->text()), w);
        }
        return taken;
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

    // A picture of the window for a look when TRASOMAT_SCREENSHOTS names a folder.
    void keep_picture(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
        if (!folder.isEmpty())
            program_.form->grab().save(folder + "/" + name + ".png");
    }

    RunningProgram program_;
};

QTEST_MAIN(WindowByKeysTest)
#include "window_by_keys_test.moc"
