/*
 * Fills a pop-up list with worker names, moves its selection and copies the picked worker into the
 * current designer row. The list state in tdane holds two parallel lists, the texts shown and the
 * worker row behind each, so both must grow together. An update has to precede a pick, because the
 * pick looks up the selected index in the rows stored by that update.
 */
#include "files/particulars/designer_completion.h"

#include "core/state/string_grid_state.h"
#include "files/particulars/designer_lines.h"
#include "files/particulars/particulars_links.h"
#include "files/particulars/project_particulars.h"
#include "files/particulars/tdane_state.h"

#include <algorithm>

namespace {
// Worker rows start at 1 and 0 stands for the empty entry, so a negative value cannot collide with
// either.
constexpr int customise_entry = -1;

int first_match(const QStringList &items, const QString &cell_text)
{
    if (cell_text.isEmpty())
        return items.isEmpty() ? -1 : 0;
    const QString prefix = cell_text.toLower();
    // The empty entry never matches here, since an empty string does not begin with a non-empty
    // prefix.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].toLower().startsWith(prefix))
            return i;
    return -1;
}
} // namespace

void designer_list_update(const StringGridState &workers, const QString &cell_text, ParticularsLinks &links)
{
    TdaneState::ListBox &list = tdane.lb_listy;
    list.Items.clear();
    list.worker_rows.clear();
    for (int row = 1; row <= designer_rows; ++row) {
        const QString name = workers.cell(1, row);
        if (name.isEmpty())
            continue;
        list.Items.append(name);
        list.worker_rows.append(row);
    }
    list.Items.append(QString());
    list.worker_rows.append(0);
    list.Items.append(links.language_text(QStringLiteral("MostUsedValues"), QStringLiteral("muv_CustomizeList"),
                                          QStringLiteral("            dostosuj listę...")));
    list.worker_rows.append(customise_entry);

    list.ItemIndex = first_match(list.Items, cell_text);
    list.Visible = list.ItemIndex >= 0;
    list.TopIndex = std::max(0, list.ItemIndex - 1);
}

void designer_list_move(int step)
{
    TdaneState::ListBox &list = tdane.lb_listy;
    if (list.Items.isEmpty())
        return;
    // The early return above matters: with no items the upper bound would be -1, below the lower
    // one, which std::clamp does not permit. From no selection (-1), either direction lands on
    // entry 0.
    list.ItemIndex = std::clamp(list.ItemIndex + step, 0, int(list.Items.size()) - 1);
}

void designer_list_hide() { tdane.lb_listy.Visible = false; }

void designer_list_pick(const StringGridState &workers, ParticularsLinks &links)
{
    TdaneState::ListBox &list = tdane.lb_listy;
    list.Visible = false;
    // Covers the index -1 left by an update that found no match.
    if (list.ItemIndex < 0 || list.ItemIndex >= list.worker_rows.size())
        return;
    const int worker = list.worker_rows[list.ItemIndex];
    if (worker == customise_entry) {
        links.open_personnel_options();
        return;
    }
    StringGridState &grid = tdane.sag_dane_kadra;
    const int row = grid.Row;
    // For the empty entry worker is 0, so the same loop clears the row's cells.
    for (int col = 1; col <= designer_cols; ++col)
        grid.set_cell(col, row, worker > 0 ? list_field_value(workers.cell(col, worker)) : QString());
}
