/*
 * Reads a text DXF file or device into layers filled with entities. read_file takes the sections
 * HEADER, TABLES, BLOCKS and ENTITIES in that order, and blocks have to come before the entities
 * because an insert is linked to its block while it is read. The methods share one group source:
 * one that meets the start of the next item pushes its code back, so that its caller sees it
 * again. The groups of an entity are first gathered in an abstract_entity and then turned into an
 * object.
 */
#include "drawing_model/dxf_reader.h"

#include "drawing_model/block_entities.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/polyline_entities.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"
#include "geometry/vector_ops.h"
#include "platform/ui.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// The most attributes one INSERT may bring; more fail the insert.
constexpr int max_read_attribs = 256;

// The extrusion direction normalised, unless it has unit length already: a direction
// written with 15 digits and read back then stays exactly as it was written.
Point3D unit_axis(Point3D axis)
{
    const double length2 = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    return std::fabs(length2 - 1.0) <= 1e-12 ? axis : normalize_vector(axis);
}

// Thrown by count_entity through the section loops (which catch only the model's errors) to
// read_file.
struct ReadStopped {};

// Ties an entity name in the file to the way it is built. The negative values mark entities that
// can bring further records up to SEQEND and so need a reading method of their own.
struct NamedKind {
    const char *name;
    int kind; // -1 INSERT, -2 POLYLINE, else a simple kind
};
} // namespace

DXF_Reader::DXF_Reader(const QString &aName)
{
    file_.emplace(aName);
    if (file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        device_ = &*file_;
}

// The device is borrowed and not opened here, so it has to be open for reading already and must
// outlive the reading.
DXF_Reader::DXF_Reader(QIODevice *device) : device_(device) {}

DXF_Reader::~DXF_Reader() = default;

// False means that there was no open device to read from. A binary file, a reading ended by an
// error and a stopped one return true; stopped() sets the last apart, and after an error the
// layers read so far are kept.
bool DXF_Reader::read_file()
{
    if (!device_)
        return false;
    if (is_binary_dxf(device_->peek(32))) {
        platform::ui().warning(QStringLiteral("Binary DXF files are not read: save the drawing as a text (ASCII) DXF file."));
        return true;
    }
    source_.emplace(device_);
    DxfGroupSource &src = *source_;
    try {
        // A section may be missing. When it is not found, or ends before its ENDSEC, the source
        // goes back to the mark, so that the next search starts from the same place: in a file
        // that begins with TABLES the header search stops there, and the tables search finds it
        // again.
        src.mark_position();
        if (!(find_section("HEADER") && read_header()))
            src.restore_position();
        src.mark_position();
        if (!(find_section("TABLES") && read_tables()))
            src.restore_position();
        src.mark_position();
        if (!(find_section("BLOCKS") && read_blocks()))
            src.restore_position();
        src.mark_position();
        if (find_section("ENTITIES"))
            read_entities();
    } catch (const DrawingError &e) {
        // A reader error, "User aborted", or a general error of the model met outside the
        // entities: the reading ends, what was read stays.
        platform::ui().warning(e.message());
    } catch (const ReadStopped &) {
        stopped_ = true;
        DXF_Layers.clear();
        return true;
    }
    // An extent at the origin is taken as not given by the header; one such extent is enough to go
    // over the layers for both.
    if (points_equal_3d(min_extents, origin_point) || points_equal_3d(max_extents, origin_point))
        for (const auto &layer : DXF_Layers)
            layer->max_min_extents(max_extents, min_extents);
    return true;
}

// Calls stop_asked_ once per stop_poll_entities counted records. The vertices of a polyline and
// the attributes of an insert are not counted, so a stop takes effect only after such an entity
// has been read whole.
void DXF_Reader::count_entity()
{
    if (!stop_asked_ || --entities_to_poll_ > 0)
        return;
    entities_to_poll_ = stop_poll_entities;
    if (stop_asked_())
        throw ReadStopped{};
}

// Tells two reasons for a missing code apart: at the end of the source the caller gets false and
// gives up its section, while an unreadable code elsewhere raises an error with its line number.
// The loops rely on this test to end when the source does.
bool DXF_Reader::usable_code(int code)
{
    if (code != DxfGroupSource::no_code)
        return true;
    if (source_->at_end())
        return false;
    throw DXF_read_exception(QStringLiteral("Invalid Integer conversion"), source_->line_number());
}

bool DXF_Reader::find_section(const char *name)
{
    DxfGroupSource &src = *source_;
    for (;;) {
        int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code != 0 || !src.value_is("SECTION"))
            continue;
        code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code != 2)
            continue;
        if (src.value_is(name))
            return true;
        // Another of the sections read here stops the search, so that sections are taken in
        // their order; sections of later versions (CLASSES, OBJECTS, ...) are read over.
        for (const char *known : {"HEADER", "TABLES", "BLOCKS", "ENTITIES"})
            if (src.value_is(known))
                return false;
    }
}

