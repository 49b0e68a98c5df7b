/*
 * Works out what the shared context menu offers from the column under it, the grid's selection and
 * the active profile. pm_danePopup finds the column first, because column_moves and the tests for
 * single items read it from the state being filled. That state starts with everything off, so an
 * item shows only where a test turns it on.
 */
#include "mainwindow/grid/column_layout_menu.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "files/language/caption_table.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/side_panel.h"

namespace {

using C = ColumnCode;

QString move_caption(const QString &key, const QString &polish, const QString &column)
{
    // The column's name replaces every "%s"; a caption without one is used as it stands.
    QString text = caption_table.caption(QStringLiteral("Form1"), key, polish);
    return text.replace(QStringLiteral("%s"), column);
}

std::optional<ColumnCode> column_under(PmDaneSource source)
{
    // The column is that of the current grid cell or panel row. The panel's title row and a grid
    // column that shows nothing give no column, which hides the items that depend on one.
    std::optional<GridSlot> slot;
    if (source == PmDaneSource::grid)
        slot = grid_column_slot(sg1.Col);
    else if (source == PmDaneSource::panel)
        slot = panel_row_slot(p_Panel.sag_Panel.Row);
    if (!slot)
        return std::nullopt;
    return code_in_slot(kolejnosc_kolumn, *slot);
}

bool is_one_of(std::optional<ColumnCode> c, std::initializer_list<ColumnCode> codes)
{
    return c && std::find(codes.begin(), codes.end(), *c) != codes.end();
}

std::size_t active_nodes() { return aktywny_profil < odcinki.size() ? odcinki[aktywny_profil].wezly.size() : 0; }

bool current_node_holds_tank()
{
    const int n = sg1.current_node();
    if (n < 0 || static_cast<std::size_t>(n) >= active_nodes())
        return false;
    const QString kind = odcinki[aktywny_profil].wezly[static_cast<std::size_t>(n)].obiekt;
    return kind == QLatin1String("osadnik") || kind == QLatin1String("oczyszczalnia");
}

void column_moves(PmDaneSource source, PmDaneState &m)
{
    const bool grid = source == PmDaneSource::grid;
    const bool panel = source == PmDaneSource::panel;
    // Asks for two grid columns as mi_col2panelClick does, so the item does not show where the
    // click would do nothing.
    m.mi_col2panel_visible = grid && uklad_kolumn.grid_columns > 1 && m.column;
    if (m.mi_col2panel_visible)
        m.mi_col2panel_caption = move_caption(QStringLiteral("mi_Col2Panel"),
                                              QStringLiteral("Przenieś kolumnę \"%s\" do \"Panela\""),
                                              nazwy_kolumn[*m.column]);
    // The title row is taken off the count: three rows are two columns, of which one may leave. An
    // empty panel also has two rows, which count as one.
    m.mi_col2data_visible = panel && p_Panel.sag_Panel.row_count() - 1 >= 2 && !uklad_kolumn.all_in_panel &&
                            Form1.PageControl1.ActivePage == Form1State::Page::ts_Data && m.column;
    if (m.mi_col2data_visible)
        m.mi_col2data_caption = move_caption(QStringLiteral("mi_Col2Data"),
                                             QStringLiteral("Przenieś kolumnę \"%s\" do tabeli \"Dane\""),
                                             nazwy_kolumn[*m.column]);
}

} // namespace

PmDaneState pm_danePopup(PmDaneSource source)
{
    PmDaneState m;
    m.close_editor = sg1.EditorMode;
    if (source == PmDaneSource::none)
        return m;
    const bool grid = source == PmDaneSource::grid;
    m.column = column_under(source);
    column_moves(source, m);
    // Interpolation needs at least two selected rows: Top 3 and Bottom 5 will do, a single cell
    // has both equal.
    const bool rows = sg1.Selection.Bottom > sg1.Selection.Top;
    m.a_AdjustColWidths_visible = grid;
    m.mi_SlopeInterpolation_visible = grid && rows && is_one_of(m.column, {C::spad});
    m.mi_InterpolationBetweenNodes_visible = grid && rows && is_one_of(m.column, {C::ter, C::lin, C::lin2, C::dno, C::terp});
    m.mi_ColExchange_enabled = active_nodes() > 1;
    // Depends on the column alone, so it shows for the panel too; with fewer than two nodes it is
    // shown disabled.
    m.mi_ColExchange_visible = is_one_of(m.column, {C::ter, C::lin, C::lin2, C::dno, C::terp, C::user1});
    m.mi_ObjectEdit_visible = active_nodes() > 0 && current_node_holds_tank();
    // The selection may span many rows but only one column.
    m.mi_ChangeValue_enabled = sg1.Selection.Left == sg1.Selection.Right;
    m.a_ProfileSplit_enabled = active_nodes() > 1;
    return m;
}
