// Reading a generated 50 MB drawing file into the drawing model, beside two C++ DXF
// libraries reading the same file with callbacks that only count entities: dxflib
// (libdxflib-dev) and dime (libdime-dev), each measured when it is installed.
#include "drawing_model/block_entities.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/polyline_entities.h"
#include "drawing_model/text_entities.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef TRASOMAT_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif
#ifdef TRASOMAT_HAVE_DIME
#include <dime/Input.h>
#include <dime/Model.h>
#endif

namespace {

// Builds a synthetic DXF text in memory, writes it to a temporary file and times up to three
// readers on that same path. Each benchmark asks drawing_path() for the path before its timing
// loop, so generating the file stays out of the measurement. Inside the loop a reader parses the
// whole file and publishes an entity count; record_size then turns the file size into throughput.
// Each reader counts by its own mechanism, so the entity counts need not agree.
constexpr qint64 target_bytes = 50LL * 1000 * 1000;

// A surveyor's plan of about 50 MB: pipes as lines and polylines, manholes as inserts of
// a block with attributes, labels as texts, arcs and circles, on a dozen layers; written
// through the model's own entity writers, as the drawing writer does.
QByteArray generated_drawing()
{
    DxfTextSink out;
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("TABLES"));
    out.text(0, QStringLiteral("TABLE"));
    out.text(2, QStringLiteral("LAYER"));
    // Declares WARSTWA_0 to WARSTWA_11 with colours 1 to 12. The entity loop picks its layer with
    // i % 12, so both twelves must change together.
    for (int l = 0; l < 12; ++l) {
        out.text(0, QStringLiteral("LAYER"));
        out.text(2, QStringLiteral("WARSTWA_%1").arg(l));
        out.integer(70, 0);
        out.integer(62, 1 + l);
        out.text(6, QStringLiteral("CONTINUOUS"));
    }
    out.text(0, QStringLiteral("ENDTAB"));
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("BLOCKS"));
    // The inserts written later refer to this block by its name, so the two STUDNIA strings must
    // stay equal.
    Block_ manhole(QStringLiteral("STUDNIA"), {0, 0, 0});
    manhole.entities.push_back(std::make_unique<Circle_>(axis_z_unit, Point3D{0, 0, 0}, 0.6, 256));
    manhole.entities.push_back(std::make_unique<Line_>(Point3D{-0.6, 0, 0}, Point3D{0.6, 0, 0}, 256));
    manhole.write_to_DXF(out, QStringLiteral("0"));
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("SECTION"));
    out.text(2, QStringLiteral("ENTITIES"));
    // The size is tested only between passes, so the text ends slightly past the target and never
    // in the middle of an entity.
    for (int i = 0; out.bytes().size() < target_bytes; ++i) {
        const QString layer = QStringLiteral("WARSTWA_%1").arg(i % 12);
        // Positions form a grid 1000 columns wide, the row coming from integer division: i = 2345
        // gives column 345 and row 2, so x = 6500472.65 and y = 5500004.22.
        const double x = 6500000.0 + (i % 1000) * 1.37;
        const double y = 5500000.0 + (i / 1000) * 2.11;
        Line_(Point3D{x, y, 0}, Point3D{x + 12.345, y + 3.21, 0}, 256).write_to_DXF(out, layer);
        Line_(Point3D{x, y, 0}, Point3D{x - 2.5, y + 7.125, 0}, 256).write_to_DXF(out, layer);
        Text_(axis_z_unit, Point3D{x + 0.5, y + 0.5, 0}, Point3D{}, QStringLiteral("rz. %1").arg(101.25 + i % 50), 0.5,
              1, 256, 0, i % 2 ? 90 : 0)
            .write_to_DXF(out, layer);
        // Eight consecutive passes write 16 lines, 8 texts, 2 arcs, 2 circles, 1 polyline and 1
        // insert. The cases are not exclusive: i = 5 writes both a circle and an insert.
        if (i % 4 == 0)
            Arc_(axis_z_unit, Point3D{x, y, 0}, 2.5, 30, 300, 256).write_to_DXF(out, layer);
        if (i % 4 == 1)
            Circle_(axis_z_unit, Point3D{x, y, 0}, 0.75, 256).write_to_DXF(out, layer);
        if (i % 8 == 2) {
            const Point3D route[] = {{x, y, 0}, {x + 5, y, 0}, {x + 5, y + 5, 0}, {x + 9, y + 7, 0}, {x + 12, y, 0}};
            Polyline_(axis_z_unit, 5, route, 256, false).write_to_DXF(out, layer);
        }
        if (i % 8 == 5) {
            std::vector<std::unique_ptr<Attrib_>> atts;
            atts.push_back(std::make_unique<Attrib_>(axis_z_unit, Point3D{x + 1, y + 1, 0}, Point3D{},
                                                     QStringLiteral("NR"), QStringLiteral("S%1").arg(i), 0, 0, 0.5,
                                                     256));
            Insert_(axis_z_unit, Point3D{x, y, 0}, Point3D{1, 1, 1}, 0, 256, std::move(atts), QStringLiteral("STUDNIA"))
                .write_to_DXF(out, layer);
        }
    }
    out.text(0, QStringLiteral("ENDSEC"));
    out.text(0, QStringLiteral("EOF"));
    return out.bytes();
}