bool DXF_Reader::read_header()
{
    DxfGroupSource &src = *source_;
    for (;;) {
        const int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code == 0 && src.value_is("ENDSEC"))
            return true;
        if (code != 9)
            continue;
        if (src.value_is("$EXTMAX")) {
            if (!read_point(max_extents))
                return false;
        } else if (src.value_is("$EXTMIN")) {
            if (!read_point(min_extents))
                return false;
        }
    }
}

bool DXF_Reader::read_point(Point3D &p)
{
    DxfGroupSource &src = *source_;
    for (;;) {
        const int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code == 0 || code == 9) {
            // The variable has no point: the next one (or the end) is read as usual.
            src.push_back(code);
            return true;
        }
        if (code == 10)
            break;
    }
    // The group after the x is taken as the y without a look at its code, and p.z is left as it
    // was. Groups 10 with 120.5 and 20 with 80 give x 120.5 and y 80; a group 30 after them is
    // passed over by read_header.
    p.x = src.value_double();
    if (!usable_code(src.read_code()))
        return false;
    p.y = src.value_double();
    return true;
}

bool DXF_Reader::read_tables()
{
    DxfGroupSource &src = *source_;
    for (;;) {
        int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code != 0)
            continue;
        if (src.value_is("ENDSEC"))
            return true;
        if (!src.value_is("TABLE"))
            continue;
        code = src.read_code();
        if (!usable_code(code))
            return false;
        // Other tables need no skipping of their own: their groups match nothing here, and the
        // loop runs on to the next TABLE or ENDSEC.
        if (code == 2 && src.value_is("LAYER")) {
            if (!read_layer_information())
                return false;
        } else if (code == 2 && src.value_is("VPORT")) {
            if (!read_vport_information())
                return false;
        }
    }
}

bool DXF_Reader::read_layer_information()
{
    DxfGroupSource &src = *source_;
    DXF_Layer *current = nullptr;
    bool named = true; // the table's own groups come before the first entry
    for (;;) {
        const int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (table_ends(code))
            return true;
        if (code == 0 && src.value_is("LAYER")) {
            // The name may come after a handle and subclass markers (R2000 and later).
            current = nullptr;
            named = false;
            continue;
        }
        // The first group 2 after the start of an entry names the layer. Colour, line type and
        // thickness are stored once that layer exists; those met before the name are dropped.
        if (code == 2 && !named) {
            DXF_Layers.push_back(std::make_unique<DXF_Layer>(src.value_string()));
            current = DXF_Layers.back().get();
            named = true;
            last_layer_index_ = -1;
            continue;
        }
        if (!current)
            continue;
        if (code == 62)
            current->layer_colinx = src.value_int();
        else if (code == 6)
            current->line_type = src.value_string();
        else if (code == 39)
            current->line_thickness = src.value_int();
    }
}

bool DXF_Reader::read_vport_information()
{
    // Nothing of the viewports is kept: the table is read over to its end.
    DxfGroupSource &src = *source_;
    for (;;) {
        const int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (table_ends(code))
            return true;
    }
}

