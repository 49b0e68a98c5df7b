// Every step the program puts off until after the event that asked for it (a timer, a
// queued call, a job after the event, a click on the current cell opening its editor once
// no double click can follow) is listed here with what it does. A step that writes the
// project runs on a busy machine after the user's next step (another profile shown, the
// focus gone), so it writes the profile and the node it was made on, or nothing: its row
// names the window test that makes it come late and holds that. A new deferred step
// without a row fails, as does a row whose step or test is gone. Qt's own late click of a
// button pressed by its underlined letter is no line of ours: the window test
// every_letter_of_a_button_clicks_it_within_its_key presses every letter of the main window.

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_sources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What puts a step off: Qt's timers and queued calls, the program's own after_event, and
// the edit triggers under which a view opens an editor later than the click.
const std::regex deferral(R"(QTimer::singleShot|Qt::QueuedConnection|\bafter_event\(|postEvent\(|animateClick|)"
                          R"(SelectedClicked|AllEditTriggers|startTimer\(|QBasicTimer|&QTimer::timeout)");

struct DeferredSteps {
    std::string file;
    int count; // the lines of the file that put a step off
    std::string what;
    // The window tests that make the steps come late (in tests/mainwindow/ui/); none for
    // steps that change no project.
    std::vector<std::string> tests;
};

const std::vector<DeferredSteps> &deferred_steps()
{
    static const std::vector<DeferredSteps> rows{
        {"platform/ui/modal_watch.cpp", 1, "looks again at a modal window the window system has not shown", {}},
        {"files/ui/option_grid.cpp", 1, "refreshes an options grid after a change of its texts", {}},
        {"files/widgets/ui/after_event.h", 1, "after_event itself: its users are listed", {}},
        {"files/widgets/ui/after_event.cpp", 2, "after_event itself: its users are listed", {}},
        {"mainwindow/startup/startup_probe.cpp", 3,
         "measures a start: an empty job, the heartbeat that times the loop's pauses, and the key a measured "
         "start presses at its first paint",
         {}},
        {"mainwindow/ui/startup_wiring.cpp", 5,
         "the autosave's clock (writes the autosave file, never the project) and the settling of the project "
         "opened, part by part between the events (the next part, or a wait for nodes still being read), "
         "which comes at once, whole, when input that needs the whole project comes before it ends",
         {}},
        {"mainwindow/ui/drawing_run_window.cpp", 3,
         "a drawing made apart (for printing, for the preview): its next part (the checks, or a look at the "
         "drawing's own thread when it reports) and the showing of its window; the parts write the project (the "
         "checks, and what the drawing leaves in it); a cell's edit still open is ended before a print, no key or "
         "click reaches the main window until the run ends and the jobs after an event wait for it, so nothing "
         "else writes it meanwhile (and what still does is not written over)",
         {"escape_or_anuluj_stops_the_drawing_and_a_second_ctrl_p_prints",
          "a_cell_typed_without_enter_stays_in_the_project_printed", "a_preview_remade_after_a_field_waits_for_the_print",
          "the_window_answers_while_a_large_preview_is_made_and_anuluj_stops_it"}},
        {"mainwindow/ui/main_status_bar.cpp", 1, "clears a hint of the status bar", {}},
        {"mainwindow/ui/drawing_preview.cpp", 3,
         "makes the preview of a project put in force anew once the command that put it in force has brought it "
         "to one state, gives the preview's page up for the data page after its drawing was stopped, and paints "
         "anew a picture whose drawing went under its painting in parts (looks: change no project)",
         {}},
        {"mainwindow/printing/ui/tustawienia_wydruku.cpp", 1,
         "draws the next part of the print settings' page pictures (changes no project)", {}},
        {"mainwindow/drawing/ui/zoom_panel.cpp", 2,
         "paints the next part of the preview's picture, and goes back to the preview's previous view", {}},
        {"objects/ui/tobjectprop.cpp", 1, "refreshes the object editor's view", {}},
        {"annotations/ui/tsumps.cpp", 1,
         "moves a dragged row of the modal sumps editor once the drag is over: the rows it names are its own",
         {}},
        {"costs/ui/tkosztorysprop.cpp", 1,
         "a click on the current parameter of the modal estimate parameters dialog edits it: the dialog's "
         "own table, nothing else changes while it is up",
         {}},
        {"mainwindow/ui/cell_editor.h", 2, "the clock of a click's editor (CellTableView)", {}},
        {"mainwindow/ui/cell_editor.cpp", 5,
         "the commit after Enter or Tab in a comment, the commit held while a menu or a question is up, and "
         "the editor a click on the current cell opens: each commits to the profile and node the editor opened "
         "on, and the click's editor opens only while nothing else has happened",
         {"a_cell_ended_by_enter_lands_on_its_own_node", "a_name_held_while_a_menu_is_up_lands_on_its_own_node",
          "a_click_on_the_current_cell_opens_no_editor_once_the_user_went_on"}},
        {"mainwindow/ui/node_grid.cpp", 1, "the node grid opens a click's editor (CellTableView)",
         {"a_click_on_the_current_cell_opens_no_editor_once_the_user_went_on"}},
        {"mainwindow/ui/side_panel_view.cpp", 1, "the side panel opens a click's editor (CellTableView)",
         {"a_click_on_the_current_cell_opens_no_editor_once_the_user_went_on"}},
        {"mainwindow/ui/profile_panel_widget_binding.cpp", 2,
         "Return in a panel field gives the keys to the grid, and a field left asks whether every profile takes "
         "its value or makes the preview anew: both only while the field's profile is shown",
         {"a_panel_field_left_asks_only_while_its_profile_shows", "aTypedAngleDrawsTheSchemeAtOnce"}},
    };
    return rows;
}

