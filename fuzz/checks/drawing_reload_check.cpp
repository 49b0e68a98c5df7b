#include "fuzz/checks/fuzz_checks.h"

#include "core/state/folders.h"
#include "drawing_model/recording_canvas.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "tests/drawing_model/drawing_model_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QStringList held_dump()
{
    const auto &main = Form1Drawing.DXF_main;
    return main ? drawing_dump(main->layer_lists) : QStringList();
}

// Every list the preview shows and prints lies in the drawing held; each is painted, so
// that a sanitizer sees any entity or block that is gone.
FuzzViolation selection_held()
{
    const auto &main = Form1Drawing.DXF_main;
    std::vector<const Entity_List *> held;
    if (main)
        for (const auto &layer : main->layer_lists)
            for (const auto &list : layer->entity_lists)
                held.push_back(list.get());
    RecordingCanvas canvas;
    const ScaleMapping mapping(1.0, 0, 0);
    for (Entity_List *list : Form1Drawing.selection.entity_lists) {
        if (std::find(held.begin(), held.end(), list) == held.end())
            return QStringLiteral("the selection points to a list the drawing does not hold");
        list->draw_primitives(canvas, mapping, nullptr);
    }
    return std::nullopt;
}

} // namespace

// The preview's reading of the drawing file, as showing the preview page again and again
// does it: each reading holds the file's drawing alone, the same as the first, with the
// selection inside it. Keeping parts of the drawing read before (its blocks) or a
// selection that outlives its lists breaks this.
FuzzViolation check_drawing_reload(const QByteArray &input)
{
    FreshProgramState state;
    static const QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("no temporary folder for the drawing file");
    katalog_konfiguracji = folder.path() + QStringLiteral("/");
    QFile file(drawing_file_path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return QStringLiteral("the drawing file could not be written");
    file.close();
    QStringList first;
    for (int reading = 0; reading < 3; ++reading) {
        if (!wgraj_rysunek())
            return QStringLiteral("the drawing file was not read");
        if (FuzzViolation v = selection_held())
            return v;
        const QStringList dump = held_dump();
        if (reading == 0)
            first = dump;
        else if (dump != first)
            return lines_differ(QStringLiteral("read again, the drawing differs"), first, dump);
    }
    reset_form1_drawing_state();
    return std::nullopt;
}
