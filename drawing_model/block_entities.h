#pragma once
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"

#include <memory>
#include <vector>

// The most attributes one insert holds.
inline constexpr int max_insert_attribs = 16;

// BLOCK: a named group of entities drawn by inserts. Its matrix moves the base point to
// the origin; it has none when the base point is the origin.
class Block_ : public DXF_Entity {
public:
    QString name;
    Point3D basepoint;
    std::vector<std::unique_ptr<DXF_Entity>> entities;

    Block_(const QString &bname, Point3D refpoint);

    void update_block_links(Entity_List *blist) override;
    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    void DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Block_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;
    void max_min_extents(Point3D &, Point3D &) const override {}
    double closest_vertex_square_distance_2D(Point3D) const override { return 1e9; }
    Point3D closest_vertex(Point3D) const override { return {1e9, 1e9, 1e9}; }

private:
    // Set while the block links, draws or describes its content: a block that inserts
    // itself, directly or through others, stops there instead of recursing forever.
    mutable bool busy_ = false;
};

// INSERT of the block named blockname at p1, scaled and rotated. Its matrix is the whole
// insertion transform, and it always has one.
class Insert_ : public Point_ {
public:
    std::vector<std::unique_ptr<Attrib_>> attribs; // at most 16; owned
    QString blockname;
    Point3D scale;
    double rotation = 0.0; // radians

    // rot in degrees. More than 16 attributes raise a DrawingError.
    Insert_(Point3D OCSaxis, Point3D p, Point3D s_f, double rot, int col,
            std::vector<std::unique_ptr<Attrib_>> atts, const QString &block);

    int num_attribs() const { return int(attribs.size()); }
    // R x S x T x A: rotate, scale, move to p1, carry from the object system to the world.
    void init_OCS_WCS_matrix(Point3D OCSaxis) override;
    void update_block_links(Entity_List *blist) override;
    // The block named blockname in the linked block list, found once and kept; raises
    // "Nie znaleziono bloku: " with the name when there is none.
    Block_ *block() const;
    void Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) override;
    QString class_name() const override { return QStringLiteral("Insert_"); }
    void write_to_DXF(DxfSink &file, const QString &layer) const override;
    QString details() const override;

private:
    mutable Block_ *blockptr = nullptr; // not owned
    Entity_List *blocklist = nullptr; // not owned
};
