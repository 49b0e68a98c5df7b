#pragma once
#include "drawing_model/dxf_entity.h"

#include <memory>
#include <vector>

class DXF_Layer;

// The entities of one class in one layer, in drawing order; the list owns them.
class Entity_List {
public:
    QString list_name;                // the class name of the entities ("Line_")
    DXF_Layer *parent_layer = nullptr; // set when the list is added to a layer
    std::vector<std::unique_ptr<DXF_Entity>> entities;

    explicit Entity_List(const QString &l_name) : list_name(l_name) {}

    void add_entity_to_list(std::unique_ptr<DXF_Entity> entity) { entities.push_back(std::move(entity)); }
    // Removes and releases ent when the list holds it.
    bool remove_entity(const DXF_Entity *ent);
    void draw_primitives(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS);
    void draw_vertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS);
    int num_entities() const { return int(entities.size()); }
    int count_points() const;
    int count_lines() const;
    int count_polys_open() const;
    int count_polys_closed() const;
    void max_min_extents(Point3D &emax, Point3D &emin) const;
    // Sets the display colour (not the index) of every entity.
    void setcolour(int col);
    // The smallest squared distance from p to a vertex (1e10 when none is nearer); cl
    // becomes the entity of that vertex, the earlier one on ties, and stays as it was when
    // none is nearer than 1e10.
    double closest_vertex_square_distance_2D(Point3D p, DXF_Entity *&cl) const;
    // The first entity that holds p, or null.
    DXF_Entity *find_bounding_object(Point3D p) const;

private:
    int sum_of(int (DXF_Entity::*count)() const) const;
};
