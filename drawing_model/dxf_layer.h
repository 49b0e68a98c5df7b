#pragma once
#include "drawing_model/entity_list.h"

#include <QStringList>

#include <memory>
#include <vector>

// A layer of a drawing: its properties from the LAYER table and one entity list per
// entity class. entity_names[i] is always entity_lists[i]->list_name.
class DXF_Layer {
public:
    QString layer_name;
    QString line_type;      // group 6
    int layer_colinx = 0;   // group 62
    int line_thickness = 0; // group 39: the pen width in pixels
    QStringList entity_names;
    std::vector<std::unique_ptr<Entity_List>> entity_lists;

    explicit DXF_Layer(const QString &l_name) : layer_name(l_name) {}

    // Removes every list named aname (exactly), from the last to the first, with its name.
    // With releasemem the lists and their entities are released; without, they are handed
    // back to the caller, who keeps them alive for their other holder.
    std::vector<std::unique_ptr<Entity_List>> delete_lists(const QString &aname, bool releasemem);
    // Files the entity in the list of its class (created when missing); an entity whose
    // colour is not set takes the layer's colour index.
    bool add_entity_to_layer(std::unique_ptr<DXF_Entity> entity);
    // Adds a list; a list of that name already here raises a DrawingError.
    void add_entity_list(std::unique_ptr<Entity_List> elist);
    int num_lists() const { return int(entity_lists.size()); }
    void max_min_extents(Point3D &emax, Point3D &emin) const;
    // The list named aname (letter case ignored), created and added when missing.
    Entity_List *create_or_find_list_type(const QString &aname);

private:
    Entity_List *append_list(std::unique_ptr<Entity_List> elist);
    int list_index(const QString &aname) const;
    int last_found_ = -1; // the list the last lookup found: entities of one class come in runs
};
