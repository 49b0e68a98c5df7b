#pragma once
// Helpers of the drawing model's tests and of the DXF reader's fuzz check: a plain
// coordinate mapping, a whole drawing written as DXF text from its model, a drawing read
// from bytes, and a dump of a model that two readings can be compared by.
#include "drawing_model/block_entities.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/dxf_reader.h"
#include "drawing_model/dxf_text.h"
#include "drawing_model/polyline_entities.h"
#include "geometry/vector_ops.h"

#include <QBuffer>
#include <QStringList>

#include <cmath>

// An entity's DXF pairs as the lines of the file, written on the layer.
inline QStringList written(const DXF_Entity &e, const QString &layer = QStringLiteral("K1"))
{
    DxfRecordingSink sink;
    e.write_to_DXF(sink, layer);
    return sink.lines();
}

inline QStringList lines(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Device x = origin_x + scale * x, device y = origin_y - scale * y, rounded.
class ScaleMapping : public coord_convert {
public:
    ScaleMapping(double scale, int origin_x, int origin_y) : scale_(scale), ox_(origin_x), oy_(origin_y) {}
    QPoint operator()(Point3D p, pMatrix ocs) const override
    {
        if (ocs)
            p = transform_point(*ocs, p);
        return QPoint(int(std::lround(ox_ + scale_ * p.x)), int(std::lround(oy_ - scale_ * p.y)));
    }

private:
    double scale_;
    int ox_;
    int oy_;
};

using Layers = std::vector<std::unique_ptr<DXF_Layer>>;

inline const Entity_List *drawing_blocks(const Layers &layers)
{
    for (const auto &layer : layers)
        for (const auto &list : layer->entity_lists)
            if (list->list_name == QLatin1String("Block_"))
                return list.get();
    return nullptr;
}

// The whole drawing as a DXF text: the extents, the LAYER table, the blocks of the list
// "Block_" and every other entity on its layer.
inline QByteArray write_drawing(const Layers &layers, Point3D emin = {}, Point3D emax = {})
{
    DxfTextSink out;
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("HEADER"));
    out.text(9, QStringLiteral("$EXTMIN"));
    out.point(10, emin);
    out.text(9, QStringLiteral("$EXTMAX"));
    out.point(10, emax);
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("TABLES"));
    out.text(0, QStringLiteral("TABLE"));
    out.text(2, QStringLiteral("LAYER"));
    for (const auto &layer : layers) {
        out.text(0, QStringLiteral("LAYER"));
        out.text(2, layer->layer_name);
        out.integer(62, layer->layer_colinx);
        out.text(6, layer->line_type);
        out.integer(39, layer->line_thickness);
    }
    out.text(0, QStringLiteral("ENDTAB"));
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("BLOCKS"));
    if (const Entity_List *blocks = drawing_blocks(layers))
        for (const auto &block : blocks->entities)
            block->write_to_DXF(out, blocks->parent_layer->layer_name);
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("ENTITIES"));
    for (const auto &layer : layers)
        for (const auto &list : layer->entity_lists)
            if (list->list_name != QLatin1String("Block_"))
                for (const auto &entity : list->entities)
                    entity->write_to_DXF(out, layer->layer_name);
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("EOF"));
    return out.bytes();
}

// The model as lines: each layer with its properties, each list, each entity's DXF pairs.
// The colour groups of what sits inside blocks and inserts are left out: those entities are
// written on the layer of their block or insert, so their "by layer" colour may resolve
// differently when read again.
inline QStringList drawing_dump(const Layers &layers)
{
    QStringList out;
    const auto entity_lines = [&](const DXF_Entity &entity, const QString &layer, bool nested) {
        DxfRecordingSink sink;
        entity.write_to_DXF(sink, layer);
        bool inner = nested;
        for (const auto &[code, value] : sink.pairs) {
            if (code == 0 && (value == QLatin1String("ATTRIB") || value == QLatin1String("SEQEND")))
                inner = true;
            if (!(inner && code == 62))
                out << QStringLiteral("%1 %2").arg(code).arg(value);
        }
    };
    for (const auto &layer : layers) {
        out << QStringLiteral("layer '%1' %2 '%3' %4")
                   .arg(layer->layer_name)
                   .arg(layer->layer_colinx)
                   .arg(layer->line_type)
                   .arg(layer->line_thickness);
        for (const auto &list : layer->entity_lists) {
            out << QStringLiteral("  list ") + list->list_name;
            for (const auto &entity : list->entities) {
                if (const auto *block = dynamic_cast<const Block_ *>(entity.get())) {
                    out << QStringLiteral("block '%1' %2").arg(block->name, point_to_text(block->basepoint));
                    for (const auto &inner : block->entities)
                        entity_lines(*inner, layer->layer_name, true);
                } else {
                    entity_lines(*entity, layer->layer_name, false);
                }
            }
        }
    }
    return out;
}

struct ReadDrawing {
    Layers layers;
    Point3D emin;
    Point3D emax;
};

// The drawing read from bytes, as from a file.
inline ReadDrawing read_drawing(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    DXF_Reader reader(&buffer);
    reader.read_file();
    return {reader.release_control_of_layers(), reader.get_min_extent(), reader.get_max_extent()};
}
