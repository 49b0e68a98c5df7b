/*
 * Shows the nodes as a table and keeps the Qt view in step with the grid state `sg1`. What the
 * user does to the cursor, selection, widths and column order goes through the signal handlers
 * into `sg1` and the column functions; refresh() and relayout() bring records, widths and cursor
 * back, with `syncing_` set so that the handlers do not take this for the user's work. `drawn_`
 * holds how cells last looked, which lets refresh() repaint only those that differ. View rows
 * count from 0, while rows in `sg1` also count FixedRows.
 */
#include "mainwindow/ui/node_grid.h"

#include "core/columns/column_model.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/form1_state.h"
#include "files/widgets/ui/grid_tab.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/ui/cell_editor.h"
#include "mainwindow/ui/node_table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// Height of a node row for the grid's font size.
int row_height(int point_size) { return QFontMetrics(QFont(QString(), point_size)).height() + 4; }

// Stored column widths are meant for a font whose average character is this wide.
constexpr double design_average_char_width = 5.0; // px

int stored_width(int shown, double scale) { return static_cast<int>(std::lround(shown / scale)); }
int shown_width(int stored, double scale) { return static_cast<int>(std::lround(stored * scale)); }

} // namespace

// A font averaging 7.5 px gives 1.5. A smaller font, say 4 px, would give 0.8 but is held at 1, so
// columns are not shown narrower than stored.
double column_width_scale()
{
    QFont font;
    font.setPointSize(opcja_dane_wys);
    return std::max(1.0, QFontMetricsF(font).averageCharWidth() / design_average_char_width);
}

NodeGrid::NodeGrid(QWidget *parent) : CellTableView(parent), model_(new NodeTableModel(this))
{
    setObjectName("sg1");
    setModel(model_);
    // A double click is left out of the triggers, because sg1DblClick() gives it another meaning.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    auto *editor = new CellEditDelegate(this);
    editor->slot_of = [](const QModelIndex &index) { return grid_column_slot(index.column()); };
    editor->node_of = [](const QModelIndex &index) { return index.row(); };
    // An open editor receives the keys instead of the grid, so it passes them to the same
    // command_key().
    editor->command_key = [this](QKeyEvent *event) { return command_key(event); };
    setItemDelegate(editor);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *titles = horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setMinimumSectionSize(12);
    connect(titles, &QHeaderView::sectionMoved, this, &NodeGrid::column_moved);
    connect(titles, &QHeaderView::sectionResized, this, &NodeGrid::column_resized);
    connect(titles, &QHeaderView::sectionClicked, this, &NodeGrid::sg1FixedCellClick);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (on_context_menu)
            on_context_menu(viewport()->mapToGlobal(at));
    });
    // Comes last, as it needs the model and the set-up headers.
    relayout();
}

// Gathers all that refresh() compares to decide whether a cell must be repainted. If the model
// starts to vary another visible property, it has to be added here, or a change in it alone will
// leave the old drawing on screen.
NodeGrid::Look NodeGrid::look_of(const QModelIndex &index) const
{
    Look look;
    look.text = model_->data(index, Qt::DisplayRole).toString();
    look.background = model_->data(index, Qt::BackgroundRole).value<QBrush>();
    const QVariant foreground = model_->data(index, Qt::ForegroundRole);
    look.has_foreground = foreground.isValid();
    if (look.has_foreground)
        look.foreground = foreground.value<QBrush>();
    const QVariant font = model_->data(index, Qt::FontRole);
    if (font.isValid()) {
        const QFont f = font.value<QFont>();
        look.bold = f.bold();
        look.points = f.pointSize();
    }
    return look;
}

// Gives the range of rows and columns in the viewport, or false when there is no cell to show.
// rowAt() and columnAt() return -1 past the table's end, so a table of 3 rows in a taller viewport
// gets bottom = 2. Hidden columns may lie within the range.
bool NodeGrid::cells_on_screen(int &top, int &bottom, int &left, int &right) const
{
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    if (rows == 0 || cols == 0)
        return false;
    const QRect area = viewport()->rect();
    top = rowAt(area.top());
    left = columnAt(area.left());
    if (top < 0 || left < 0)
        return false;
    bottom = rowAt(area.bottom());
    right = columnAt(area.right());
    if (bottom < 0)
        bottom = rows - 1;
    if (right < 0)
        right = cols - 1;
    return true;
}

