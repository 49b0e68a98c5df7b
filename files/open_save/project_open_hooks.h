#pragma once
#include <QString>

#include <functional>

// What opening, saving, a new project and the save question ask of the windows: the main
// window, its profile tabs, panels and grid, the info table, the preview and the cost
// estimate. The main window installs the handlers at start-up; a handler left empty does
// nothing (or, where said, the logic does the least itself), so all of it runs headless.
struct ProjectWindowHooks {
    // `plik_projektu` or the program title changed: the caption shows
    // main_window_caption(nazwa_programu, plik_projektu).
    std::function<void()> caption_changed;
    // Form1 changed (the Save action, the recent-file menus): the window shows it again.
    std::function<void()> controls_changed;
    // A project was put in force: the profile tabs are rebuilt, tab 0 selected, the panels
    // filled from its profile, which is recomputed and shown in the grid (`tabs_odswiez`
    // with 0). Left empty, the panel's kept-value choices are taken from the active
    // profile and it is recomputed without a grid.
    std::function<void()> show_project;
    // The grid's font size and row height from the options (`resajz`).
    std::function<void()> resajz;
    // The info-table boxes are removed (`czysc_tabele`).
    std::function<void()> czysc_tabele;
    // The default info-table template is loaded (the file of the hint of
    // `l_DefaultInfotableChoose`).
    std::function<void()> load_default_info_table;
    // The side panel shows node `wez` of the active profile (`odcinek_2_panel`).
    std::function<void(int wez)> odcinek_2_panel;
    // A new empty cost estimate is started (`koszt_nowy`).
    std::function<void()> koszt_nowy;
    // The preview is made anew when its page or the floating preview window shows.
    std::function<void()> remake_preview;
    // The preview button pressed last is forgotten, so the next preview draws anew.
    std::function<void()> forget_preview_button;
    // The file-name pattern of the options with its tags filled (output type "htm"), for
    // the name the save dialog proposes. Left empty, no name is proposed.
    std::function<QString(const QString &pattern)> fill_file_name_tags;
    // For a project of one profile with one node: true when the node's grid row shows no
    // value. Left empty, the node's entered fields are looked at.
    std::function<bool()> only_node_row_empty;
};

// The installed handlers, from start-up to exit.
ProjectWindowHooks &project_window_hooks();
// Removes every handler (tests).
void reset_project_window_hooks();
