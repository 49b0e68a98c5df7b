/*
 * Writes a batch of cell texts into the active profile as one undoable change and reports the
 * cells whose text was refused. write_cells() sorts the cells into valid and refused, finds other
 * profiles the change can reach, opens an undo step, then stores and recomputes. That order
 * matters, because the related profiles and the undo step depend on the data as it was before
 * writing. A lone cell with no nodes to append goes through zatwierdz_komorke() instead.
 */
#include "mainwindow/grid/cell_range.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_operations.h"
#include "core/editing/object_reference.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "mainwindow/grid/column_layout.h"
#include "platform/ui.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace {

using L = LogicalColumn;

std::optional<L> logical_of(int col)
{
    const auto slot = grid_column_slot(col);
    return slot ? logical_in_slot(*slot) : std::nullopt;
}

// Columns whose values reach nodes of the same name in other profiles (renames, values
// handed over).
bool reaches_other_profiles(L l) { return l == L::wez || l == L::ter || l == L::terp || l == L::wsplx || l == L::wsply; }

// The other profiles that hold a node named like a written node or like a written name.
std::vector<uint16_t> related_profiles(const std::vector<CellText> &cells)
{
    // Old and new names both count: renaming a node from A to B collects the profiles that hold
    // either one. The old name is read from the nodes, so this must run before the cells are
    // stored.
    QSet<QString> names;
    const std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
    for (const CellText &c : cells) {
        const auto l = logical_of(c.col);
        if (!l || !reaches_other_profiles(*l))
            continue;
        if (std::size_t(c.node) < nodes.size()) // not a node the command adds
            names.insert(nodes[std::size_t(c.node)].wez);
        if (*l == L::wez)
            names.insert(c.text);
    }
    names.remove(QString());
    return profiles_bearing(names, {aktywny_profil});
}

// The other profiles whose first node joins beside a node whose plan point is written.
std::vector<uint16_t> joined_profiles(const std::vector<CellText> &cells)
{
    std::vector<uint16_t> nodes;
    for (const CellText &c : cells) {
        const auto l = logical_of(c.col);
        if ((l == L::wsplx || l == L::wsply) && c.node >= 0 && c.node <= UINT16_MAX)
            nodes.push_back(uint16_t(c.node));
    }
    return nodes.empty() ? std::vector<uint16_t>{} : profiles_joined_beside(aktywny_profil, nodes);
}

// Rows as "1-3, 5".
QString row_ranges(std::vector<int> rows)
{
    // Sorting brings neighbours together: 5, 1, 3, 2 becomes 1, 2, 3, 5, the inner loop runs on to
    // 3 and the next part begins at 5. A duplicate ends a run, so 2, 2 gives "2, 2".
    std::sort(rows.begin(), rows.end());
    QStringList parts;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        parts << (j == i ? QString::number(rows[i]) : QString::number(rows[i]) + u'-' + QString::number(rows[j]));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

// The cells stored, in order; object references taken over first.
bool store_all(const std::vector<CellText> &cells)
{
    CommitSeries series;
    bool stored = false;
    for (const CellText &c : cells) {
        // The slot is used without a test because write_cells() has already dropped cells that
        // have none.
        const auto slot = grid_column_slot(c.col);
        QString text = c.text;
        if (logical_in_slot(*slot) == L::obiekt)
            if (const auto ref = parse_object_reference(text)) {
                // Once the reference is taken over, only its kind is stored as the cell's text.
                take_object_reference(*ref, aktywny_profil, uint16_t(c.node));
                text = ref->kind;
            }
        // store_cell() stands on the left of || so that it runs for each cell, even after an
        // earlier one has returned true.
        stored = store_cell(*slot, c.node, text) || stored;
    }
    return stored;
}

} // namespace

