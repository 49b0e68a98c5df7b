/*
 * Links, draws, describes and writes out blocks and the inserts that place them. An insert finds
 * its block by name in the list that update_block_links hands it, so linking comes before drawing.
 * It then draws the block with its own matrix multiplied by the one passed in; in these products
 * the left matrix acts on the point first. A busy flag in each block ends cycles of blocks that
 * insert one another.
 */
#include "drawing_model/block_entities.h"

#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_text.h"
#include "drawing_model/entity_list.h"
#include "geometry/angles.h"
#include "geometry/vector_ops.h"

#include <cmath>

namespace {
// Marks a block busy for the lifetime of the object; `entered` is false when it was busy.
class BusyGuard {
public:
    // `entered` reads the flag before the body sets it. Only the guard that found the flag clear
    // clears it again, so an inner guard does not release a block that an outer call is still
    // working on.
    explicit BusyGuard(bool &busy) : busy_(busy), entered(!busy) { busy_ = true; }
    ~BusyGuard()
    {
        if (entered)
            busy_ = false;
    }
    // A copy would clear the flag a second time, perhaps while the block is in use again.
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    bool &busy_;

public:
    const bool entered;
};

} // namespace

// ---- Block_

Block_::Block_(const QString &bname, Point3D refpoint) : name(bname), basepoint(refpoint)
{
    if (!points_equal_3d(refpoint, origin_point)) {
        OCS_WCS = alloc_matrix();
        *OCS_WCS = translation_matrix(scale_vector(refpoint, -1.0));
    }
}

void Block_::update_block_links(Entity_List *blist)
{
    const BusyGuard guard(busy_);
    if (!guard.entered)
        return;
    for (const auto &entity : entities)
        if (auto *insert = dynamic_cast<Insert_ *>(entity.get()))
            insert->update_block_links(blist);
}

void Block_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    const BusyGuard guard(busy_);
    if (!guard.entered)
        return;
    Matrix local;
    pMatrix m = OCS;
    // The block's shift to the origin acts first, then the matrix handed in. `local` has to live
    // until the loop ends, because m points at it.
    if (OCS_WCS && OCS) {
        local = multiply_matrices(*OCS_WCS, *OCS);
        m = &local;
    } else if (OCS_WCS) {
        m = OCS_WCS.get();
    }
    for (const auto &entity : entities)
        entity->Draw(acanvas, map_fn, m);
}

void Block_::DrawVertices(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    for (const auto &entity : entities)
        entity->DrawVertices(acanvas, map_fn, OCS);
}

// This needs no busy guard: an Insert_ writes just the name of its block, so writing does not come
// back into a block.
void Block_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    file.text(0, QStringLiteral("BLOCK"));
    file.text(8, layer);
    file.text(2, name);
    write_DXF_Point(file, 10, basepoint);
    for (const auto &entity : entities)
        entity->write_to_DXF(file, layer);
    file.text(0, QStringLiteral("ENDBLK"));
}

QString Block_::details() const
{
    // A block met again inside its own description gives its name line and nothing of its content.
    const BusyGuard guard(busy_);
    if (!guard.entered)
        return QStringLiteral("Name :\t") + name;
    QString out = QStringLiteral("Name :\t") + name + details_line_end + QStringLiteral("Base :\t") + point_to_text(basepoint);
    for (const auto &entity : entities)
        out += details_line_end + details_line_end + entity->details();
    return out;
}

// ---- Insert_

Insert_::Insert_(Point3D OCSaxis, Point3D p, Point3D s_f, double rot, int col,
                 std::vector<std::unique_ptr<Attrib_>> atts, const QString &block)
    : Point_(OCSaxis, p, col), blockname(block), scale(s_f), rotation(rot * (M_PI / 180.0))
{
    // Needs p1, scale and rotation, which the initialiser list has set by now. Code that changes
    // one of them later has to call this again, or the insert is drawn at its old place.
    init_OCS_WCS_matrix(OCSaxis);
    if (int(atts.size()) > max_insert_attribs)
        throw DrawingError(QStringLiteral("This version only handles %1 ATTRIBs").arg(max_insert_attribs));
    attribs = std::move(atts);
}

