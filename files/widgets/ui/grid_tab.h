#pragma once

class QTableView;

// Tab and Shift+Tab in a grid: the cursor steps from cell to cell along the rows (`next`
// forward, else back), over hidden rows and columns. Past the last cell (before the
// first, going back) it comes round to the other end when `wrap`; else it stays and the
// result is false: the caller moves the focus out of the grid. False also for a grid
// without a cell shown.
bool tab_through_cells(QTableView &view, bool next, bool wrap);