// Draws first, then records the look of the cells the paint region covered. `drawn_` is emptied
// past a limit that grows with the screen: 20 rows by 10 columns give 4 * 200 + 1024 = 1824
// entries. Losing entries costs only repainting, since refresh() treats a missing one as changed.
void NodeGrid::paintEvent(QPaintEvent *event)
{
    CellTableView::paintEvent(event);
    // What each cell drawn whole now shows; a cell drawn in part shows what it showed before
    // in its other part, and is drawn whole at the next refresh.
    int top = 0, bottom = 0, left = 0, right = 0;
    if (!cells_on_screen(top, bottom, left, right))
        return;
    const QRegion &region = event->region();
    // With a single rectangle a plain containment test is enough. Otherwise the bounding rectangle
    // may take in gaps that were not painted, so the cell counts as whole only if nothing of it is
    // left after subtracting the region.
    const bool one_rect = region.rectCount() == 1;
    const QRect bounds = region.boundingRect();
    // The cells off screen are forgotten once many are kept.
    if (drawn_.size() > 4 * std::size_t(bottom - top + 1) * std::size_t(right - left + 1) + 1024)
        drawn_.clear();
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            if (isColumnHidden(col))
                continue;
            const QModelIndex index = model_->index(row, col);
            // The part of the cell on screen (the last row and column may be cut off).
            const QRect cell = visualRect(index).intersected(viewport()->rect());
            if (!bounds.intersects(cell))
                continue;
            const bool whole = one_rect ? bounds.contains(cell) : (QRegion(cell) - region).isEmpty();
            if (whole)
                drawn_.insert_or_assign(cell_key(row, col), look_of(index));
            else
                drawn_.erase(cell_key(row, col));
        }
    }
}

// Brings the view up to date with the records. If the table kept its size and is on screen, only
// the cells that look different are repainted; otherwise the model refreshes as a whole. The
// cursor is set last, when the rows it may point to exist.
void NodeGrid::refresh()
{
    // Restores the value it found, so a refresh inside another guarded call does not clear the
    // outer guard.
    QScopedValueRollback<bool> guard(syncing_, true);
    const bool same_size = model_->rowCount() == model_->rows_shown() && model_->columnCount() == model_->columns_shown();
    int top = 0, bottom = 0, left = 0, right = 0;
    if (same_size && isVisible() && cells_on_screen(top, bottom, left, right)) {
        // An open editor shows its cell's text again.
        if (state() == QAbstractItemView::EditingState && currentIndex().isValid())
            model_->cell_changed(currentIndex());
        // Only the cells on screen that would be drawn otherwise than they were; those off
        // screen are drawn from the records as they come into view.
        for (int row = top; row <= bottom; ++row) {
            for (int col = left; col <= right; ++col) {
                const QModelIndex index = model_->index(row, col);
                const auto drawn = drawn_.find(cell_key(row, col));
                if (drawn == drawn_.end() || !(drawn->second == look_of(index)))
                    viewport()->update(visualRect(index));
            }
        }
    } else {
        // Entries are kept by row and column, which may mean other cells once the size has
        // changed.
        if (!same_size)
            drawn_.clear();
        model_->refresh();
    }
    verticalHeader()->setDefaultSectionSize(row_height(opcja_dane_wys));
    show_cursor();
}

// For a change of the columns themselves. The remembered looks go, as a column number may now
// stand for another column, and the model is laid out before the widths are applied to its
// columns.
void NodeGrid::relayout()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    drawn_.clear();
    model_->relayout();
    apply_widths();
    verticalHeader()->setDefaultSectionSize(row_height(opcja_dane_wys));
    show_cursor();
}

// Finds each width through the column's slot and the code standing in that slot. A column without
// a slot gets 120 and a width of 0 or less becomes 64, both before scaling: at scale 1.25 they
// show as 150 and 80. Resizing emits sectionResized, so call this with `syncing_` set, as
// relayout() does, or the widths are stored again as the user's.
void NodeGrid::apply_widths()
{
    const double scale = column_width_scale(); // a font's measure, read once for all columns
    for (int col = 0; col < model_->columnCount(); ++col) {
        const auto slot = grid_column_slot(col);
        const int width = slot ? szerokosci_kolumn_biezace[code_in_slot(kolejnosc_kolumn, *slot)] : 120;
        horizontalHeader()->resizeSection(col, shown_width(width > 0 ? width : 64, scale));
    }
}

void NodeGrid::show_cursor()
{
    // If `sg1` points outside the table the index is invalid and the view's cursor stays where it
    // is.
    const QModelIndex at = model_->index(sg1.Row - sg1.FixedRows, sg1.Col);
    if (at.isValid() && at != currentIndex())
        setCurrentIndex(at);
}