// The generated file, written once per run into the temporary folder.
const QString &drawing_path()
{
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("trasomat_bench_drawing.dxf"));
        QFile file(p);
        if (file.open(QIODevice::WriteOnly))
            file.write(generated_drawing());
        // The QFile is destroyed as the lambda returns, which flushes and closes it before a
        // reader opens the path.
        return p;
    }();
    return path;
}

void record_size(benchmark::State &state)
{
    const double bytes = double(QFileInfo(drawing_path()).size());
    // The library expects the total over all iterations, so this has to run after the timing loop:
    // three reads of 50 MB report 150 MB.
    state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
    state.counters["MB"] = bytes / 1e6;
}

// Our reader, building the whole model: layers, lists, blocks, linked inserts.
void BM_DxfRead_Trasomat(benchmark::State &state)
{
    const QString path = drawing_path();
    for (auto _ : state) {
        const auto drawing = DXF_Object::create_from_file(path);
        int entities = 0;
        for (const auto &layer : drawing->layer_lists)
            for (const auto &list : layer->entity_lists)
                entities += list->num_entities();
        // Assigned, not added, so the counter shows the entities of one read however many
        // iterations run.
        state.counters["entities"] = entities;
        benchmark::DoNotOptimize(drawing.get());
    }
    record_size(state);
}
BENCHMARK(BM_DxfRead_Trasomat)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef TRASOMAT_HAVE_DXFLIB
// The adapter gives every callback an empty body, so kinds not overridden here go uncounted. A
// polyline counts once, since its vertices arrive through a separate callback.
class Counter : public DL_CreationAdapter {
public:
    long long n = 0;
    void addPoint(const DL_PointData &) override { ++n; }
    void addLine(const DL_LineData &) override { ++n; }
    void addArc(const DL_ArcData &) override { ++n; }
    void addCircle(const DL_CircleData &) override { ++n; }
    void addEllipse(const DL_EllipseData &) override { ++n; }
    void addPolyline(const DL_PolylineData &) override { ++n; }
    void addInsert(const DL_InsertData &) override { ++n; }
    void addText(const DL_TextData &) override { ++n; }
    void addAttribute(const DL_AttributeData &) override { ++n; }
    void add3dFace(const DL_3dFaceData &) override { ++n; }
    void addSolid(const DL_SolidData &) override { ++n; }
};

void BM_DxfRead_Dxflib(benchmark::State &state)
{
    const std::string path = drawing_path().toStdString();
    for (auto _ : state) {
        // Made anew in each iteration, so the count starts from zero for every read.
        Counter counter;
        DL_Dxf dxf;
        if (!dxf.in(path, &counter)) {
            state.SkipWithError("dxflib cannot read the file");
            break;
        }
        state.counters["entities"] = double(counter.n);
    }
    record_size(state);
}
BENCHMARK(BM_DxfRead_Dxflib)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

#ifdef TRASOMAT_HAVE_DIME
// The data pointer is the caller's long long counter; returning true keeps the traversal going.
bool count_entity(const dimeState *, dimeEntity *, void *data)
{
    ++*static_cast<long long *>(data);
    return true;
}

void BM_DxfRead_Dime(benchmark::State &state)
{
    const std::string path = drawing_path().toStdString();
    for (auto _ : state) {
        dimeInput in;
        dimeModel model;
        // The model is read only if the file was opened. Input and model are local to the
        // iteration, so their destruction is timed too.
        if (!in.setFile(path.c_str()) || !model.read(&in)) {
            state.SkipWithError("dime cannot read the file");
            break;
        }
        long long n = 0;
        // The three flags leave out block definitions, keep inserts unexpanded and skip polyline
        // vertices, so an insert or a polyline counts as one entity.
        model.traverseEntities(count_entity, &n, false, false, false);
        state.counters["entities"] = double(n);
    }
    record_size(state);
}
BENCHMARK(BM_DxfRead_Dime)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

} // namespace
