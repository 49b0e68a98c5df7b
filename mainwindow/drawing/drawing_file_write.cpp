/*
 * Writes the project's drawing to a DXF file, either through the drawing model's installed writer
 * or, when the program's own writer is in force, directly over the caller's look at the project.
 * Both ways run handler on the file afterwards if opcja_acad is set, and both end in
 * written_or_told, which shows a failure with its path and reason.
 */
#include "mainwindow/drawing/draw_make.h"

#include "core/helpers/lang_texts.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/handle_pass.h"
#include "drawing_model/dxf_object.h"
#include "platform/ui.h"

namespace {

bool written_or_told(bool written, const QString &path, const QString &reason)
{
    if (written)
        return true;
    platform::ui().error(read_lang_msg(QStringLiteral("msg_DrawingSaveError"),
                                       QString::fromUtf8("Nie można zapisać pliku rysunku:")) +
                         u'\n' + path + u'\n' + reason);
    return false;
}

} // namespace

bool write_drawing_file(const QString &path)
{
    // The writer and the handle pass each replace the file in one step: a failed write
    // keeps the previous drawing.
    const selection_lists drawing;
    QString reason;
    const bool written = drawing.save_to_DXF_file(path, &reason) && (!opcja_acad || handler(path, &reason));
    return written_or_told(written, path, reason);
}

bool write_drawing_file(const QString &path, ProjectLook &look)
{
    // Once some other writer has been installed, the file goes through the hook and look stays
    // unread.
    if (!program_drawing_writer_in_force())
        return write_drawing_file(path);
    QString reason;
    bool written = false;
    {
        DXF_Writer writer(path, program_drawing_inputs(Form1, look));
        writer.write_file();
        written = writer.finish(&reason);
        // Kept whether or not finish succeeded.
        keep_drawing_result(writer.run.result);
    }
    written = written && (!opcja_acad || handler(path, &reason));
    return written_or_told(written, path, reason);
}
