#pragma once
#include "mainwindow/ui/cell_editor.h"

#include <QBrush>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class NodeTableModel;

// Stored column widths are pixels of the font the widths were designed for, whose
// characters average 5 px; the grid's font (`opcja_dane_wys` points) widens the columns
// shown by the ratio of its own average, so that stored widths fit the same texts on any
// desktop. Never below 1. Widths the user sets are stored divided by it.
double column_width_scale();

// The node grid `sg1`: shows the node table model, with the column titles (caption and
// unit) as a two-line header. The user moves columns by dragging their titles and resizes
// them; the cursor and the selection are kept in `sg1`. Typing into a cell opens its
// editor (the cell key filter checks every character); the end of the edit commits the
// text. The grid's own keys (copy to the neighbouring node, clipboard and node commands,
// appending a node below the last row) act as the node-table commands; the commands that
// are actions of the window run through `run_command`.
class NodeGrid : public CellTableView {
    Q_OBJECT
public:
    explicit NodeGrid(QWidget *parent = nullptr);

    NodeTableModel *table() const { return model_; }

    // The texts changed: show them, and put the cursor where `sg1` has it. Of the cells on
    // screen only those are drawn again whose text or look differs from what they were
    // last drawn with.
    void refresh();
    // The columns were laid out again: titles and widths from the column model.
    void relayout();
    // Every column fitted to its widest cell (`a_AdjustColWidths`); the widths are kept.
    void a_AdjustColWidthsExecute();
    // The widths of the grid's columns as stored (see column_width_scale), by grid column.
    std::vector<int> column_widths() const;

    // The context menu asked for at a position of the viewport.
    std::function<void(const QPoint &global)> on_context_menu;
    // The cursor moved to another cell (after `sg1` took it).
    std::function<void()> on_cell_selected;
    // Runs a command of the window by its name ("a_CellCopy", "a_NodeDelete", ...).
    std::function<void(const QString &command)> run_command;

    // Ends an open edit, committing what was typed.
    void commit_editor();
    // A key of the grid's commands; true when taken. Also asked by the open editor.
    bool command_key(QKeyEvent *event);
    // The grid takes the keyboard, its cursor on the cell of `sg1`, or on the row of node
    // `node` (in the cursor's column) when one is given.
    void take_focus(int node = -1);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    // Tab and Shift+Tab move between the cells, from the last back to the first: they never
    // carry the typing out of the grid. Ctrl+Tab and Ctrl+Shift+Tab leave it.
    bool focusNextPrevChild(bool next) override;

private:
    void column_moved(int logical, int from, int to);
    void column_resized(int col, int old_width, int width);
    void apply_widths();
    void show_cursor();
    void take_selection();
    void run(const char *command);
    void append_node_and_step_down();
    void sg1DblClick();
    void sg1FixedCellClick(int col);

    // What a cell was drawn with: its text, colours and font.
    struct Look {
        QString text;
        QBrush background;
        QBrush foreground;
        bool has_foreground = false;
        bool bold = false;
        int points = 0;
        bool operator==(const Look &) const = default;
    };
    Look look_of(const QModelIndex &index) const;
    // The model rows and grid columns on screen, first and last; none for an empty grid.
    bool cells_on_screen(int &top, int &bottom, int &left, int &right) const;
    static std::uint64_t cell_key(int row, int col) { return (std::uint64_t(uint32_t(row)) << 32) | uint32_t(col); }

    NodeTableModel *model_;
    bool syncing_ = false;
    // The cells drawn whole since the columns were last laid out, with what they show.
    std::unordered_map<std::uint64_t, Look> drawn_;
};