bool DXF_Reader::table_ends(int code)
{
    DxfGroupSource &src = *source_;
    if (code != 0)
        return false;
    if (src.value_is("ENDTAB"))
        return true;
    if (!src.value_is("ENDSEC"))
        return false;
    src.push_back(code); // a table without its end: the section ends as usual
    return true;
}

bool DXF_Reader::read_blocks()
{
    DxfGroupSource &src = *source_;
    for (;;) {
        const int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code != 0)
            continue;
        if (src.value_is("ENDSEC"))
            return true;
        if (src.value_is("BLOCK") && !read_block())
            return false;
    }
}

// Reads the block's header, with the name from group 2 and the base point from group 10, then its
// entities up to ENDBLK. An error raised in here is not caught by the block loops and so ends the
// whole reading, unlike one raised for an entity of the ENTITIES section.
bool DXF_Reader::read_block()
{
    DxfGroupSource &src = *source_;
    abstract_entity header;
    int header_layer = -1;
    const bool header_read = read_entity(header, header_layer);
    DXF_Layer *layer0 = DXF_Layers[std::size_t(resolve_layer(QStringLiteral("0")))].get();
    if (!header_read)
        return false;
    auto owned = std::make_unique<Block_>(header.namestr, header.p1);
    Block_ *block = owned.get();
    // The block is filed in layer "0", whatever layer it names, before its entities are read. An
    // insert inside it is therefore linked against the blocks read up to now, not against later
    // ones. `block` is still used after ownership has passed to the layer.
    layer0->add_entity_to_layer(std::move(owned));
    for (;;) {
        const int code = src.read_code();
        if (!usable_code(code))
            return false;
        if (code != 0)
            continue;
        if (src.value_is("ENDSEC")) {
            src.push_back(code); // a block without ENDBLK ends with its section
            return true;
        }
        count_entity();
        int layer_index = -1;
        std::unique_ptr<DXF_Entity> entity;
        if (read_entity_by_name("ENDBLK", layer_index, entity))
            return true;
        // The layer index goes unused: these entities belong to the block, though reading them may
        // have created their layers.
        if (entity)
            block->entities.push_back(std::move(entity));
    }
}

// Each entity is tried by itself. After an error the loop skips codes other than 0 and so picks up
// again at the next record. A reading error asks the user whether to go on; another error of the
// model is shown and costs just that entity.
void DXF_Reader::read_entities()
{
    DxfGroupSource &src = *source_;
    for (;;) {
        try {
            const int code = src.read_code();
            if (!usable_code(code)) {
                throw DXF_read_exception(QStringLiteral("Unexpected end of file in the ENTITIES section"),
                                         src.line_number());
            }
            if (code != 0)
                continue;
            count_entity();
            int layer_index = -1;
            std::unique_ptr<DXF_Entity> entity;
            if (read_entity_by_name("ENDSEC", layer_index, entity))
                return;
            if (entity && layer_index >= 0)
                DXF_Layers[std::size_t(layer_index)]->add_entity_to_layer(std::move(entity));
        } catch (const DXF_read_exception &e) {
            // At the end of the source there is nothing to go on with, so the error goes up to
            // read_file without a question; continuing would raise it again and again.
            if (src.at_end())
                throw;
            if (platform::ui().ask(e.message(), platform::Buttons::OkCancel) != platform::Answer::Ok)
                throw DXF_read_exception(QStringLiteral("User aborted"), -1);
        } catch (const DrawingError &e) {
            platform::ui().notice(e.message());
        }
    }
}

int DXF_Reader::layer_num(const QString &name) const
{
    for (std::size_t i = 0; i < DXF_Layers.size(); ++i)
        if (DXF_Layers[i]->layer_name == name)
            return int(i);
    return -1;
}

