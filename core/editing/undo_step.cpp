#include "core/editing/undo_step.h"

#include "core/columns/column_model.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"

UndoStep::UndoStep(GridSlot c, uint16_t tab, uint16_t n, const std::vector<uint16_t> &others)
    : slot_(c), tab_(tab), n_(n)
{
    // An entry of the object column would never be taken back by undo: such a step is
    // listed under the name column, whose value it keeps unchanged.
    if (logical_in_slot(c) == LogicalColumn::obiekt)
        slot_ = pozycje_kolumn[LogicalColumn::wez];
    pictures_ = picture_nodes(tab, -1, QString(), QString());
    for (uint16_t p : others) {
        if (p == tab || p >= odcinki.size())
            continue;
        std::vector<NodePicture> more = picture_nodes(p, -1, QString(), QString());
        pictures_.insert(pictures_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
}

bool UndoStep::record()
{
    std::vector<tundo::NodeChange> changes = changed_nodes(pictures_);
    if (changes.empty() || tab_ >= odcinki.size() || n_ >= odcinki[tab_].wezly.size())
        return false;
    const wezel *before = nullptr;
    for (const NodePicture &pic : pictures_)
        if (pic.tab == tab_ && pic.idx == n_)
            before = &pic.przed;
    tundo *entry = before ? undo_push(slot_, tab_, n_, *before) : nullptr;
    if (!entry)
        return false;
    entry->zmiany = std::move(changes);
    return true;
}
