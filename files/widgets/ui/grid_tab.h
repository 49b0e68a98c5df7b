#pragma once

#include <functional>

class QKeyEvent;
class QTableView;

// Tab and Shift+Tab in a grid: the cursor steps from cell to cell along the rows (`next`
// forward, else back), over hidden rows and columns. Past the last cell (before the
// first, going back) it comes round to the other end when `wrap`; else it stays and the
// result is false: the caller moves the focus out of the grid. False also for a grid
// without a cell shown.
bool tab_through_cells(QTableView &view, bool next, bool wrap);

// The Tab keys of a grid: Tab and Shift+Tab step through its cells (tab_through_cells,
// `wrap` as there) and, past its ends without `wrap`, leave it; Ctrl+Tab and
// Ctrl+Shift+Tab leave it at once. Whether `key` was one of them (with Alt it is not);
// `leave(next)` moves the focus out of the grid, `next` forward.
bool grid_tab_key(QTableView &view, const QKeyEvent &key, bool wrap, const std::function<void(bool next)> &leave);