// An entity may name a layer that the LAYER table lacks; it is then made with default properties.
// The index returned stays valid during the reading, since layers are only added at the end.
int DXF_Reader::resolve_layer(const QString &name)
{
    int index = layer_num(name);
    if (index < 0) {
        DXF_Layers.push_back(std::make_unique<DXF_Layer>(name));
        index = int(DXF_Layers.size()) - 1;
    }
    return index;
}

Entity_List *DXF_Reader::block_list() const
{
    for (const auto &layer : DXF_Layers)
        for (int i = 0; i < layer->num_lists(); ++i)
            if (layer->entity_names.at(i) == QLatin1String("Block_"))
                return layer->entity_lists[std::size_t(i)].get();
    return nullptr;
}

// Collects the groups of one record up to the next code 0, which is pushed back for the caller.
// False means that the codes ran out first. Apart from OCS_Z the record is not reset here, so a
// field without a group keeps what it held; of a repeated group the last one counts.
bool DXF_Reader::read_entity_data(abstract_entity &record)
{
    DxfGroupSource &src = *source_;
    record.OCS_Z = axis_z_unit;
    for (;;) {
        const int code = src.read_code();
        if (code < 0)
            return false;
        switch (code) {
        case 0:
            src.push_back(0);
            record.OCS_Z = unit_axis(record.OCS_Z);
            return true;
        case 1: record.tagstr = src.value_string(); break;
        case 2: record.namestr = src.value_string(); break;
        case 3: record.promptstr = src.value_string(); break;
        case 8: {
            const char *raw = src.line_data();
            const int n = src.line_length();
            // Entities on one layer repeat the same name, and comparing the raw bytes spares
            // decoding it each time. A new name drops the remembered index, which belongs to the
            // old one.
            if (last_layer_raw_.size() != n || std::memcmp(last_layer_raw_.constData(), raw, std::size_t(n)) != 0) {
                last_layer_raw_ = QByteArray(raw, n);
                last_layer_name_ = src.value_string();
                last_layer_index_ = -1;
            }
            record.layer = last_layer_name_;
            break;
        }
        case 10: record.p1.x = src.value_double(); break;
        case 20: record.p1.y = src.value_double(); break;
        case 30: record.p1.z = src.value_double(); break;
        case 11: record.p2.x = src.value_double(); break;
        case 21: record.p2.y = src.value_double(); break;
        case 31: record.p2.z = src.value_double(); break;
        case 12: record.p3.x = src.value_double(); break;
        case 22: record.p3.y = src.value_double(); break;
        case 32: record.p3.z = src.value_double(); break;
        case 13: record.p4.x = src.value_double(); break;
        case 23: record.p4.y = src.value_double(); break;
        case 33: record.p4.z = src.value_double(); break;
        case 38: record.elev = src.value_double(); break;
        case 39: record.thickness = src.value_double(); break;
        case 40: record.rad_hgt = src.value_double(); break;
        case 41: record.fv1 = src.value_double(); break;
        case 42: record.fv2 = src.value_double(); break;
        case 43: record.fv3 = src.value_double(); break;
        case 50: record.angle1 = src.value_double(); break;
        case 51: record.angle2 = src.value_double(); break;
        case 62: record.colour = src.value_int(); break;
        case 66: record.attflag = src.value_int(); break;
        case 70: record.flag_70 = src.value_int(); break;
        case 71: record.flag_71 = src.value_int(); break;
        case 72: record.flag_72 = src.value_int(); break;
        case 73: record.flag_73 = src.value_int(); break;
        case 74: record.flag_74 = src.value_int(); break;
        case 210: record.OCS_Z.x = src.value_double(); break;
        case 220: record.OCS_Z.y = src.value_double(); break;
        case 230: record.OCS_Z.z = src.value_double(); break;
        default: break;
        }
    }
}

