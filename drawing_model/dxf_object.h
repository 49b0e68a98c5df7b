#pragma once
#include "drawing_model/dxf_layer.h"

#include <functional>
#include <memory>
#include <vector>

// Writes the program's drawing of the current project view into the file aname; false,
// with the reason in *error, when the file could not be written. The drawing writer
// installs it (the model lies below the writer).
using DrawingFileWriter = std::function<bool(const QString &aname, QString *error)>;
void set_drawing_file_writer(DrawingFileWriter writer);
// Counts the writers installed: a caller that installed its own knows by the count it saw
// then whether its writer is still the one in force.
int drawing_file_writers_installed();

class PrintIndex;

// A line of the drawing's tree as the preview's list box shows it: the drawing's name,
// two spaces and a layer name, or four spaces and a list name, with the layer or list.
struct DrawingTreeLine {
    QString text;
    DXF_Layer *layer = nullptr;
    Entity_List *list = nullptr;
};

// A drawing held in memory: layers in the order of their creation, each with its entity
// lists, and the extents the file's header gave.
class DXF_Object {
public:
    QString DXF_name;
    std::vector<std::unique_ptr<DXF_Layer>> layer_lists;
    Point3D emax;
    Point3D emin;
    // Kept by print_index (drawing_model/druk.h) for printing this drawing.
    mutable std::shared_ptr<const PrintIndex> print_index;

    // An empty drawing; an empty name gives "Untitled".
    explicit DXF_Object(const QString &aname);
    // The drawing read from the file aname. A file the reader cannot read at all gives an
    // empty drawing named with the full path.
    static std::unique_ptr<DXF_Object> create_from_file(const QString &aname);
    // The same, read while `stop_asked` answers false (it is asked every few entities): a
    // reading stopped gives no drawing (null).
    static std::unique_ptr<DXF_Object> create_from_file(const QString &aname, std::function<bool()> stop_asked);

    // Writes the program's drawing (not this object's layers) into the file aname through
    // the installed drawing writer. False, with the reason in *error, when it could not be
    // written or no writer is installed.
    bool save_to_file(const QString &aname, QString *error = nullptr) const;

    int num_layers() const { return int(layer_lists.size()); }
    // A new layer at the end; an existing one of that exact name is returned when DUPs_OK,
    // else a DXF_exception is raised.
    DXF_Layer *new_layer(const QString &aname, bool DUPs_OK);
    // Raises a DXF_exception when a layer of that name is already here.
    void add_layer(std::unique_ptr<DXF_Layer> layer);
    // The first layer of that exact name, or null.
    DXF_Layer *layer(const QString &aname) const;
    // Raises a DXF_exception when there is no layer of that name.
    bool add_entity_to_layer(std::unique_ptr<DXF_Entity> entity, const QString &aname);
    DXF_Layer *create_or_find_layer(const QString &aname);
    // Moves every entity of DXF_ into this drawing, list by list in reverse order, and
    // links the moved inserts to this drawing's blocks. DXF_ keeps only empty lists.
    void merge_files(DXF_Object &DXF_);
    void remove_empty_layers_and_lists();
    // Appends the drawing's tree; clears nothing first.
    void copy_to_strings(std::vector<DrawingTreeLine> &ts) const;
    Point3D get_min_extent() const { return emin; }
    Point3D get_max_extent() const { return emax; }
    void max_min_extents(Point3D &max, Point3D &min) const;
};

// The entity lists the preview and the printout show (not owned).
class selection_lists {
public:
    std::vector<Entity_List *> entity_lists;

    // Writes the drawing file aname through an unnamed drawing (DXF_Object::save_to_file).
    bool save_to_DXF_file(const QString &aname, QString *error = nullptr) const;

    // The vertex nearest to p over every list; ent becomes its entity. With no vertex
    // nearer than 1e10 the result is `fallback` and ent stays as it was.
    Point3D find_closest_2D_point(Point3D p, DXF_Entity *&ent, Point3D fallback) const;
    // The nearest vertex of the first entity that holds p, and that entity; (0, 0, 0)
    // and ent unchanged when none does.
    Point3D is_inside_object(Point3D p, DXF_Entity *&ent) const;
};
