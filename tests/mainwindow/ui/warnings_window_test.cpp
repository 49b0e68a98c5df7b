// The warnings window over the main window and the estimate window, used with the mouse:
// going to an entry's place, the missing values checked once per opening, "error.log",
// and the remedies of a position missing from the library (an alias written into the
// library and taken off the list, the ignored list), offered only while the estimate
// window shows.
#include "annotations/ui/dialog_test_support.h"
#include "mainwindow/editing/error_entry_support.h"
#include "mainwindow/grid/node_grid_test_support.h"

#include "core/model/error_list.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztorysalias.h"
#include "files/language/caption_table.h"
#include "global_state_support.h"
#include "mainwindow/editing/ui/twarnings.h"
#include "mainwindow/ui/command_wiring.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/tform1.h"
#include "platform/clipboard.h"
#include "platform/profile_file.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <optional>

using L = LogicalColumn;

// Runs the real main window over a fresh global state and a temporary folder, and answers the
// modal warnings window from callbacks while the call that opened it is still running. Tests put
// entries into the global error list, trigger the form's action, and then click list rows that
// they find by their text. What a click did is read from the grid's globals, the scripted
// clipboard and the files on disk. A failed check inside a callback leaves that callback alone, so
// values needed later are carried out in locals and checked again after the window has closed.
class WarningsWindowTest : public QObject {
    Q_OBJECT

private:
    // The members are declared in the order init makes them, so even plain destruction takes the
    // wiring down before the form it refers to, and the folder last.
    std::optional<QTemporaryDir> dir;
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<platform::ScopedFakeClipboard> clip;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<CommandWiring> wiring;

    TtWarnings *warnings() const { return form->findChild<TtWarnings *>(); }
    TtKosztorys *estimate_window() const { return form->findChild<TtKosztorys *>(); }

    // First row whose text after the first "=" begins with `start`, or -1. For a row ending in
    // "=brak pozycji | rura pe110" the part compared is "brak pozycji | rura pe110", so what
    // stands before the sign plays no part.
    static int row_of(TtWarnings *w, const QString &start)
    {
        for (int row = 0; row < w->lb_err->count(); ++row)
            if (w->lb_err->item(row)->text().section(QLatin1Char('='), 1).startsWith(start))
                return row;
        return -1;
    }
    // As a user double-clicks: the first click, then the second.
    static void double_click(QAbstractItemView *list, const QPoint &at)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The point is in viewport coordinates, which is why the clicks go to the viewport and not to
    // the list itself.
    static QPoint centre(TtWarnings *w, int row) { return w->lb_err->visualItemRect(w->lb_err->item(row)).center(); }
    static void click(TtWarnings *w, int row)
    {
        QTest::mouseClick(w->lb_err->viewport(), Qt::LeftButton, {}, centre(w, row));
    }
    // Opens the list's pop-up menu on item `row` and clicks `item` in it (when shown), with
    // `then` run on the modal window the item opens. Gives the names of the items shown.
    template <typename Dialog = QDialog>
    static QStringList menu(TtWarnings *w, int row, QAction *item, std::function<void(Dialog &)> then = {})
    {
        QStringList shown;
        const QPoint at = centre(w, row);
        // The menu is handled from a callback that waits for an active pop-up, as the call that
        // sends the event may not come back while the menu is open.
        const bool opened = window_waits::when_ready(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->lb_err->viewport()->mapToGlobal(at));
                QApplication::sendEvent(w->lb_err->viewport(), &event);
            },
            [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
            [&] {
                auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                for (QAction *a : popup->actions())
                    if (a->isVisible() && !a->isSeparator())
                        shown << a->objectName();
                // With nothing to click the menu must still be closed; the names gathered so far
                // are returned all the same.
                if (!item || !item->isVisible()) {
                    popup->close();
                    return;
                }
                // The click is kept as a callable because an item that opens a modal window holds
                // the click up until that window is answered.
                const auto click = [&] { QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center()); };
                if (then)
                    QVERIFY(window_waits::answer_modal<Dialog>(click, then));
                else
                    click();
            });
        // QVERIFY cannot stand here: it returns without a value, and this function gives a list.
        if (!opened)
            QTest::qFail("the pop-up menu never shows", __FILE__, __LINE__);
        return shown;
    }