bool DXF_Reader::read_entity(abstract_entity &record, int &layer_index)
{
    record.clear();
    if (!read_entity_data(record))
        return false;
    // The remembered index holds only for the name read last. A record without group 8 may carry
    // another name; storing its index would put later entities of the remembered layer into the
    // wrong one.
    const bool named_as_last = record.layer == last_layer_name_;
    if (named_as_last && last_layer_index_ >= 0) {
        layer_index = last_layer_index_;
    } else {
        layer_index = resolve_layer(record.layer);
        if (named_as_last)
            last_layer_index_ = layer_index;
    }
    // Colour 0 stands for the layer's colour: on a layer with colour 3 such an entity gets 3.
    if (record.colour == 0)
        record.colour = DXF_Layers[std::size_t(layer_index)]->layer_colinx;
    return true;
}

std::unique_ptr<DXF_Entity> DXF_Reader::build_simple_entity(EntityKind kind, const abstract_entity &r,
                                                            bool with_layer_pen, int layer_index)
{
    const Point3D axis = r.OCS_Z;
    std::unique_ptr<DXF_Entity> e;
    // A triangle comes with its last corner repeated: (0, 0), (4, 0), (4, 3), (4, 3) gives 3
    // corners, while a fourth point that differs gives 4.
    const auto corners = [&](Point3D (&pts)[4]) {
        pts[0] = r.p1;
        pts[1] = r.p2;
        pts[2] = r.p3;
        pts[3] = r.p4;
        return points_equal_3d(r.p3, r.p4) ? 3 : 4;
    };
    switch (kind) {
    case EntityKind::Point: e = std::make_unique<Point_>(axis, r.p1, r.colour); break;
    case EntityKind::Text:
        // The width factor is group 41, which the record holds as fv1: a text written and
        // read back keeps it.
        e = std::make_unique<Text_>(axis, r.p1, r.p2, r.tagstr, r.rad_hgt, r.fv1, r.colour, r.flag_72,
                                    round_to_int(r.angle1));
        break;
    case EntityKind::Line: e = std::make_unique<Line_>(r.p1, r.p2, r.colour); break;
    case EntityKind::Circle: e = std::make_unique<Circle_>(axis, r.p1, r.rad_hgt, r.colour); break;
    case EntityKind::Ellipse:
        // The start and end parameters are groups 41 and 42, as Ellipse_ writes them.
        e = std::make_unique<Ellipse_>(axis, r.p1, r.p2, r.rad_hgt, r.fv1, r.fv2, r.colour);
        break;
    case EntityKind::Arc: e = std::make_unique<Arc_>(axis, r.p1, r.rad_hgt, r.angle1, r.angle2, r.colour); break;
    case EntityKind::Face3D: {
        Point3D pts[4];
        const int n = corners(pts);
        e = std::make_unique<Face3D_>(n, pts, r.colour, true);
        break;
    }
    case EntityKind::Solid: {
        Point3D pts[4];
        const int n = corners(pts);
        e = std::make_unique<Solid_>(axis, n, pts, r.colour, r.thickness);
        break;
    }
    case EntityKind::Attdef:
        e = std::make_unique<Attdef_>(axis, r.p1, r.p2, r.namestr, r.tagstr, r.promptstr, r.flag_70, r.flag_72,
                                      r.rad_hgt, r.colour);
        break;
    case EntityKind::Attrib:
        e = std::make_unique<Attrib_>(axis, r.p1, r.p2, r.namestr, r.tagstr, r.flag_70, r.flag_72, r.rad_hgt,
                                      r.colour);
        break;
    }
    if (with_layer_pen) {
        const DXF_Layer &layer = *DXF_Layers[std::size_t(layer_index)];
        e->line_type_my = layer.line_type;
        e->line_thickness_my = layer.line_thickness;
    }
    return e;
}

