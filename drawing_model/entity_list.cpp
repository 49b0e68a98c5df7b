/*
 * Carries out an operation on a whole list by passing it to each entity in storage order, which is
 * also the drawing order. Counts are summed, extents are widened by one entity after another, and
 * both searches scan from the front. The list owns its entities, so a pointer returned by a search
 * is good only while that entity stays in the list.
 */
#include "drawing_model/entity_list.h"

#include <algorithm>

int Entity_List::sum_of(int (DXF_Entity::*count)() const) const
{
    int n = 0;
    for (const auto &e : entities)
        n += (*e.*count)();
    return n;
}

bool Entity_List::remove_entity(const DXF_Entity *ent)
{
    // The match is by address, not by content.
    const auto found = std::find_if(entities.begin(), entities.end(), [&](const auto &e) { return e.get() == ent; });
    if (found == entities.end())
        return false;
    // Erasing destroys the entity, so after a true result the caller's ent must not be used again.
    entities.erase(found);
    return true;
}

void Entity_List::draw_primitives(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    for (const auto &e : entities)
        e->Draw(acanvas, map_fn, OCS);
}

void Entity_List::draw_vertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    for (const auto &e : entities)
        e->DrawVertices(acanvas, map_fn, OCS);
}

int Entity_List::count_points() const { return sum_of(&DXF_Entity::count_points); }

int Entity_List::count_lines() const { return sum_of(&DXF_Entity::count_lines); }

int Entity_List::count_polys_open() const { return sum_of(&DXF_Entity::count_polys_open); }

int Entity_List::count_polys_closed() const { return sum_of(&DXF_Entity::count_polys_closed); }

void Entity_List::max_min_extents(Point3D &emax, Point3D &emin) const
{
    for (const auto &e : entities)
        e->max_min_extents(emax, emin);
}

void Entity_List::setcolour(int col)
{
    for (const auto &e : entities)
        e->colour = col;
}

double Entity_List::closest_vertex_square_distance_2D(Point3D p, DXF_Entity *&cl) const
{
    double best = 1e10;
    for (const auto &e : entities) {
        const double d = e->closest_vertex_square_distance_2D(p);
        if (best > d) {
            best = d;
            cl = e.get();
        }
    }
    return best;
}

DXF_Entity *Entity_List::find_bounding_object(Point3D p) const
{
    // Where objects overlap, the one drawn first wins, although later ones are painted over it.
    for (const auto &e : entities)
        if (e->is_point_inside_object2D(p))
            return e.get();
    return nullptr;
}
