/*
 * Moves a table's cursor on Tab by treating the grid as one row-by-row sequence of cell numbers.
 * The key handler works out the direction, tries a step and calls `leave` when no step is made.
 */
#include "files/widgets/ui/grid_tab.h"

#include <QKeyEvent>
#include <QTableView>

bool tab_through_cells(QTableView &view, bool next, bool wrap)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return false;
    const QModelIndex root = view.rootIndex();
    const int columns = model->columnCount(root);
    const int cells = model->rowCount(root) * columns;
    const auto shown = [&](int cell) {
        return !view.isRowHidden(cell / columns) && !view.isColumnHidden(cell % columns);
    };
    const QModelIndex at = view.currentIndex();
    // Without a cursor, Tab comes to the first cell and Shift+Tab to the last.
    int cell = at.isValid() ? at.row() * columns + at.column() : (next ? -1 : cells);
    // At most one full round, so a grid with everything hidden ends the loop even with `wrap`.
    for (int steps = 0; steps < cells; ++steps) {
        cell += next ? 1 : -1;
        if (cell < 0 || cell >= cells) {
            if (!wrap)
                return false;
            // With 12 cells, -1 becomes 11 and 12 becomes 0.
            cell = (cell + cells) % cells;
        }
        if (shown(cell)) {
            view.setCurrentIndex(model->index(cell / columns, cell % columns, root));
            return true;
        }
    }
    return false;
}

bool grid_tab_key(QTableView &view, const QKeyEvent &key, bool wrap, const std::function<void(bool next)> &leave)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) || mods.testFlag(Qt::AltModifier))
        return false;
    // Shift+Tab may come as Key_Backtab or as Key_Tab with Shift; both go back.
    const bool next = key.key() == Qt::Key_Tab && !mods.testFlag(Qt::ShiftModifier);
    // Ctrl is tested first, so leaving at once does not move the cursor.
    if (mods.testFlag(Qt::ControlModifier) || !tab_through_cells(view, next, wrap))
        leave(next);
    return true;
}