void NodeGrid::column_moved(int logical, int from, int to)
{
    if (syncing_)
        return;
    // The model shows the columns in slot order: the header's own move is undone and the
    // column order takes it instead.
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        // Moving the section back emits sectionMoved again; the guard stops that from being
        // handled as a second move. A drag from 2 to 5 is undone by moving 5 to 2.
        horizontalHeader()->moveSection(to, from);
    }
    sg1ColumnMoved(from, to);
    relayout();
}

void NodeGrid::column_resized(int col, int old_width, int width)
{
    // A width dragged to 96 px at scale 1.5 is kept as 64, so it stays right when the font size
    // changes.
    if (!syncing_)
        sg1_column_resized(col, stored_width(width, column_width_scale()));
}

void NodeGrid::a_AdjustColWidthsExecute()
{
    resizeColumnsToContents();
    sg1ColWidthsChanged(column_widths());
}

// The widths in column order, converted back to the unscaled measure in which they are stored.
std::vector<int> NodeGrid::column_widths() const
{
    std::vector<int> widths;
    const double scale = column_width_scale();
    for (int col = 0; col < model_->columnCount(); ++col)
        widths.push_back(stored_width(columnWidth(col), scale));
    return widths;
}

// Puts the cursor on the given node in the present column, or in column 0 when there was no
// cursor. A node out of range leaves the choice to `sg1`.
void NodeGrid::take_focus(int node)
{
    if (node >= 0 && node < model_->rowCount())
        setCurrentIndex(model_->index(node, std::max(0, currentIndex().column())));
    else
        show_cursor();
    setFocus();
}

bool NodeGrid::focusNextPrevChild(bool next)
{
    return tab_through_cells(*this, next, true) || QTableView::focusNextPrevChild(next);
}

// Carries the view's cursor into `sg1`, also while syncing; only the callback on_cell_selected is
// held back then, so it reports moves that did not come from a refresh or relayout.
void NodeGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The cursor is taken before the view ends an edit open on the previous cell: that
    // commit shows the records again, which puts the view's cursor where `sg1` has it. Taken
    // after, the view went back to the cell edited while `sg1` took the new one; the next
    // typing opened its editor there, and the next refresh committed it.
    const int old_row = sg1.Row - sg1.FixedRows;
    if (current.isValid()) {
        sg1.Row = current.row() + sg1.FixedRows;
        sg1.Col = current.column();
    }
    CellTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    model_->current_row_moved(old_row, current.row());
    if (!syncing_ && on_cell_selected)
        on_cell_selected();
}

void NodeGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    take_selection();
}

// The selection as its bounding rectangle, from its ranges (a whole column of a long
// profile is one range, not a list of its cells).
void NodeGrid::take_selection()
{
    const QItemSelection ranges = selectionModel()->selection();
    if (ranges.isEmpty()) {
        // No FixedRows is added in this case, because the cursor in `sg1` already counts them.
        sg1.Selection = {sg1.Col, sg1.Row, sg1.Col, sg1.Row};
        return;
    }
    // Ranges over rows 2 to 4 of column 1 and row 6 of column 3 give columns 1 to 3 and rows 2 to
    // 6; FixedRows is then added to both rows.
    Sg1State::GridRect r{ranges.front().left(), ranges.front().top(), ranges.front().right(), ranges.front().bottom()};
    for (const QItemSelectionRange &range : ranges) {
        r.Left = std::min(r.Left, range.left());
        r.Right = std::max(r.Right, range.right());
        r.Top = std::min(r.Top, range.top());
        r.Bottom = std::max(r.Bottom, range.bottom());
    }
    r.Top += sg1.FixedRows;
    r.Bottom += sg1.FixedRows;
    sg1.Selection = r;
}

void NodeGrid::run(const char *command)
{
    if (run_command)
        run_command(QString::fromLatin1(command));
}

// Ends an open edit and keeps its text; does nothing when no editor is open. The data are
// committed before the editor is closed, and NoHint keeps the closing from opening another cell.
void NodeGrid::commit_editor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void NodeGrid::append_node_and_step_down()
{
    // The typed value must reach the records before a node is added after it.
    commit_editor();
    if (node_new_step(true)) {
        odswiez_dane_aktywnego();
        // The row count is read after the refresh of the data, so that the cursor goes to the last
        // row as it then stands. If no node was added, the cursor does not move.
        take_focus(model_->rowCount() - 1);
    }
}

