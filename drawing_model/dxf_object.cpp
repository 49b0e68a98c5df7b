/*
 * Keeps a drawing as named layers of entity lists and does the work that concerns it as a whole,
 * from reading and merging to pruning and picking points. Reading is left to DXF_Reader, whose
 * layers the drawing takes over once the reading is done. Saving goes through one writer function
 * for the whole program, which has to be installed first. That writer gets only the file name, so
 * the layers held here play no part in saving.
 */
#include "drawing_model/dxf_object.h"

#include "drawing_model/block_entities.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_reader.h"
#include "platform/ui.h"

#include <QFileInfo>

namespace {
DrawingFileWriter &drawing_file_writer()
{
    static DrawingFileWriter writer;
    return writer;
}

// Goes up with each installation, also of an empty writer. A caller that saw 3 after its own and
// now reads 4 knows that its writer was replaced.
int &writers_installed()
{
    static int count = 0;
    return count;
}
} // namespace

void set_drawing_file_writer(DrawingFileWriter writer)
{
    drawing_file_writer() = std::move(writer);
    ++writers_installed();
}

int drawing_file_writers_installed() { return writers_installed(); }

bool DXF_Object::save_to_file(const QString &aname, QString *error) const
{
    if (!drawing_file_writer()) {
        if (error)
            *error = QStringLiteral("No drawing writer");
        return false;
    }
    return drawing_file_writer()(aname, error);
}

bool selection_lists::save_to_DXF_file(const QString &aname, QString *error) const
{
    const DXF_Object drawing(QString{});
    return drawing.save_to_file(aname, error);
}

DXF_Object::DXF_Object(const QString &aname) : DXF_name(aname.isEmpty() ? QStringLiteral("Untitled") : aname) {}

std::unique_ptr<DXF_Object> DXF_Object::create_from_file(const QString &aname)
{
    return create_from_file(aname, nullptr);
}

std::unique_ptr<DXF_Object> DXF_Object::create_from_file(const QString &aname, std::function<bool()> stop_asked)
{
    auto object = std::make_unique<DXF_Object>(aname);
    DXF_Reader reader(aname);
    reader.stop_when(std::move(stop_asked));
    const bool read = reader.read_file();
    // A stopped read_file returns true as well, so this test has to come before `read` is used;
    // otherwise a stopped reading would pass for a drawing without layers.
    if (reader.stopped())
        return nullptr;
    if (read) {
        object->DXF_name = QFileInfo(aname).fileName();
        object->emax = reader.get_max_extent();
        object->emin = reader.get_min_extent();
        object->layer_lists = reader.release_control_of_layers();
    }
    return object;
}

DXF_Layer *DXF_Object::new_layer(const QString &aname, bool DUPs_OK)
{
    if (DXF_Layer *existing = layer(aname)) {
        if (DUPs_OK)
            return existing;
        throw DXF_exception(QStringLiteral("Attempted to create layer with existing name"));
    }
    layer_lists.push_back(std::make_unique<DXF_Layer>(aname));
    return layer_lists.back().get();
}

void DXF_Object::add_layer(std::unique_ptr<DXF_Layer> new_one)
{
    if (layer(new_one->layer_name))
        throw DXF_exception(QStringLiteral("Attempted to add layer with existing name"));
    layer_lists.push_back(std::move(new_one));
}

DXF_Layer *DXF_Object::layer(const QString &aname) const
{
    for (const auto &l : layer_lists)
        if (l->layer_name == aname)
            return l.get();
    return nullptr;
}

bool DXF_Object::add_entity_to_layer(std::unique_ptr<DXF_Entity> entity, const QString &aname)
{
    DXF_Layer *target = layer(aname);
    if (!target)
        throw DXF_exception(QStringLiteral("Attempted to add to unnamed layer"));
    return target->add_entity_to_layer(std::move(entity));
}

DXF_Layer *DXF_Object::create_or_find_layer(const QString &aname) { return new_layer(aname, true); }