bool DXF_Reader::read_insert(std::unique_ptr<DXF_Entity> &entity, int &layer_index)
{
    DxfGroupSource &src = *source_;
    abstract_entity record;
    if (!read_entity(record, layer_index))
        return false;
    std::vector<std::unique_ptr<Attrib_>> atts;
    bool collected = true;
    if (record.attflag == 1) {
        int extra = 0;
        for (;;) {
            const int code = src.read_code();
            // read_entity leaves a code 0 waiting, so another code here means that the source has
            // ended or cannot be read.
            if (code != 0) {
                collected = false;
                break;
            }
            if (src.value_is("SEQEND"))
                break; // its own groups are read over by the caller
            if (!src.value_is("ATTRIB")) {
                src.push_back(code); // no SEQEND: the next entity stays for the caller
                break;
            }
            abstract_entity attrib;
            int attrib_layer = -1;
            if (!read_entity(attrib, attrib_layer)) {
                collected = false;
                break;
            }
            if (int(atts.size()) == max_read_attribs) {
                ++extra; // read over up to SEQEND, then the insert fails
                continue;
            }
            auto built = build_simple_entity(EntityKind::Attrib, attrib, false, attrib_layer);
            atts.emplace_back(static_cast<Attrib_ *>(built.release()));
        }
        if (extra > 0)
            collected = false;
    }
    if (!collected)
        return false;
    // A scale of 0 counts as not given, so factors of 2, 0 and 0 become (2, 1, 1).
    if (record.fv1 == 0)
        record.fv1 = 1;
    if (record.fv2 == 0)
        record.fv2 = 1;
    if (record.fv3 == 0)
        record.fv3 = 1;
    auto insert = std::make_unique<Insert_>(record.OCS_Z, record.p1, Point3D{record.fv1, record.fv2, record.fv3},
                                            record.angle1, record.colour, std::move(atts), record.namestr);
    // Turned into a reading error so that read_entities asks the user whether to go on; as a plain
    // DrawingError it would just be shown.
    try {
        insert->update_block_links(block_list());
    } catch (const DrawingError &) {
        throw DXF_read_exception(QStringLiteral("Cannot reference an undefined BLOCK\r\n\r\n"
                                                "(File may not have been saved with BLOCKs)\r\n"),
                                 src.line_number());
    }
    entity = std::move(insert);
    return true;
}