void Insert_::init_OCS_WCS_matrix(Point3D OCSaxis)
{
    DXF_Entity::init_OCS_WCS_matrix(OCSaxis); // the object system's axes, when not (0, 0, 1)
    // Taken by value, because OCS_WCS gets a new matrix below, in which this one is the last
    // factor.
    const Matrix a = OCS_WCS ? *OCS_WCS : identity_matrix;
    const Matrix r = rotation_matrix_z(std::cos(-rotation), std::sin(-rotation));
    const Matrix rs = multiply_matrices(r, scale_matrix(scale));
    const Matrix rst = multiply_matrices(rs, translation_matrix(p1));
    OCS_WCS = alloc_matrix();
    *OCS_WCS = multiply_matrices(rst, a);
}

void Insert_::update_block_links(Entity_List *blist)
{
    // The list is kept before block() is called, since block() searches it. Going on into the
    // block links the inserts nested there too; a name that is not in the list raises the
    // DrawingError here already.
    blocklist = blist;
    if (!blockname.isEmpty())
        block()->update_block_links(blist);
}

Block_ *Insert_::block() const
{
    // Once found, the pointer wins over name and list: a later change of blockname or blocklist is
    // not looked up. The block must therefore outlive the insert's use of it.
    if (blockptr)
        return blockptr;
    if (blocklist)
        for (const auto &entity : blocklist->entities)
            if (auto *b = dynamic_cast<Block_ *>(entity.get()); b && b->name == blockname) {
                // With two blocks of the same name the first in the list is taken.
                blockptr = b;
                return b;
            }
    throw DrawingError(QStringLiteral("Nie znaleziono bloku: ") + blockname);
}

void Insert_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    // Attributes stand where the file puts them, in the coordinates of the insert's
    // surroundings, so they take the transform handed in, not the insertion.
    for (const auto &attrib : attribs)
        attrib->Draw(acanvas, map_fn, OCS);
    if (blockname.isEmpty())
        return;
    Matrix local = OCS ? multiply_matrices(*OCS_WCS, *OCS) : *OCS_WCS;
    block()->Draw(acanvas, map_fn, &local);
}

void Insert_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    DXF_Entity::write_to_DXF(file, layer);
    write_DXF_Point(file, 10, p1);
    if (!blockname.isEmpty())
        file.text(2, blockname);
    // A z scale of 0 (symbols drawn flat) is no scale other programs take: written as 1.
    const double scale_z = scale.z == 0.0 ? 1.0 : scale.z;
    // The group goes out whole or not at all: (2, 2, 0) is written as 2, 2, 1, while (1, 1, 0)
    // writes no scale.
    if (scale.x != 1.0 || scale.y != 1.0 || scale_z != 1.0) {
        file.real(41, scale.x);
        file.real(42, scale.y);
        file.real(43, scale_z);
    }
    if (rotation != 0.0)
        file.real(50, rotation * degrees_per_radian);
    if (!attribs.empty()) {
        // Group 66 with 1 announces that attributes follow the insert, and SEQEND closes their
        // sequence; a reader needs both or neither.
        file.integer(66, 1);
        for (const auto &attrib : attribs)
            attrib->write_to_DXF(file, layer);
        file.text(0, QStringLiteral("SEQEND"));
    }
}

QString Insert_::details() const
{
    QString out = point_details() + details_line_end + QStringLiteral("Block \t") + blockname + details_line_end + QStringLiteral("Scaling\t") +
                  point_to_text(scale) + details_line_end + QStringLiteral("Rotation\t") +
                  float_to_dxf(rotation * degrees_per_radian) + details_line_end + QStringLiteral("Attribs \t") +
                  QString::number(num_attribs());
    for (int i = 0; i < num_attribs(); ++i)
        out += details_line_end + details_line_end + QString::number(i + 1) + QStringLiteral(" : ") + attribs[std::size_t(i)]->details();
    out += details_line_end + details_line_end + QStringLiteral("----BLOCK-----") + details_line_end + block()->details() + details_line_end +
           QStringLiteral("---ENDBLOCK---");
    return out;
}
