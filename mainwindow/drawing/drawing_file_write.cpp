#include "mainwindow/drawing/draw_make.h"

#include "core/helpers/lang_texts.h"
#include "core/state/option_globals.h"
#include "drawing_model/dxf_object.h"
#include "drawing/writer/handle_pass.h"
#include "platform/ui.h"

bool write_drawing_file(const QString &path)
{
    // The writer and the handle pass each replace the file in one step: a failed write
    // keeps the previous drawing.
    const selection_lists drawing;
    QString reason;
    if (drawing.save_to_DXF_file(path, &reason) && (!opcja_acad || handler(path, &reason)))
        return true;
    platform::ui().error(read_lang_msg(QStringLiteral("msg_DrawingSaveError"),
                                       QString::fromUtf8("Nie można zapisać pliku rysunku:")) +
                         u'\n' + path + u'\n' + reason);
    return false;
}
