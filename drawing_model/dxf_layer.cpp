/*
 * Files a layer's entities into lists by class name, creating a list when the first entity of a
 * class arrives. Names and lists sit in two parallel containers, so every insertion or removal
 * must change both at the same index. The index of the last list found is cached, as consecutive
 * entities often share a class.
 */
#include "drawing_model/dxf_layer.h"

#include "drawing_model/drawing_error.h"

std::vector<std::unique_ptr<Entity_List>> DXF_Layer::delete_lists(const QString &aname, bool releasemem)
{
    std::vector<std::unique_ptr<Entity_List>> kept;
    // Going backwards keeps the unvisited indices valid after an erase; the kept lists therefore
    // come out in reverse order.
    for (int i = num_lists() - 1; i >= 0; --i) {
        if (entity_lists[std::size_t(i)]->list_name != aname)
            continue;
        std::unique_ptr<Entity_List> list = std::move(entity_lists[std::size_t(i)]);
        entity_lists.erase(entity_lists.begin() + i);
        entity_names.removeAt(i);
        list->parent_layer = nullptr;
        if (!releasemem)
            kept.push_back(std::move(list));
    }
    // Removal shifts later indices, so the cached one can no longer be relied on.
    last_found_ = -1;
    return kept;
}

int DXF_Layer::list_index(const QString &aname) const
{
    if (last_found_ >= 0 && last_found_ < entity_names.size() &&
        entity_names.at(last_found_).compare(aname, Qt::CaseInsensitive) == 0)
        return last_found_;
    for (int i = 0; i < entity_names.size(); ++i)
        if (entity_names.at(i).compare(aname, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Entity_List *DXF_Layer::append_list(std::unique_ptr<Entity_List> elist)
{
    elist->parent_layer = this;
    // The name must be read before the next line moves the pointer away.
    entity_names.append(elist->list_name);
    entity_lists.push_back(std::move(elist));
    if (entity_names.size() != qsizetype(entity_lists.size()))
        throw DrawingError(QStringLiteral("Entity list ID mismatch"));
    return entity_lists.back().get();
}

Entity_List *DXF_Layer::create_or_find_list_type(const QString &aname)
{
    const int found = list_index(aname);
    if (found >= 0) {
        last_found_ = found;
        return entity_lists[std::size_t(found)].get();
    }
    Entity_List *list = append_list(std::make_unique<Entity_List>(aname));
    last_found_ = num_lists() - 1;
    return list;
}

bool DXF_Layer::add_entity_to_layer(std::unique_ptr<DXF_Entity> entity)
{
    // The reference is taken before ownership passes to the list, because the colour is still
    // checked afterwards.
    DXF_Entity &e = *entity;
    create_or_find_list_type(e.class_name())->add_entity_to_list(std::move(entity));
    if (e.colour == 0)
        e.setcolour_index(layer_colinx);
    return true;
}

void DXF_Layer::add_entity_list(std::unique_ptr<Entity_List> elist)
{
    if (list_index(elist->list_name) >= 0)
        throw DrawingError(QStringLiteral("Attempted to add two lists with same name"));
    append_list(std::move(elist));
}

void DXF_Layer::max_min_extents(Point3D &emax, Point3D &emin) const
{
    // Both corners pass through each list in turn, so a layer without lists leaves the caller's
    // values unchanged.
    for (const auto &list : entity_lists)
        list->max_min_extents(emax, emin);
}
