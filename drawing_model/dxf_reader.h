#pragma once
#include "drawing_model/dxf_group_source.h"
#include "drawing_model/dxf_layer.h"

#include <QFile>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The group values of one entity collected before the model object is built.
struct abstract_entity {
    Point3D p1, p2, p3, p4;
    double rad_hgt = 0, angle1 = 0, angle2 = 0, fv1 = 0, fv2 = 0, fv3 = 0, thickness = 0;
    int colour = 0, flag_70 = 0, flag_71 = 0, flag_72 = 0, flag_73 = 0, flag_74 = 0, attflag = 0;
    QString namestr, tagstr, promptstr, layer;
    double elev = 0;
    Point3D OCS_Z; // the extrusion direction
    double szer = 0; // the text width factor: no group fills it

    void clear() { *this = abstract_entity(); }
};

// Reads a DXF text into layers of entities: the extents of the HEADER, the LAYER table,
// the blocks and the entities the drawing model holds; everything else is read over.
// Sections are expected in the order HEADER, TABLES, BLOCKS, ENTITIES; a missing one is
// skipped. A bad entity is reported through platform::ui() with OK (go on) and Cancel; a
// malformed file ends the reading with a warning, keeping what was read.
class DXF_Reader {
public:
    // The file is opened here; one that cannot be opened makes read_file return false.
    explicit DXF_Reader(const QString &aName);
    // Reads the caller's open device from its current position.
    explicit DXF_Reader(QIODevice *device);
    ~DXF_Reader();
    DXF_Reader(const DXF_Reader &) = delete;
    DXF_Reader &operator=(const DXF_Reader &) = delete;

    // Asked after every `stop_poll_entities` entities read (blocks and their entities
    // included): once it answers true, the reading ends and keeps nothing it read, and
    // stopped() says so.
    void stop_when(std::function<bool()> asked) { stop_asked_ = std::move(asked); }
    static constexpr int stop_poll_entities = 256;
    // Reads the whole file; false only when it could not be opened.
    bool read_file();
    bool stopped() const { return stopped_; }
    Point3D get_min_extent() const { return min_extents; }
    Point3D get_max_extent() const { return max_extents; }
    // The layers read, handed to the caller.
    std::vector<std::unique_ptr<DXF_Layer>> release_control_of_layers() { return std::move(DXF_Layers); }

private:
    enum class EntityKind { Point, Text, Line, Circle, Ellipse, Arc, Face3D, Solid, Attdef, Attrib };

    bool find_section(const char *name);
    bool read_header();
    bool read_point(Point3D &p);
    bool read_tables();
    bool read_layer_information();
    bool read_vport_information();
    // Code 0 with ENDTAB, or with the ENDSEC of a table left without ENDTAB (kept for the
    // section's loop).
    bool table_ends(int code);
    bool read_blocks();
    bool read_block();
    void read_entities();
    int layer_num(const QString &name) const;
    Entity_List *block_list() const;
    bool read_entity_data(abstract_entity &record);
    bool read_entity(abstract_entity &record, int &layer_index);
    std::unique_ptr<DXF_Entity> build_simple_entity(EntityKind kind, const abstract_entity &record,
                                                    bool with_layer_pen, int layer_index);
    bool read_insert(std::unique_ptr<DXF_Entity> &entity, int &layer_index);
    bool read_polyline(std::unique_ptr<DXF_Entity> &entity, int &layer_index);
    bool read_entity_by_name(const char *end_marker, int &layer_index, std::unique_ptr<DXF_Entity> &entity);
    // A code the section loops cannot go on from: the end of the file ends the section
    // (false), a code line that is no integer is reported.
    bool usable_code(int code);
    // The layer of the name in the current value line, created when missing.
    int resolve_layer(const QString &name);
    // Counts an entity; at every stop_poll_entities-th asks whether to stop, and throws
    // to read_file when it is to.
    void count_entity();

    std::optional<QFile> file_;
    QIODevice *device_ = nullptr;
    std::optional<DxfGroupSource> source_;
    Point3D min_extents;
    Point3D max_extents;
    std::vector<std::unique_ptr<DXF_Layer>> DXF_Layers;
    // The last layer name read and its index: entities come in runs on one layer.
    QByteArray last_layer_raw_;
    QString last_layer_name_;
    int last_layer_index_ = -1;
    std::function<bool()> stop_asked_;
    int entities_to_poll_ = stop_poll_entities;
    bool stopped_ = false;
};