// Reads a POLYLINE and its VERTEX records as a line, a polygon mesh (flag 16) or a polyface mesh
// (flag 64). True with a null entity means that it was read but gives nothing to keep. Vertices
// left over after a failure are read over, because read_entity_by_name does not know VERTEX or
// SEQEND.
bool DXF_Reader::read_polyline(std::unique_ptr<DXF_Entity> &entity, int &layer_index)
{
    DxfGroupSource &src = *source_;
    abstract_entity record;
    if (!read_entity_data(record))
        return false;
    // read_entity is not used here, so a colour of 0 stays in the record; outside a block,
    // add_entity_to_layer puts in the layer's colour when the entity is filed.
    layer_index = resolve_layer(record.layer);
    const int flags = record.flag_70;
    const bool mesh = flags & 16;
    const bool polyface_mesh = !mesh && (flags & 64);
    // Collected here and copied into the entity once, at SEQEND.
    thread_local std::vector<Point3D> points;
    thread_local std::vector<polyface> faces;
    points.clear();
    faces.clear();
    bool too_many_faces = false;
    abstract_entity vertex;
    for (;;) {
        const int code = src.read_code();
        if (code != 0)
            return false; // the end of the file before SEQEND
        if (src.value_is("SEQEND"))
            break; // its own groups are read over by the caller
        if (!src.value_is("VERTEX")) {
            src.push_back(code); // no SEQEND: the next entity stays for the caller
            return false;
        }
        if (!mesh && !polyface_mesh)
            vertex.clear();
        if (!read_entity_data(vertex))
            return false;
        const int vflags = vertex.flag_70;
        // In a polyface mesh, flag 128 without 64 marks a face record, while 192 (64 + 128) marks
        // a vertex position.
        if (polyface_mesh && (vflags & 128) && !(vflags & 64)) {
            if (int(faces.size()) == max_polyface_faces) {
                too_many_faces = true;
                continue;
            }
            polyface f;
            const int corners[4] = {vertex.flag_71, vertex.flag_72, vertex.flag_73, vertex.flag_74};
            // The file counts vertices from 1 and marks a hidden edge with a minus sign, which is
            // dropped here: 3 and -3 both become 2, and 0, an unused corner, becomes -1. The wider
            // type keeps the absolute value of the smallest int from overflowing.
            for (int k = 0; k < 4; ++k)
                f.nf[std::size_t(k)] = int(std::llabs((long long)corners[k]) - 1);
            faces.push_back(f);
            continue;
        }
        // A mesh vertex must carry flag 64, and a polyface position both 64 and 128; a record
        // without them fails the whole polyline.
        if ((mesh && !(vflags & 64)) || (polyface_mesh && !((vflags & 64) && (vflags & 128))))
            return false;
        if (int(points.size()) == max_polyline_vertices)
            throw DXF_read_exception(
                QStringLiteral("Polyline contained more than %1 vertices").arg(max_polyline_vertices),
                src.line_number());
        points.push_back(vertex.p1);
    }
    if (too_many_faces)
        return false;
    const int n = int(points.size());
    if (mesh) {
        // The vertices must fill the grid exactly: 4 by 3 needs 12 points, and with another number
        // the mesh is left out without an error. The product is taken in long long because both
        // factors come from the file and could overflow an int.
        if ((long long)record.flag_71 * record.flag_72 == n && n > 0)
            entity = std::make_unique<Polygon_mesh_>(n, record.flag_71, record.flag_72, points.data(), flags,
                                                     record.colour);
    } else if (polyface_mesh) {
        entity = std::make_unique<Polyface_mesh_>(n, int(faces.size()), points.data(), faces.data(), record.colour);
    } else if (n > 0) {
        auto polyline = std::make_unique<Polyline_>(record.OCS_Z, n, points.data(), record.colour, flags & 1);
        if (polyline->numvertices > 0) // one open vertex closes on itself and leaves none
            entity = std::move(polyline);
    }
    return true;
}

// Expects the source just after a code 0, with the record's name as its value. True means that
// end_marker was met. False covers both an entity read and a name not in the table; the latter
// leaves `entity` as it was, and the caller's loop reads over its groups.
bool DXF_Reader::read_entity_by_name(const char *end_marker, int &layer_index, std::unique_ptr<DXF_Entity> &entity)
{
    static constexpr NamedKind kinds[] = {
        {"POINT", int(EntityKind::Point)}, {"INSERT", -1},
        {"TEXT", int(EntityKind::Text)},   {"LINE", int(EntityKind::Line)},
        {"POLYLINE", -2},                  {"3DFACE", int(EntityKind::Face3D)},
        {"SOLID", int(EntityKind::Solid)}, {"CIRCLE", int(EntityKind::Circle)},
        {"ELLIPSE", int(EntityKind::Ellipse)}, {"ARC", int(EntityKind::Arc)},
        {"ATTDEF", int(EntityKind::Attdef)},   {"ATTRIB", int(EntityKind::Attrib)},
    };
    DxfGroupSource &src = *source_;
    if (src.value_is(end_marker))
        return true;
    for (const NamedKind &k : kinds) {
        if (!src.value_is(k.name))
            continue;
        const QString name = QLatin1String(k.name);
        bool built = false;
        if (k.kind == -1) {
            built = read_insert(entity, layer_index);
        } else if (k.kind == -2) {
            built = read_polyline(entity, layer_index);
        } else {
            abstract_entity record;
            if (read_entity(record, layer_index)) {
                entity = build_simple_entity(EntityKind(k.kind), record, true, layer_index);
                built = true;
            }
        }
        // A known entity that could not be read has to raise an error, since returning without one
        // would make it look like a name not in the table.
        if (!built)
            throw DXF_read_exception(QStringLiteral("Error reading ") + name + QStringLiteral(" entity"),
                                     src.line_number());
        return false;
    }
    return false;
}
