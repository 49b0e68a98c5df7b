/*
 * Runs one drawing from its inputs to a finished DXF file. The sections are written in order into
 * an in-memory sink, and finish then patches the collected bytes and hands them to the disk in a
 * single write. Two things are known only after the entities have been written, the pipe bend
 * blocks and the true extents, so both go in at byte offsets remembered earlier. Setting
 * finished_, by finishing or by giving up, keeps the destructor from writing.
 */
#include "drawing/writer/dxf_writer.h"

#include "core/state/form1_state.h"
#include "drawing_model/dxf_entity.h"
#include "drawing_model/dxf_object.h"
#include "drawing/writer/writer_state.h"
#include "platform/cp1250.h"
#include "platform/progress.h"
#include "platform/text_file.h"

#include <utility>

void DrawingFileSink::entity(const DXF_Entity &e)
{
    // Obstacles are fed before the measuring test, so an entity counts as one even while the box
    // is not being kept.
    if (obstacles)
        obstacles->add(e);
    if (!measuring)
        return;
    // The box starts inside out, so the first entity replaces both corners: with x from 2 to 5,
    // emin.x falls from 1e300 to 2 and emax.x rises from -1e300 to 5.
    if (!measured) {
        emax = Point3D{-1e300, -1e300, -1e300};
        emin = Point3D{1e300, 1e300, 1e300};
        measured = true;
    }
    e.max_min_extents(emax, emin);
}

// in refers to the run's own copy of the inputs, so the caller's object may be a temporary; run
// must stay declared before in.
DXF_Writer::DXF_Writer(const QString &aname, const DrawingInputs &inputs) : run(inputs), in(run.in), file_name_(aname)
{
    run.cel_rysunku = in.request.cel_rysunku;
    run.odstep_profili = in.request.odstep_profili;
    run.szer_kolumny_tytulow = in.request.szer_kolumny_tytulow;
}

DXF_Writer::~DXF_Writer()
{
    if (!finished_)
        finish();
}

void DXF_Writer::write_file()
{
    platform::ProgressRun progress(100);
    // The shares add up to the 100 of the progress run; the end marker has none.
    for (const auto &[section, share] : {std::pair{Section::header, 10}, std::pair{Section::tables, 20},
                                         std::pair{Section::blocks, 20}, std::pair{Section::entities, 50},
                                         std::pair{Section::end, 0}}) {
        write_section(section);
        if (share > 0)
            progress.step(share);
    }
}

void DXF_Writer::write_section(Section section)
{
    switch (section) {
    case Section::header:
        run.lista_tekstow.clear();
        write_header();
        break;
    case Section::tables:
        write_tables();
        break;
    case Section::blocks:
        write_blocks();
        break;
    case Section::entities:
        IO_Chan.measuring = true;
        // The views are tested independently, so several buttons down put several views into the
        // same file.
        if (in.view.tb_PreviewProfile.Down)
            write_entities();
        if (in.view.tb_PreviewCrossSection.Down || in.view.tb_PreviewSump.Down)
            write_entities_przekroj();
        if (in.view.tb_PreviewScheme.Down)
            write_entities_schemat();
        IO_Chan.measuring = false;
        break;
    case Section::end:
        IO_Chan.text(0, QStringLiteral("EOF"));
        break;
    }
}

bool DXF_Writer::finish(QString *error)
{
    finished_ = true;
    QByteArray bytes = IO_Chan.take_bytes();
    // This insertion comes before the extents are replaced: it lies behind them in the file, so
    // their offsets stay valid, whereas new extents of another length would shift blocks_at_.
    if (!run.lista_blokow_dxf.isEmpty() && blocks_at_ >= 0) {
        const QString blocks = run.lista_blokow_dxf.join(QStringLiteral("\r\n")).trimmed();
        if (!blocks.isEmpty())
            bytes.insert(blocks_at_, platform::encode_cp1250(blocks) + "\r\n");
    }
    // The header tells a viewer where the drawing lies: the box of what was written.
    if (IO_Chan.measured && extents_at_ >= 0 && extents_end_ > extents_at_ && extents_end_ <= blocks_at_) {
        min_extents = Point3D{IO_Chan.emin.x, IO_Chan.emin.y, 0.0};
        max_extents = Point3D{IO_Chan.emax.x, IO_Chan.emax.y, 0.0};
        DxfTextSink extents;
        write_extents(extents);
        bytes.replace(extents_at_, extents_end_ - extents_at_, extents.bytes());
    }
    return platform::write_file_bytes(file_name_, bytes, error);
}


void install_drawing_writer(std::function<DrawingInputs()> inputs,
                            std::function<void(const DrawingResult &)> keep_result)
{
    set_drawing_file_writer([inputs = std::move(inputs), keep_result = std::move(keep_result)](const QString &aname,
                                                                                              QString *error) {
        DXF_Writer writer(aname, inputs());
        writer.write_file();
        const bool written = writer.finish(error);
        // The result is handed over even when the file could not be written.
        keep_result(writer.run.result);
        return written;
    });
}