private slots:
    void init()
    {
        reset_global_state();
        grid_test::reset_node_table_world();
        caption_table.clear();
        dir.emplace();
        // File names are appended straight to this folder, as with "error.log" below, hence the
        // closing slash.
        katalog_konfiguracji = dir->path() + "/";
        grid_test::make_sewer_profile();
        // The second profile is a copy of the first, so an entry for profile 1 has the same nodes
        // to lead to while profile 0 is the one shown at the start.
        odcinki.push_back(odcinki[0]);
        odcinki[1].nazwa = QString::fromUtf8("Kanał K2");
        odcinki[1].idp = uint16_t(odcinki[0].idp + 1); // a profile of its own
        ui = std::make_unique<platform::ScopedScriptedUi>();
        clip = std::make_unique<platform::ScopedFakeClipboard>();
        form = std::make_unique<TForm1>();
        // The wiring takes a reference to the form, so the form has to exist first and outlive it.
        wiring = std::make_unique<CommandWiring>(*form);
        form->resize(1280, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
    }

    void cleanup()
    {
        // Reverse order of init: the wiring before its form, the form before the clipboard and
        // scripted interface it may still use, and the globals once no window is left to read
        // them.
        wiring.reset();
        form.reset();
        clip.reset();
        ui.reset();
        dir.reset();
        reset_global_state();
    }

    void goesToTheEntryAndChecksMissingValuesOncePerOpening()
    {
        // Profile 1, node 2. Node n stands in grid row n + 2, so this entry leads to row 4 and the
        // emptied cell of node 1 to row 3.
        add_error_entry(u'r', QString::fromUtf8("promień"), QString::fromUtf8("za mały"), 1, 2);
        sg1_cells.set_text(1, L::ter, QString()); // as the grid shows a node without terrain
        int count = 0;
        QVERIFY(window_waits::answer_modal<TtWarnings>([&] { form->action("a_Warnings")->trigger(); },
                                                  [&](TtWarnings &) {
            TtWarnings *w = warnings();
            QVERIFY(w->isVisible());
            QVERIFY(w->sb_GoToNode->isEnabled());
            count = w->lb_err->count();
            QVERIFY(row_of(w, QString::fromUtf8("brak wartości")) >= 0);
            QTest::mouseClick(w->b_OK, Qt::LeftButton);
        }));
        // The rule's entry and one missing value make two. Had the callback stopped early, the
        // count would still be 0 and fail here.
        QCOMPARE(count, 2);
        // Opened again: the missing value is listed once. A click on the rule's entry goes to
        // its node; a double click on the missing value goes to its cell and closes.
        QVERIFY(window_waits::answer_modal<TtWarnings>([&] { form->action("a_Warnings")->trigger(); }, [&](TtWarnings &) {
            TtWarnings *w = warnings();
            // Still two and not three: opening again must not add the same missing value a second
            // time.
            QCOMPARE(w->lb_err->count(), count);
            const int rule = row_of(w, QString::fromUtf8("promień"));
            QVERIFY(rule >= 0);
            click(w, rule);
            if (const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS"); !folder.isEmpty())
                w->grab().save(folder + "/warnings-window.png");
            // Both the program's state and the visible tab bar must have moved to the entry's
            // profile.
            QCOMPARE(Form1.tab_profile.TabIndex, 1);
            QCOMPARE(form->profile_tab_bar()->currentIndex(), 1);
            QCOMPARE(sg1.Row, 4);
            QCOMPARE(sg1.Col, 0);
            const int missing = row_of(w, QString::fromUtf8("brak wartości | [") + nazwy_kolumn[code_of(L::ter)]);
            QVERIFY(missing >= 0);
            double_click(w->lb_err, centre(w, missing));
            // The double click closes the window by itself, so b_OK is not pressed this time.
            QVERIFY(!w->isVisible());
        }));
        QCOMPARE(sg1.Row, 3);
        // The column is looked up by its present position, since a logical column's code need not
        // be its place in the grid.
        QCOMPARE(sg1.Col, int(pozycje_kolumn[L::ter].value));
        const auto log = platform::read_text_file(katalog_konfiguracji + "error.log", platform::TextEncoding::Ansi);
        QVERIFY(log);
        // One line per entry: two openings leave two lines, not four, so the log is not simply
        // added to.
        QCOMPARE(platform::split_lines(log->text).size(), count);
        QVERIFY(log->text.contains(QString::fromUtf8("promień | za mały\r\n")));
    }

    void withTheEstimateWindowClosedOnlyTheCopyIsOffered()
    {
        add_error_entry(u'k', "brak pozycji", "rura pe110", 1, 0);
        QStringList shown;
        QVERIFY(window_waits::answer_modal<TtWarnings>([&] { form->action("a_Warnings")->trigger(); },
                                                  [&](TtWarnings &) {
            TtWarnings *w = warnings();
            const int row = row_of(w, "brak pozycji");
            shown = menu(w, row, w->mi_Copy2Clipboard);
        }));
        QCOMPARE(shown, QStringList{"mi_Copy2Clipboard"});
        // The copied text is the whole row, with its part before the "="; that part is left open
        // here.
        QVERIFY(clip->fake.content.contains("=brak pozycji | rura pe110"));
    }

    void remediesWriteAnAliasAndFillTheIgnoredList()
    {
        kosztorysy &k = kosztorysy_projektu;
        k.wsp_m = k.wsp_s = 1.0;
        k.plik_biblioteki = dir->filePath("knrw.ini");
        platform::ProfileFile library = platform::ProfileFile::load(k.plik_biblioteki);
        // Two library items with different units, 40 and 20. The position below has unit 40, so
        // the alias window should offer the pipe and leave out the manhole.
        library.write("Rura PE 110", "opis", "Rura PE fi 110");
        library.write("Rura PE 110", "kat_jedn", "40");
        library.write("Studnia 1000", "opis", "Studnia betonowa");
        library.write("Studnia 1000", "kat_jedn", "20");
        QVERIFY(library.save(k.plik_biblioteki));
        kosztorys e;
        e.elementy.resize(1);
        e.elementy[0].opis = "Kanał";
        koszt_pozycja pipe;
        // The key differs from the library's "Rura PE 110" in case and spacing, and the error
        // entry added below carries the same text.
        pipe.klucz = "rura pe110";
        pipe.opis = "rura pe110";
        pipe.kat_jedn = 40;
        e.elementy[0].pozycje = {pipe};
        k.otwarte_kosztorysy = {e};
        form->action("a_Calculation")->trigger(); // the estimate window is made when first shown
        QVERIFY(QTest::qWaitForWindowExposed(estimate_window(), window_waits::window_ms));
        add_error_entry(u'k', "brak pozycji", "rura pe110", 1, 0);
        // An unrelated entry, to show that the remedy takes away just the row it was used on.
        add_error_entry(u'r', "r", "x", 0, 1);

        QStringList shown;
        bool aliased = false;
        QVERIFY(window_waits::answer_modal<TtWarnings>([&] { form->action("a_Warnings")->trigger(); },
                                                  [&](TtWarnings &) {
            TtWarnings *w = warnings();
            const int row = row_of(w, "brak pozycji");
            click(w, row); // the estimate tree goes to the position
            QCOMPARE(estimate_window()->tv_koszt->currentItem()->text(0), QString("1. rura pe110"));
            shown = menu(w, row, w->mi_AddToIgnored);
            QCOMPARE(tKosztorysOptions.m_IgnoredList, QStringList{"rura pe110"});
            // Counted after the position was ignored, so the drop by one checked below belongs to
            // the alias alone. The same `row` is used again, which relies on ignoring having left
            // the entry in its place.
            const int before = w->lb_err->count();
            // The dialog type is named because it cannot be deduced from a lambda. This window
            // opens on top of the warnings window, one modal callback inside another.
            menu<TtKosztorysAlias>(w, row, w->mi_UseExistingItem, [&](TtKosztorysAlias &shown_alias) {
                TtKosztorysAlias *alias = &shown_alias;
                QCOMPARE(alias->lb_knrs->count(), 1); // the pipe's unit only
                QVERIFY(alias->lb_knrs->item(0)->text().contains("Rura PE fi 110"));
                double_click(alias->lb_knrs, alias->lb_knrs->visualItemRect(alias->lb_knrs->item(0)).center());
                // Stays false if the alias window never came up or did not close on the double
                // click.
                aliased = !alias->isVisible();
            });
            QCOMPARE(w->lb_err->count(), before - 1);
            QCOMPARE(row_of(w, "brak pozycji"), -1);
        }));
        // The names come in menu order, so this checks the order as well as which items are
        // offered.
        QCOMPARE(shown, (QStringList{"a_AddPositionToRMS", "mi_UseExistingItem", "mi_AddToIgnored", "mi_Copy2Clipboard"}));
        QVERIFY(aliased);
        // Read anew from disk, so the alias must have been saved and not just held in memory. It
        // is a section named after the position's key, pointing to the library item's section; "?"
        // stands for no such entry.
        const platform::ProfileFile after = platform::ProfileFile::load(k.plik_biblioteki);
        QCOMPARE(after.read("rura pe110", "alias").value_or("?"), QString("Rura PE 110"));
        QCOMPARE(lista_bledow.size(), std::size_t(2)); // the error list keeps it
    }
};

QTEST_MAIN(WarningsWindowTest)
#include "warnings_window_test.moc"
