#include "mainwindow/grid/node_grid_test_support.h"

#include "core/model/error_list.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "files/cells/cell_text.h"
#include "files/language/caption_table.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/tform1.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using L = LogicalColumn;

// The main window's data page over the small sewer profile: what the node grid and the
// side panel show, and the user's moves and resizes of columns.
class NodeGridWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<platform::ScopedScriptedUi> ui;
    std::unique_ptr<TForm1> form;

    NodeGridPane *pane() const { return form->node_table(); }
    NodeGrid *grid() const { return pane()->grid(); }
    NodeTableModel *model() const { return grid()->table(); }
    QTableView *panel() const { return pane()->side_panel()->sag_Panel; }

    static void reset_all()
    {
        platform::set_decimal_separator('.');
        grid_test::reset_node_table_world();
        reset_lista_bledow();
        reset_tpipesystem_state();
        caption_table.clear();
    }

    QString shown(int row, int col) const { return model()->index(row, col).data().toString(); }
    // Whether an editor is open on the grid's current cell.
    bool editing() const { return grid()->indexWidget(grid()->currentIndex()) != nullptr; }
    QString panel_shown(int row, int col) const { return panel()->model()->index(row, col).data().toString(); }

    void save_screenshot(const char *name) const
    {
        const QByteArray folder = qgetenv("TRASOMAT_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QCoreApplication::processEvents(); // the layouts it posted, before the picture
        form->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }

private slots:
    void init()
    {
        reset_all();
        grid_test::make_sewer_profile();
        ui = std::make_unique<platform::ScopedScriptedUi>();
        form = std::make_unique<TForm1>();
        form->resize(1280, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
    }

    void cleanup()
    {
        form.reset();
        ui.reset();
        reset_all();
    }

    void the_grid_shows_the_cells_of_every_node_in_both_separators()
    {
        for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
            platform::set_decimal_separator(separator);
            odswiez_dane_aktywnego();
            QCOMPARE(model()->rowCount(), 4);
            QCOMPARE(model()->columnCount(), 14);
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 14; ++col) {
                    const L l = *model()->column_at(col);
                    // The last node starts no segment.
                    QCOMPARE(shown(row, col), row == 3 && kolumna_odcinka(l) ? QString() : tekst_komorki(0, uint16_t(row), l));
                }
            const QString dot = QString(separator);
            QCOMPARE(shown(2, 0), QString("100%150/100%170").replace("%1", dot));
            QCOMPARE(shown(0, 1), QString("99%100/98%195").replace("%1", dot));
            QCOMPARE(shown(1, 7), QString("250"));
            QCOMPARE(shown(1, 5), QString("D"));
            QCOMPARE(shown(0, 9), QString("studzienka"));
        }
        QCOMPARE(model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Teren istn.\nm n.p.m."));
        QCOMPARE(model()->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(model()->index(0, 10).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(model()->index(1, 0).data(Qt::ToolTipRole).toString(), QString("101,00000 / 101,00000"));
        save_screenshot("node_grid_data_page");
    }

    void the_side_panel_follows_the_grid_cursor()
    {
        QCOMPARE(panel()->model()->rowCount(), 13);
        QCOMPARE(panel_shown(0, 0), QString("Linia"));
        QCOMPARE(panel_shown(0, 1), QString("m n.p.m."));
        grid()->setCurrentIndex(model()->index(1, 3));
        QCOMPARE(sg1.Row, 3);
        QCOMPARE(sg1.Col, 3);
        QCOMPARE(pane()->side_panel()->l_NodeNo->text(), QString::fromUtf8("Węzeł [2/4]:"));
        QCOMPARE(pane()->side_panel()->st_ProfileName->text(), QString::fromUtf8("Kanał K1 [1/1]"));
        QCOMPARE(panel_shown(7, 2), QString("250")); // scale of S2
        QCOMPARE(panel_shown(2, 2), QString("1/2")); // crossings at S2
    }

    void arrows_on_the_panel_step_through_the_nodes()
    {
        panel()->setFocus();
        QTest::keyClick(panel(), Qt::Key_Right);
        QTest::keyClick(panel(), Qt::Key_Right);
        QCOMPARE(sg1.Row, 4);
        QCOMPARE(grid()->currentIndex().row(), 2);
        QCOMPARE(pane()->side_panel()->l_NodeNo->text(), QString::fromUtf8("Węzeł [3/4]:"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(panel(), Qt::Key_Right);
        QCOMPARE(sg1.Row, 5); // the last node
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(panel(), Qt::Key_Left);
        QCOMPARE(sg1.Row, 2);
        QTest::keyClick(panel(), Qt::Key_Escape);
        QVERIFY(p_Panel.Visible);
        QVERIFY(grid()->hasFocus());
    }

    // Closing the window with a value still being typed in the side panel committed it
    // from the window's own destruction, into commands already gone (a crash in a random
    // run). The value is committed while the window is whole.
    void a_panel_value_being_typed_is_kept_when_the_window_goes()
    {
        grid()->setCurrentIndex(model()->index(1, 3));
        const QModelIndex scale = panel()->model()->index(7, 2);
        panel()->setFocus();
        panel()->setCurrentIndex(scale);
        panel()->edit(scale);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != panel());
        QTest::keyClicks(editor, "300");
        form.reset();
        QCOMPARE(odcinki[0].wezly[1].scale, 300);
    }

    void dragging_a_title_moves_the_column_and_keeps_the_header_in_slot_order()
    {
        QHeaderView *titles = grid()->horizontalHeader();
        titles->moveSection(2, 5); // as the user's drag does
        QCOMPARE(pozycje_kolumn[L::zag], GridSlot(5));
        for (int col = 0; col < titles->count(); ++col)
            QCOMPARE(titles->visualIndex(col), col);
        QCOMPARE(model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Zagłębienie\nm"));
        QCOMPARE(shown(0, 5), QString("2.25/2.30"));
        titles->resizeSection(5, 133);
        QCOMPARE(int(szerokosci_kolumn_biezace[ColumnCode::zag]), int(std::lround(133 / column_width_scale())));
        // A stored width comes back as shown.
        szerokosci_kolumn_biezace[ColumnCode::dno] = 90;
        przypisz_kolumny_strony();
        QCOMPARE(grid()->column_widths()[1], 90);
    }

    void dragging_a_panel_row_moves_the_column_among_the_rows()
    {
        panel()->verticalHeader()->moveSection(0, 4); // lin below szer
        QCOMPARE(pozycje_kolumn[L::lin], GridSlot(18));
        QCOMPARE(panel_shown(0, 0), QString("Linia2"));
        QCOMPARE(panel_shown(4, 0), QString("Linia"));
        QCOMPARE(panel()->verticalHeader()->visualIndex(0), 0);
    }

    void the_context_menu_moves_columns_between_grid_and_panel()
    {
        grid()->setCurrentIndex(model()->index(0, 10)); // kom
        grid()->on_context_menu(QPoint(10, 10));
        QMenu *menu = pane()->pm_dane();
        QAction *to_panel = menu->findChild<QAction *>("mi_col2panel");
        QAction *to_grid = menu->findChild<QAction *>("mi_col2data");
        QVERIFY(to_panel && to_grid);
        QVERIFY(to_panel->isVisible());
        QVERIFY(!to_grid->isVisible());
        QCOMPARE(to_panel->text(), QString::fromUtf8("Przenieś kolumnę \"Komentarz\" do \"Panela\""));
        menu->hide();
        to_panel->trigger();
        QCOMPARE(model()->columnCount(), 13);
        QCOMPARE(panel()->model()->rowCount(), 14);
        QCOMPARE(panel_shown(13, 0), QString("Komentarz"));

        panel()->setCurrentIndex(panel()->model()->index(13, 2));
        pane()->side_panel()->on_context_menu(QPoint(10, 10));
        QVERIFY(to_grid->isVisible());
        QVERIFY(!menu->findChild<QAction *>("mi_AdjustColWidths")->isVisible());
        QVERIFY(form->action("a_AdjustColWidths")->isVisible()); // the main menu keeps it
        menu->hide();
        to_grid->trigger();
        QCOMPARE(model()->columnCount(), 14);
        QCOMPARE(*model()->column_at(13), L::kom);
        QCOMPARE(shown(0, 13), QString("przy drodze\\Pbudynek"));
    }

    void the_panel_command_opens_and_closes_the_panel()
    {
        QAction *a_Panel = form->action("a_Panel");
        QVERIFY(a_Panel->isEnabled());
        QVERIFY(a_Panel->isChecked());
        QVERIFY(pane()->side_panel()->isVisible());
        QCOMPARE(pane()->pan()->text(), QString::fromUtf8("»"));
        a_Panel->trigger();
        QVERIFY(!p_Panel.Visible);
        QVERIFY(!a_Panel->isChecked());
        QVERIFY(!pane()->side_panel()->isVisible());
        QCOMPARE(pane()->pan()->text(), QString::fromUtf8("«"));
        save_screenshot("node_grid_panel_closed");
        QTest::mouseClick(pane()->pan(), Qt::LeftButton);
        QVERIFY(p_Panel.Visible);
        QVERIFY(a_Panel->isChecked());
    }

    void fitting_the_widths_keeps_them()
    {
        QAction *fit = form->action("a_AdjustColWidths");
        QVERIFY(fit->isEnabled());
        fit->trigger();
        QCOMPARE(int(szerokosci_kolumn_biezace[ColumnCode::kom]), grid()->column_widths()[10]);
        QVERIFY(szerokosci_kolumn_biezace[ColumnCode::kom] < 205);
    }

    void computed_cells_and_the_current_row_are_coloured()
    {
        topcje.cb_AutoCalculatedCellColor = true;
        topcje.cb_ActiveRowColor = true;
        opcja_active_row_color = QColor(200, 220, 255);
        koloruj_kolumny();
        grid()->setCurrentIndex(model()->index(2, 4));
        const auto background = [this](int row, int col) {
            return model()->index(row, col).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        QCOMPARE(background(1, 1), opcja_kolor_tla_automatu); // invert follows the slope
        QCOMPARE(background(0, 1), QColor(Qt::white));        // but not at the first node
        QCOMPARE(background(1, 0).name(), QColor(opcja_kolor_tla_automatu).name()); // interpolated terrain
        QCOMPARE(model()->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
        QCOMPARE(background(2, 0), opcja_active_row_color);
        QCOMPARE(background(0, 5), QColor(0, 255, 0)); // the pipe system's colour
        QVERIFY(model()->index(0, 7).data(Qt::FontRole).value<QFont>().bold());
        save_screenshot("node_grid_colours");
    }

    void a_recomputation_shows_in_the_grid()
    {
        odcinki[0].wezly[3].wez = "S4a";
        odcinki[0].wezly.push_back(odcinki[0].wezly[3]);
        odswiez_dane_aktywnego();
        QCOMPARE(model()->rowCount(), 5);
        QCOMPARE(shown(4, 11), QString("S4a"));
    }

    // The grid's cells as the window shows them: the picture on screen, not a drawing made
    // for the grab. Taken once the events posted so far have run.
    QImage cells_on_screen() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRect area(grid()->viewport()->mapTo(form.get(), QPoint(0, 0)), grid()->viewport()->size());
        return form->screen()->grabWindow(form->winId()).toImage().copy(area);
    }

    // A value typed into a cell and committed with Enter draws again only the cells whose
    // text or look it changed: what the window then shows is what a drawing of every cell
    // shows, the cells the recomputation changed in other rows and columns, the current
    // row's colour and the cell left by the editor included.
    void a_commit_shows_what_a_drawing_of_every_cell_shows()
    {
        topcje.cb_AutoCalculatedCellColor = true;
        topcje.cb_ActiveRowColor = true;
        opcja_active_row_color = QColor(200, 220, 255);
        koloruj_kolumny();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        grid()->setFocus();
        for (const auto &[row, l, text] : {std::tuple{1, L::ter, "97.5"}, std::tuple{2, L::ter, "96.2"},
                                           std::tuple{1, L::ter, ""}, std::tuple{0, L::ter, "101"}}) {
            grid()->setCurrentIndex(model()->index(row, pozycje_kolumn[l].value));
            const QImage before = cells_on_screen();
            for (const QChar c : QString::fromLatin1(text))
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            if (QString::fromLatin1(text).isEmpty()) {
                QTest::keyClick(grid(), Qt::Key_F2);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The edit ends once the key has been handled: the editor goes, the keys come back.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid()));
            const QImage shown = cells_on_screen();
            QVERIFY2(shown != before, text);
            grid()->viewport()->update();
            QCOMPARE(shown, cells_on_screen());
        }
        save_screenshot("node_grid_after_commits");

        // A recomputation after the records changed under the grid shows the same.
        for (const double terrain : {99.0, 104.5}) {
            const QImage before = cells_on_screen();
            odcinki[0].wezly[2].ter = odcinki[0].wezly[2].ter_ef = {terrain, terrain};
            przelicz(0, false, GridSlot::all());
            const QImage shown = cells_on_screen();
            QVERIFY(shown != before);
            grid()->viewport()->update();
            QCOMPARE(shown, cells_on_screen());
        }
    }

    // Every text the grid shows in the rows on screen, against the cell text of the records.
    // The first cell on screen whose text is not its record's, empty when all are: the grid
    // makes the texts of the rows it paints.
    QString rows_on_screen_mismatch() const
    {
        const int first = grid()->rowAt(0);
        int last = grid()->rowAt(grid()->viewport()->height() - 1);
        if (last < 0)
            last = model()->rowCount() - 1;
        if (first < 0 || last < first)
            return QStringLiteral("no rows on screen");
        const int last_node = int(odcinki[0].wezly.size()) - 1;
        for (int row = first; row <= last; ++row)
            for (int col = 0; col < model()->columnCount(); ++col) {
                const L l = *model()->column_at(col);
                // The last node starts no segment.
                const QString record =
                    row == last_node && kolumna_odcinka(l) ? QString() : tekst_komorki(0, uint16_t(row), l);
                if (shown(row, col) != record)
                    return QStringLiteral("row %1, column %2 shows \"%3\", not \"%4\"")
                        .arg(row)
                        .arg(col)
                        .arg(shown(row, col), record);
            }
        return {};
    }

    // In a long profile the grid makes the texts of the rows it shows: rows seen before a
    // change, and rows never seen, show the change once they are scrolled to.
    void the_end_of_a_long_profile_shows_a_change_made_at_the_top()
    {
        std::vector<wezel> &nodes = odcinki[0].wezly;
        while (nodes.size() < 3000) {
            wezel w = nodes[1];
            w.wez = QStringLiteral("S%1").arg(nodes.size() + 1);
            w.ter = w.ter_ef = {100.0 + double(nodes.size()) / 100.0, 100.0 + double(nodes.size()) / 100.0};
            nodes.insert(nodes.end() - 1, w);
        }
        przelicz(0, false, GridSlot::all());
        QCOMPARE(model()->rowCount(), 3000);

        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(sg1.Row, sg1.RowCount - 1);
        // Painted: the texts at the end are made.
        QTRY_COMPARE(rows_on_screen_mismatch(), QString());
        QCOMPARE(shown(2999, 11), QString("S4"));

        // The terrain column selected by its title and one value pasted into all of it.
        QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
        QHeaderView *titles = grid()->horizontalHeader();
        const int ter = pozycje_kolumn[L::ter].value;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(ter) + titles->sectionSize(ter) / 2, 5));
        QCOMPARE(sg1.Selection.Bottom, sg1.RowCount - 1);
        platform::ScopedFakeClipboard clip;
        clip.fake.content = QStringLiteral("123.45");
        QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(odcinki[0].wezly[2999].ter.s1, 123.45);

        QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(rows_on_screen_mismatch(), QString());
        QVERIFY(shown(2999, ter).startsWith(QStringLiteral("123.45")));
        QVERIFY(shown(1500, ter).startsWith(QStringLiteral("123.45"))); // a row never shown

        // Undone: the end shows the old terrain again.
        form->action("a_Undo")->trigger();
        QTRY_COMPARE(rows_on_screen_mismatch(), QString());
        QCOMPARE(shown(2999, ter), tekst_komorki(0, 2999, L::ter));
        QVERIFY(!shown(2999, ter).startsWith(QStringLiteral("123.45")));
        save_screenshot("node_grid_long_profile_end");
    }

    // A click on another cell while an editor is open without the keys (its window not
    // active: a message of the program had just closed) commits the edit as the cursor
    // moves, and the cursor goes to the cell clicked. The commit showed the records again,
    // which put the view's cursor back on the cell edited while the grid's cursor took the
    // one clicked: what was typed then went into the cell left, and the next refresh (a
    // look) moved the view to the grid's cursor and so committed it there, unrecomputed.
    // Typing changes nothing until the edit ends, in either decimal separator.
    void a_click_on_another_cell_while_editing_takes_the_cursor_and_the_typing_there()
    {
        const int ter = pozycje_kolumn[L::ter].value;
        const auto terrain = [](int node) { return odcinki[0].wezly[std::size_t(node)].ter; };
        for (const auto &[separator, row] : {std::pair{QChar(u'.'), 0}, std::pair{QChar(u','), 1}}) {
            platform::set_decimal_separator(separator);
            odswiez_dane_aktywnego();
            QApplication::setActiveWindow(nullptr);
            const QModelIndex edited = model()->index(row, ter);
            grid()->setCurrentIndex(edited);
            QTest::keyClick(grid(), Qt::Key_F2);
            QVERIFY(editing());
            QTest::keyClicks(grid()->indexWidget(edited), QStringLiteral("97") + separator + QStringLiteral("5"));

            const QModelIndex clicked = model()->index(row + 1, ter);
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(clicked).center());
            QCOMPARE(terrain(row), (dwie_wart{97.5, 97.5}));
            QCOMPARE(grid()->currentIndex(), clicked);
            QCOMPARE(sg1.Row - sg1.FixedRows, row + 1);
            QCOMPARE(sg1.Col, ter);

            const dwie_wart clicked_terrain = terrain(row + 1);
            QTest::keyClick(grid(), Qt::Key_F2);
            QVERIFY(editing());
            QTest::keyClicks(grid()->indexWidget(clicked), QStringLiteral("96") + separator + QStringLiteral("25"));
            // A look: the grid shown again. The editor stays open on its cell, uncommitted.
            odswiez_dane_aktywnego();
            QCoreApplication::processEvents();
            QVERIFY(editing());
            QCOMPARE(grid()->currentIndex(), clicked);
            QCOMPARE(terrain(row + 1), clicked_terrain);
            QCOMPARE(terrain(row), (dwie_wart{97.5, 97.5}));

            QTest::keyClick(grid()->indexWidget(clicked), Qt::Key_Return);
            QTRY_VERIFY(!editing());
            QCOMPARE(terrain(row + 1), (dwie_wart{96.25, 96.25}));
            QCOMPARE(terrain(row), (dwie_wart{97.5, 97.5}));
        }
    }

    void a_new_settings_layout_shows_at_once()
    {
        for (GridSlot s : all_of<GridSlot>())
            kolejnosc_kolumn[s] = s.value < 20 ? s.value : uint8_t(s.value + 100);
        przypisz_kolumny_strony();
        QCOMPARE(model()->columnCount(), 20);
        QCOMPARE(panel()->model()->rowCount(), 7);
        QCOMPARE(shown(0, 14), QString("0.00")); // lin, laid into the grid since the last refresh
    }
};

QTEST_MAIN(NodeGridWindowTest)
#include "node_grid_test.moc"