QString refused_cells_report(const std::vector<CellText> &refused)
{
    if (refused.empty())
        return {};
    // The map puts the columns in ascending order. Nodes count from 0 and rows from 1, so nodes 0,
    // 1, 2 and 4 are listed as rows 1-3, 5.
    std::map<int, std::vector<int>> rows_of_column;
    for (const CellText &c : refused)
        rows_of_column[c.col].push_back(c.node + 1);
    QString report = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_PasteRefusedCells"),
                      QString::fromUtf8("Wartości, które nie są liczbami, nie zostały wklejone do %d komórek:")),
        {QString::number(refused.size())});
    for (const auto &[col, rows] : rows_of_column) {
        const auto l = logical_of(col);
        const QString caption = l ? nazwy_kolumn[code_of(*l)] : QString();
        report += u'\r' + fill_placeholders(read_lang_msg(QStringLiteral("msg_PasteRefusedColumn"),
                                                          QStringLiteral("%s: wiersze %s")),
                                            {caption, row_ranges(rows)});
    }
    return report;
}

void write_cells(const std::vector<CellText> &cells, std::size_t append)
{
    const uint16_t tab = aktywny_profil;
    if (tab >= odcinki.size())
        return;
    // Nodes about to be appended count as targets: with 10 nodes and append 2, nodes 10 and 11 are
    // accepted, while a cell for node 12 is dropped without a report.
    const std::size_t nodes = odcinki[tab].wezly.size() + append;
    std::vector<CellText> valid;
    std::vector<CellText> refused;
    bool reference = false;
    bool flow = false;
    bool names = false;
    for (const CellText &c : cells) {
        const auto slot = grid_column_slot(c.col);
        if (!slot || c.node < 0 || std::size_t(c.node) >= nodes)
            continue;
        (commit_refuses(*slot, c.text) ? refused : valid).push_back(c);
        const auto l = logical_in_slot(*slot);
        reference = reference || (l == L::obiekt && parse_object_reference(c.text));
        flow = flow || l == L::flow;
        names = names || l == L::wez;
    }
    // A lone refused text goes this way too, without the report below.
    if (valid.size() + refused.size() == 1 && !reference && append == 0) {
        const CellText &c = valid.empty() ? refused.front() : valid.front();
        zatwierdz_komorke(*grid_column_slot(c.col), c.node, c.text);
        return;
    }
    if (!valid.empty() || append > 0) {
        const bool one_column = std::all_of(cells.begin(), cells.end(),
                                            [&](const CellText &c) { return c.col == cells.front().col; });
        const GridSlot listed = one_column ? *grid_column_slot(cells.front().col) : GridSlot::all();
        std::vector<uint16_t> related = related_profiles(valid);
        const std::vector<uint16_t> joined = joined_profiles(valid);
        // A profile can be in both lists; it is added once so that the undo step does not get it
        // twice.
        for (const uint16_t p : joined)
            if (std::find(related.begin(), related.end(), p) == related.end())
                related.push_back(p);
        // Nodes are appended first, as valid may hold cells of the new ones. Recomputing follows
        // the storing so that it works on the new values.
        const auto write = [&] {
            if (append > 0)
                dodaj_puste_wezly(append);
            store_all(valid);
            recompute_listed_profiles(joined);
            if (flow && !one_column)
                przelicz_przeplywy_tylko_suma(tab);
            przelicz_po_zmianie(listed);
        };
        if (reference || append > 0) {
            // Nodes added, or objects taken over (the profile's tank records, the
            // manholes): the profiles are kept whole.
            std::vector<uint16_t> tabs{tab};
            tabs.insert(tabs.end(), related.begin(), related.end());
            // The step has to exist before write() to hold the old state, and it is recorded only
            // when it finds a change.
            ProfilesStep step(tabs);
            write();
            if (step.changed())
                step.record();
        } else {
            // valid is not empty here: with append at 0, only valid cells could have passed the
            // outer test.
            UndoStep step(*grid_column_slot(valid.front().col), tab, uint16_t(valid.front().node), related);
            if (names)
                step.keep_manholes(); // a rename may change them
            write();
            step.record();
        }
    } else {
        project_notifier().notify(&ProjectNotifier::nodes_changed, tab, false);
    }
    // Shown after the writing, so the accepted cells are already in place when the message
    // appears.
    if (!refused.empty())
        platform::ui().error(refused_cells_report(refused));
}
