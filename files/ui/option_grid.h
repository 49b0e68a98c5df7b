#pragma once
#include "core/state/string_grid_state.h"
#include "files/options_dialog/option_grids.h"

#include <QColor>
#include <QSet>
#include <QStringList>
#include <QTableWidget>

#include <functional>

// An editable grid of the options dialog over the state of its cells (StringGridState):
// the widget shows the state and every edit goes into the state first. What a key, a
// typed character, a finished edit or a double click does is given by the dialog as
// rules; columns may be painted as check boxes, CAD colours or network filters, or edited
// through a drop-down list laid over the cell.
class OptionGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Rules {
        QSet<int> check_columns;    // "ţ"/"¨" painted as check boxes, toggled by Space and a click
        QSet<int> colour_columns;   // CAD colour index: a square of the colour and the number
        QSet<int> network_columns;  // network filter: a square per network type
        QSet<int> read_only_columns;
        std::function<bool(int col, int row)> cell_read_only;
        QSet<int> swatch_columns;   // a square of row_swatch() centred in the cell
        // The in-cell drop-down list of a cell; empty for none.
        std::function<QStringList(int col, int row)> list;
        std::function<bool(int col, QChar c)> accepts;
        // The state's cell was set from an edit or a list; the grid is shown again after.
        std::function<void(int col, int row)> finished;
        // A key outside the editor; true when it was handled.
        std::function<bool(GridKey key)> key;
        std::function<void(int col, int row)> double_click;
        std::function<void(int col, int row)> toggled; // a check-box cell toggled
        std::function<QString(int row)> network_filter;
        std::function<QColor(int row)> row_background;
        std::function<QColor(int row)> row_swatch;
        std::function<QColor(int col, int row)> text_colour;
        std::function<void()> left; // the grid lost the focus
        std::function<void(int from, int to)> row_moved;
        // Titles shown in place of the state's title row, and in column 0 (read-only) in
        // place of the state's first column; empty: the state's own.
        QStringList column_titles;
        QStringList row_titles;
    };

    OptionGrid(const QString &name, StringGridState &state, QWidget *parent = nullptr);

    StringGridState &cells() { return state_; }
    Rules &rules() { return rules_; }
    // Shows the state; the current cell follows the state's.
    void refresh();
    // Enables row dragging by the row header.
    void allow_row_moves();
    // The titles from section `window` of the language file (table rule), when it has them.
    void translate(const QString &window);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void cell_committed(int row, int col, const QString &text);
    void toggle(int col, int row);
    friend class OptionGridDelegate;

    StringGridState &state_;
    Rules rules_;
    bool refreshing_ = false;
};

// The text colour and fill of a network type's square.
QColor network_colour(int network);