// The lines of the program's sources that put a step off, by file.
std::map<std::string, std::vector<std::string>> deferring_lines(const fs::path &root)
{
    std::map<std::string, std::vector<std::string>> found;
    for (const ProgramSource &source : program_sources(root)) {
        std::ifstream in(source.path);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            const auto code = text.find_first_not_of(" \t");
            if (code != std::string::npos && text.compare(code, 2, "//") == 0)
                continue; // a comment
            if (text.find_first_of("QSaAp") != std::string::npos && std::regex_search(text, deferral))
                found[source.file].push_back(std::to_string(line) + ": " + text);
        }
    }
    return found;
}

TEST(DeferredSteps, EveryStepPutOffIsListedWithWhatItDoes)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const auto found = deferring_lines(root);
    EXPECT_GT(found.size(), 10u); // the scan saw the source tree
    std::map<std::string, const DeferredSteps *> listed;
    for (const DeferredSteps &row : deferred_steps())
        listed[row.file] = &row;
    for (const auto &[file, lines] : found) {
        std::string shown;
        for (const std::string &line : lines)
            shown += "  " + file + ":" + line + "\n";
        const auto row = listed.find(file);
        if (row == listed.end()) {
            ADD_FAILURE() << "a step put off after its event, not listed in deferred_steps() with what it does "
                             "(and, when it writes the project, the window test that makes it come late):\n"
                          << shown;
            continue;
        }
        EXPECT_EQ(int(lines.size()), row->second->count)
            << file << " puts off other steps than its row lists (" << row->second->what << "):\n" << shown;
    }
    for (const DeferredSteps &row : deferred_steps())
        EXPECT_TRUE(found.count(row.file)) << row.file << " puts off no step any more: its row goes";
}

TEST(DeferredSteps, EveryStepThatWritesHasItsWindowTest)
{
    const fs::path tests = fs::path(TRASOMAT_SOURCE_DIR) / "tests/mainwindow/ui";
    std::string all;
    for (const auto &entry : fs::directory_iterator(tests))
        if (entry.path().extension() == ".cpp")
            all += source_text(entry.path());
    std::set<std::string> named;
    for (const DeferredSteps &row : deferred_steps())
        for (const std::string &test : row.tests) {
            named.insert(test);
            EXPECT_NE(all.find("void " + test + "()"), std::string::npos)
                << row.file << ": no window test " << test << " in tests/mainwindow/ui";
        }
    EXPECT_FALSE(named.empty());
}

} // namespace
