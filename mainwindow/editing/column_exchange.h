#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <QStringList>

#include <optional>

// Moving data between columns ("Wymiana danych", window `Ttcols`, "Przenoszenie danych"):
// the values of a source column copied into a target column for every node of the active
// profile or the current node only, the source left as it is, emptied, or given the
// target's old values. Columns are named by their code (`kody_kolumn` order). The whole
// exchange is one undo step; the profile is recomputed afterwards.
struct TtcolsState {
    bool cb_OnlyCurrentNode = false;
    int rg_SourceColData = 0; // 0 leave, 1 empty ("usuń"), 2 swap with the target
    QString st_ColFrom;       // the source's caption
    int source = 0;           // the source's code (the tag of st_ColFrom)
    QStringList lb_ColumnList; // "code=caption" per target offered
    int ItemIndex = -1;
};
extern TtcolsState tcols;
void reset_tcols_state();

// Whether a column code can be a source (ter, terp, lin, lin2, dno, user1).
bool column_exchange_source(ColumnCode c);

// Fills the dialog for source `source` (`mi_ColExchangeClick`): the targets of the same
// unit; for the source user1 the columns that take data (ter, terp, lin, lin2, dno, spad).
// False for a column that is no source.
bool mi_ColExchangeClick(ColumnCode source);
// The target of list line `line` ("code=caption"); none for a line out of range.
std::optional<ColumnCode> cols_target(int line);

// The exchange of `source` into `target` on the active profile; the current node is grid
// row `row`. True when the profile was recomputed. A value to be written beyond the
// measures of a network (beyond_measures) gets the number-format message and nothing
// changes.
bool cols_exchange(ColumnCode source, ColumnCode target, int row);
