#pragma once
#include "drawing_model/dxf_object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;

// The main window's hold of the drawing read back from the drawing file: the model, its
// extents, whether it is the current file, the entity lists shown and printed, and the
// hidden list of the drawing's layers and lists whose selected lines make that selection.
struct Form1DrawingState {
    struct ListLine {
        DrawingTreeLine line;
        bool selected = false;
    };

    std::unique_ptr<DXF_Object> DXF_main; // absent until the first read
    Point3D emax;
    Point3D emin;
    bool database_loaded = false; // the model holds the drawing file written last
    selection_lists selection;
    std::vector<ListLine> Files_listbox;
};

extern Form1DrawingState Form1Drawing;

// Releases the drawing together with the list lines and the selection that point into it.
void release_drawing();
// Counts the changes of what the list lines point into: the drawing released, the lines
// made anew (refresh_listbox). A painting of the drawing in parts goes on only while it
// stays.
std::uint64_t drawing_lines_made();
// Releases the drawing and empties the lists (start-up, tests).
void reset_form1_drawing_state();

// Refills the list from the drawing's tree; a drawing without layers is released. With
// select_all every line is selected. Then update_selection.
void refresh_listbox(bool select_all);
// The selection becomes the selected lines' entity lists that are not named "Block_", in
// reverse order of the list; every other selected line is deselected.
void update_selection();

// Reads one DXF file into the drawing, or merges it into the drawing already held (the
// extents widened by the file's).
void read_dxf_file(const QString &name);

// Reads the drawing file back: the drawing read before is released (release_drawing), the
// file is read into a new one and its extents taken, and every list is selected. False,
// and nothing read, when another application holds the file or a run holds the drawing
// (MainDrawingHeld).
bool wgraj_rysunek();

// While one lives, the main window's drawing and the drawing file belong to a longer run (a
// drawing made for printing, its pages laid out and printed): nothing else writes the file
// or replaces the drawing. draw_make then does nothing, wgraj_rysunek reads nothing
// (false), and a view asked for meanwhile waits for the run (when_main_drawing_free).
class MainDrawingHeld {
public:
    MainDrawingHeld();
    ~MainDrawingHeld();
    MainDrawingHeld(const MainDrawingHeld &) = delete;
    MainDrawingHeld &operator=(const MainDrawingHeld &) = delete;
};
bool main_drawing_held();
// Runs `job` now, or, while the drawing is held, once the last hold goes, in the order
// asked; never when `context` goes first.
void when_main_drawing_free(QObject *context, std::function<void()> job);

// Whether the drawing read back holds anything: a drawing without entities (a new project's)
// has no extents.
bool drawing_has_extents();

// katalog_konfiguracji + "rysunek.dxf".
QString drawing_file_path();
