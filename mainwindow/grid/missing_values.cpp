/*
 * Looks through the grid columns of the shown profile for required cells that are empty and puts
 * each into the error list. err_lok drops the entries of its own kind first, so that a repeated
 * check does not double them; required then decides for each cell, and entry_text words the entry.
 */
#include "mainwindow/grid/missing_values.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"

namespace {

using L = LogicalColumn;

// In a grid of five nodes an empty slope is reported for nodes 0 to 3 and accepted for node 4,
// while an empty terrain is reported for all five.
bool required(L l, bool last_row)
{
    switch (l) {
    case L::ter:
    case L::dno:
    case L::zag:
    case L::odl: return true;
    case L::dlug:
    case L::spad:
    case L::fi: return !last_row;
    default: return false;
    }
}

// "[column], comment caption: node number", and " - node name" for a node with a name
// (the last row, which starts no segment, is named by its number only).
QString entry_text(L l, int node, bool last_row)
{
    QString text = QStringLiteral("[%1], %2: %3")
                       .arg(nazwy_kolumn[code_of(l)], nazwy_kolumn[code_of(L::kom)].toLower())
                       .arg(node + 1);
    const QString name = sg1_cell_text(node, L::wez);
    if (!last_row && !name.isEmpty())
        text += QStringLiteral(" - ") + name;
    return text;
}

} // namespace

bool err_lok(int, int)
{
    error_del(u'd');
    bool complete = true;
    const int rows = sg1.RowCount - sg1.FixedRows;
    const std::size_t nodes = aktywny_profil < odcinki.size() ? odcinki[aktywny_profil].wezly.size() : 0;
    for (int col = 0; col < uklad_kolumn.grid_columns; ++col) {
        const auto slot = grid_column_slot(col);
        const auto l = slot ? logical_in_slot(*slot) : std::nullopt;
        // A grid column that stands for no logical column has no rule to check and is passed over.
        if (!l)
            continue;
        for (int node = 0; node < rows; ++node) {
            const bool last_row = node == rows - 1;
            if (!required(*l, last_row) || !sg1_cell_text(node, *l).isEmpty())
                continue;
            error_spec e;
            e.kod = u'd';
            e.klucz = read_lang_msg(QStringLiteral("msg_NoValueError"), QString::fromUtf8("brak wartości"));
            e.tekst = entry_text(*l, node, last_row);
            e.odcinek_idx = int16_t(col);
            e.wezel_idx = int16_t(node + sg1.FixedRows);
            // Rows are counted from the grid and nodes from the profile; a row beyond the nodes
            // has nothing to follow, so its entry carries only the grid position.
            if (std::size_t(node) < nodes)
                e.miejsce = error_place_of(aktywny_profil, std::size_t(node), odcinki);
            e.kolor = 0x0000FF;
            error_add(e);
            complete = false;
        }
    }
    return complete;
}
