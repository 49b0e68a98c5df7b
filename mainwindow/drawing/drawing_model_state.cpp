/*
 * Holds the drawing read back from the drawing file and keeps the model, its list lines and the
 * selection in step. wgraj_rysunek releases the old model, reads the file, measures it and refills
 * the list, from which update_selection builds the selection. Lines and selection hold plain
 * pointers into the model, so they are emptied whenever it goes. MainDrawingHeld counts the runs
 * that need the drawing unchanged and puts off queued jobs until the last one ends.
 */
#include "mainwindow/drawing/drawing_model_state.h"

#include "core/helpers/file_helpers.h"
#include "core/state/folders.h"
#include "drawing_model/entity_list.h"

#include <QPointer>

#include <algorithm>
#include <utility>

Form1DrawingState Form1Drawing;

namespace {

std::uint64_t lines_made = 0;

} // namespace

std::uint64_t drawing_lines_made() { return lines_made; }

void release_drawing()
{
    ++lines_made;
    auto &s = Form1Drawing;
    // The pointers go before the model that owns their lists.
    s.selection.entity_lists.clear();
    s.Files_listbox.clear();
    s.DXF_main.reset();
}

void reset_form1_drawing_state()
{
    release_drawing();
    Form1Drawing.emax = Point3D{};
    Form1Drawing.emin = Point3D{};
    Form1Drawing.database_loaded = false;
}

bool drawing_has_extents()
{
    const auto &s = Form1Drawing;
    // Equal limits pass, so a single point or a level line has extents; the inverted limits
    // wgraj_rysunek starts from do not.
    return s.emin.x <= s.emax.x && s.emin.y <= s.emax.y;
}

QString drawing_file_path() { return katalog_konfiguracji + QStringLiteral("rysunek.dxf"); }

void update_selection()
{
    auto &s = Form1Drawing;
    s.selection.entity_lists.clear();
    for (auto it = s.Files_listbox.rbegin(); it != s.Files_listbox.rend(); ++it) {
        if (!it->selected)
            continue;
        Entity_List *list = it->line.list;
        // A line without a list of its own cannot be shown, so it loses its mark just as a
        // "Block_" line does.
        if (list && list->list_name != QLatin1String("Block_"))
            s.selection.entity_lists.push_back(list);
        else
            it->selected = false;
    }
}

void refresh_listbox(bool select_all)
{
    ++lines_made;
    auto &s = Form1Drawing;
    s.Files_listbox.clear();
    s.selection.entity_lists.clear(); // the lists may be gone with the drawing
    if (s.DXF_main) {
        if (s.DXF_main->num_layers() > 0) {
            std::vector<DrawingTreeLine> lines;
            s.DXF_main->copy_to_strings(lines);
            for (DrawingTreeLine &line : lines)
                s.Files_listbox.push_back({line, select_all});
        } else {
            s.DXF_main.reset();
        }
    }
    update_selection();
}

void read_dxf_file(const QString &name)
{
    // A merge changes the model under the lines as well, so it counts even before refresh_listbox
    // makes them anew.
    ++lines_made;
    auto &s = Form1Drawing;
    if (!s.DXF_main) {
        s.DXF_main = DXF_Object::create_from_file(name);
        s.emax = s.DXF_main->get_max_extent();
        s.emin = s.DXF_main->get_min_extent();
        return;
    }
    std::unique_ptr<DXF_Object> second = DXF_Object::create_from_file(name);
    const Point3D mx = second->get_max_extent();
    const Point3D mn = second->get_min_extent();
    s.emax = {std::max(s.emax.x, mx.x), std::max(s.emax.y, mx.y), std::max(s.emax.z, mx.z)};
    s.emin = {std::min(s.emin.x, mn.x), std::min(s.emin.y, mn.y), std::min(s.emin.z, mn.z)};
    s.DXF_main->merge_files(*second);
}

namespace {

int drawing_holds = 0;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> jobs_when_free;

} // namespace

MainDrawingHeld::MainDrawingHeld() { ++drawing_holds; }

MainDrawingHeld::~MainDrawingHeld()
{
    if (--drawing_holds > 0)
        return;
    // The queue is emptied before the first job runs; if that job takes a new hold, the remaining
    // ones line up again in their old order.
    for (auto &[context, job] : std::exchange(jobs_when_free, {}))
        if (context)
            when_main_drawing_free(context, std::move(job)); // a job may hold the drawing again
}

bool main_drawing_held() { return drawing_holds > 0; }

void when_main_drawing_free(QObject *context, std::function<void()> job)
{
    if (main_drawing_held())
        jobs_when_free.emplace_back(context, std::move(job));
    else
        job();
}

bool wgraj_rysunek()
{
    if (main_drawing_held())
        return false;
    auto &s = Form1Drawing;
    // The drawing read last goes whole, with the lines and the selection that point into
    // it: deleting its lists one by one left freed lists in the selection, and its blocks
    // stayed to be found before the new file's blocks of the same name.
    release_drawing();
    s.database_loaded = false;
    const QString path = drawing_file_path();
    // From here on a false return leaves no drawing at all, while the refusal for a hold above
    // leaves the old one in place.
    if (!plik_dostepny(path, false))
        return false;
    read_dxf_file(path);
    // The limits found by read_dxf_file are dropped for inverted ones, from which max_min_extents
    // measures anew.
    s.emax = {-1e10, -1e10, -1e10};
    s.emin = {1e15, 1e15, 1e15};
    s.database_loaded = true;
    s.DXF_main->max_min_extents(s.emax, s.emin);
    // Comes after the measuring because it releases a model without layers: DXF_main can be empty
    // although the function returns true.
    refresh_listbox(true);
    return true;
}
