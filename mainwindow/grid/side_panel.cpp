/*
 * Shows one node of the active profile in the side panel, a table column to each row, with the
 * values in cell column 2. Filling writes the title, the node caption and the values, then
 * notifies the views. The arrow keys move the cursor of the main grid and fill the panel again
 * from where it stands, so that both show the same node. A pasted text ends in the same commit as
 * an edited one.
 */
#include "mainwindow/grid/side_panel.h"

#include "core/columns/column_model.h"
#include "core/formula/calc_express.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/cells/cell_text.h"
#include "files/cells/cell_text_hint.h"
#include "mainwindow/grid/column_layout.h"
#include "templates/open_project/formula_column.h"
#include "core/editing/cell_commit.h"
#include "core/helpers/number_helpers.h"
#include "mainwindow/grid/node_editing.h"
#include "platform/clipboard.h"

PPanelState p_Panel;

void reset_side_panel_state() { p_Panel = PPanelState(); }

namespace {

void notify_panel() { project_notifier().notify(&ProjectNotifier::side_panel_changed); }

const odcinek *shown_panel_profile() { return aktywny_profil < odcinki.size() ? &odcinki[aktywny_profil] : nullptr; }

std::size_t shown_panel_node_count()
{
    const odcinek *p = shown_panel_profile();
    return p ? p->wezly.size() : 0;
}

std::optional<LogicalColumn> row_column(int row)
{
    const auto slot = panel_row_slot(row);
    return slot ? logical_in_slot(*slot) : std::nullopt;
}

void clear_values()
{
    StringGridState &grid = p_Panel.sag_Panel;
    for (int row = 1; row < grid.row_count(); ++row)
        grid.set_cell(2, row, QString());
}

void write_title()
{
    const odcinek *p = shown_panel_profile();
    p_Panel.st_ProfileName = QStringLiteral("%1 [%2/%3]")
                                 .arg(p ? p->nazwa.text() : QString())
                                 .arg(aktywny_profil + 1)
                                 .arg(odcinki.size());
}

// The formula is evaluated afresh for this text; its value is not stored in the node here.
QString value_of(uint16_t n, LogicalColumn l, TCalcExpress &ce)
{
    if (l == LogicalColumn::user1) {
        return formula_cell_filled(aktywny_profil, n, ce).text;
    }
    return tekst_komorki(aktywny_profil, n, l, ce);
}

// While the panel is closed the two count cells keep their earlier text; panClick fills them when
// it opens the panel.
void write_values(uint16_t n)
{
    StringGridState &grid = p_Panel.sag_Panel;
    TCalcExpress ce;
    for (int row = 1; row < grid.row_count(); ++row) {
        const auto l = row_column(row);
        if (!l)
            continue;
        // The counts go through the profile's annotations; they wait for an open panel.
        if ((*l == LogicalColumn::kol || *l == LogicalColumn::osl) && !p_Panel.Visible)
            continue;
        grid.set_cell(2, row, value_of(n, *l, ce));
    }
}

} // namespace

void odcinek_2_panel(int n)
{
    if (shown_panel_node_count() == 0) {
        // The grid keeps one blank row for a profile without nodes, so a count taken from its rows
        // would give 1 instead of 0.
        clear_values();
        Form1.l_NodeNo = QStringLiteral("%1 [0/0]:").arg(nazwy_kolumn[ColumnCode::wez]);
    }
    write_title();
    // With nodes present, an n outside them changes only the title; the earlier caption and values
    // stay. For n = 2 and 7 grid rows, 2 of them titles, the caption reads [3/5], so the grid's
    // row count must be set before this call.
    if (n >= 0 && static_cast<std::size_t>(n) < shown_panel_node_count()) {
        Form1.l_NodeNo = QStringLiteral("%1 [%2/%3]:")
                             .arg(nazwy_kolumn[ColumnCode::wez])
                             .arg(n + 1)
                             .arg(sg1.RowCount - sg1.FixedRows);
        write_values(static_cast<uint16_t>(n));
    }
    notify_panel();
}

void panClick(bool toggle)
{
    if (toggle)
        p_Panel.Visible = !p_Panel.Visible;
    // Laid out before the filling, because each value is chosen by the column its row holds.
    przypisz_kolumny_strony();
    odcinek_2_panel(sg1.Row - sg1.FixedRows);
}

bool sag_PanelKeyDown(PanelKey key)
{
    switch (key) {
    // Right goes to the next node and left to the previous one, in the same grid column; at either
    // end the cursor stays.
    case PanelKey::right:
        if (sg1.Row < sg1.RowCount - 1)
            sg1.select_cell(sg1.Col, sg1.Row + 1);
        break;
    case PanelKey::left:
        if (sg1.Row > sg1.FixedRows)
            sg1.select_cell(sg1.Col, sg1.Row - 1);
        break;
    case PanelKey::f4:
    case PanelKey::escape: panClick(false); return true;
    case PanelKey::copy: sag_PanelCopy(); return true;
    case PanelKey::paste: sag_PanelPaste(); return true;
    }
    odcinek_2_panel(sg1.Row - sg1.FixedRows);
    return true;
}

void sag_PanelCopy()
{
    const StringGridState &grid = p_Panel.sag_Panel;
    if (grid.Row >= 1 && grid.Row < grid.row_count())
        platform::clipboard().set_text(grid.cell(2, grid.Row));
}

void sag_PanelPaste()
{
    const int row = p_Panel.sag_Panel.Row;
    const auto slot = panel_row_slot(row);
    if (!slot)
        return;
    init_odc();
    QString text = platform::clipboard().text();
    // For a numeric column the adjusted text also replaces the one on the clipboard, so later
    // pastes get it too.
    if (!kolumny_tekstowe.contains(*slot)) {
        text = popraw_separator(text);
        platform::clipboard().set_text(text);
    }
    p_Panel.sag_Panel.set_cell(2, row, text);
    sag_PanelAfterEdit(row, text);
}

CellStyle sag_PanelGetCellParams(int col, int row)
{
    CellStyle s;
    if (row == 0) {
        if (col <= 1)
            s.background = kolor_tytulu_panelu;
        return s;
    }
    const auto l = row_column(row);
    // Only the value column takes a cell style, and only with the option on; it is the style of
    // the node under the grid's cursor.
    if (col != 2 || !l || !topcje.cb_AutoCalculatedCellColor)
        return s;
    return styl_komorki(aktywny_profil, sg1.Row - sg1.FixedRows, *l);
}

QString sag_PanelGetHintText(int col, int row)
{
    const auto slot = panel_row_slot(row);
    if (col != 0 || !slot)
        return {};
    return podpowiedz_naglowka(code_in_slot(kolejnosc_kolumn, *slot));
}