// Handles the grid's command keys and returns true when the key was used up. It is called from the
// grid and from an open editor: copy, paste, select all, Escape and Delete are left to the editor
// while it is open, whereas Alt with an arrow and the node copy and paste commit the edit first.
bool NodeGrid::command_key(QKeyEvent *event)
{
    // Other modifiers are masked out, so Enter on the numeric keypad, which carries
    // KeypadModifier, still counts as a key without modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const int key = event->key();
    const bool last_row = sg1.Row == sg1.RowCount - 1;
    const bool editing = state() == QAbstractItemView::EditingState;
    if (mods == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        commit_editor();
        copy_to_neighbour(key == Qt::Key_Down);
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_C && !editing) {
        run("a_CellCopy");
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_V && !editing) {
        run("a_CellPaste");
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && (key == Qt::Key_C || key == Qt::Key_V)) {
        commit_editor();
        run(key == Qt::Key_C ? "a_NodeCopy" : "a_NodePaste");
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_A && !editing) {
        selectAll();
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Escape && !editing) {
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        return true;
    }
    // Only in the last row does Down add a node; elsewhere it falls through to the view and moves
    // the cursor.
    if (mods == Qt::NoModifier && key == Qt::Key_Down && last_row) {
        append_node_and_step_down();
        return true;
    }
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter) && last_row &&
        sg1.Col == sg1.ColCount - 1) {
        append_node_and_step_down();
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Delete && !editing) {
        run("a_NodeDelete");
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F3) {
        run("a_ObjectEdit");
        return true;
    }
    return false;
}

void NodeGrid::keyPressEvent(QKeyEvent *event)
{
    // Commands go first, because the view would otherwise use Down and Enter itself. The focus
    // step below calls QWidget's version directly, since this class's own override would walk
    // through the cells instead of leaving the grid.
    if (command_key(event))
        return;
    // Ctrl+Tab and Ctrl+Shift+Tab leave the grid (Tab alone comes round in it).
    if (grid_tab_key(*this, *event, true, [this](bool next) { QWidget::focusNextPrevChild(next); }))
        return;
    QTableView::keyPressEvent(event);
}

void NodeGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    sg1DblClick();
}

// A double click on a whole selected column fits its width; otherwise the column clicked
// decides which value the profile keeps as entered by hand.
void NodeGrid::sg1DblClick()
{
    const Sg1State::GridRect s = sg1.Selection;
    const std::optional<LogicalColumn> l = model_->column_at(sg1.Col);
    // At least two node rows are required, as in a table of one row a single selected cell would
    // pass for a whole column. With FixedRows 1 and RowCount 2 the test 2 > 2 fails.
    if (s.Top == sg1.FixedRows && s.Bottom == sg1.RowCount - 1 && sg1.RowCount > sg1.FixedRows + 1) {
        resizeColumnToContents(sg1.Col);
        sg1ColWidthsChanged(column_widths());
    } else if (l) {
        // dno, zag and spad choose items 0, 1 and 2; another column gives -1 and changes nothing.
        // The click handler runs only when the choice differs from the present one.
        const int item = *l == LogicalColumn::dno ? 0 : *l == LogicalColumn::zag ? 1 : *l == LogicalColumn::spad ? 2 : -1;
        if (item >= 0 && Form1.rg_ManuallyValue != item) {
            Form1.rg_ManuallyValue = item;
            rg_ManuallyValueClick(false);
        }
    }
    // The two distance columns have a choice of their own, told apart by the true passed to the
    // handler. An empty `l` equals neither.
    if (l == LogicalColumn::dlug || l == LogicalColumn::odl) {
        const int item = *l == LogicalColumn::dlug ? 0 : 1;
        if (Form1.rg_ManuallyValueDistance != item) {
            Form1.rg_ManuallyValueDistance = item;
            rg_ManuallyValueClick(true);
        }
    }
}

// A click on a title selects the whole column. The cursor is set first, because setting it selects
// its own cell and would undo the column selection. selectionChanged() then puts the column into
// `sg1`, where sg1DblClick() recognises it.
void NodeGrid::sg1FixedCellClick(int col)
{
    if (model_->rowCount() == 0)
        return;
    setCurrentIndex(model_->index(0, col));
    selectionModel()->select(QItemSelection(model_->index(0, col), model_->index(model_->rowCount() - 1, col)),
                             QItemSelectionModel::ClearAndSelect);
}