void DXF_Object::merge_files(DXF_Object &DXF_)
{
    // Made before the loop, so that moved inserts have a list to link to even when this drawing
    // had no blocks yet.
    Entity_List *blocks = create_or_find_layer(QStringLiteral("0"))->create_or_find_list_type(QStringLiteral("Block_"));
    for (const auto &source_layer : DXF_.layer_lists) {
        DXF_Layer *target_layer = create_or_find_layer(source_layer->layer_name);
        for (const auto &source_list : source_layer->entity_lists) {
            Entity_List *target = target_layer->create_or_find_list_type(source_list->list_name);
            auto &from = source_list->entities;
            // Taking from the back turns the order round: a, b, c arrive as c, b, a. `moved` is
            // needed because the entity has changed owner by the time its type is tested.
            while (!from.empty()) {
                std::unique_ptr<DXF_Entity> entity = std::move(from.back());
                from.pop_back();
                DXF_Entity *moved = entity.get();
                target->add_entity_to_list(std::move(entity));
                if (auto *insert = dynamic_cast<Insert_ *>(moved))
                    insert->update_block_links(blocks);
            }
        }
    }
}

void DXF_Object::remove_empty_layers_and_lists()
{
    // Both loops run from the last index down, so an erase shifts only elements already visited:
    // with list 1 of 0, 1, 2 empty, the old 2 becomes 1 and the loop goes on at 0. Name and list
    // go at the same index to stay paired.
    for (int i = num_layers() - 1; i >= 0; --i) {
        DXF_Layer &l = *layer_lists[std::size_t(i)];
        for (int j = l.num_lists() - 1; j >= 0; --j) {
            if (l.entity_lists[std::size_t(j)]->num_entities() != 0)
                continue;
            l.entity_lists.erase(l.entity_lists.begin() + j);
            l.entity_names.removeAt(j);
            if (l.entity_names.size() != qsizetype(l.entity_lists.size()))
                platform::ui().notice(QStringLiteral("Internal error : Layer lists and names mismatch"));
        }
        if (l.num_lists() == 0)
            layer_lists.erase(layer_lists.begin() + i);
    }
}

void DXF_Object::copy_to_strings(std::vector<DrawingTreeLine> &ts) const
{
    ts.push_back({DXF_name, nullptr, nullptr});
    for (const auto &l : layer_lists) {
        ts.push_back({QStringLiteral("  ") + l->layer_name, l.get(), nullptr});
        for (const auto &list : l->entity_lists)
            ts.push_back({QStringLiteral("    ") + list->list_name, nullptr, list.get()});
    }
}

void DXF_Object::max_min_extents(Point3D &max, Point3D &min) const
{
    for (const auto &l : layer_lists)
        l->max_min_extents(max, min);
}

Point3D selection_lists::find_closest_2D_point(Point3D p, DXF_Entity *&ent, Point3D fallback) const
{
    double best = 1e10;
    Point3D result = fallback;
    for (Entity_List *list : entity_lists) {
        DXF_Entity *cl = nullptr;
        const double d = list->closest_vertex_square_distance_2D(p, cl);
        // A list without a candidate leaves cl null and is passed over, whatever distance it
        // returns. The comparison is strict, so of two equally near vertices the one in the
        // earlier list is kept.
        if (best > d && cl) {
            result = cl->closest_vertex(p);
            ent = cl;
            best = d;
        }
    }
    return result;
}

Point3D selection_lists::is_inside_object(Point3D p, DXF_Entity *&ent) const
{
    // The order of the lists decides, not the distance. The origin returned for no hit could also
    // be a real vertex, so a caller should set ent to null beforehand and test it afterwards.
    for (Entity_List *list : entity_lists)
        if (DXF_Entity *found = list->find_bounding_object(p)) {
            ent = found;
            return found->closest_vertex(p);
        }
    return origin_point;
}
