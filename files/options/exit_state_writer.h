#pragma once
#include "platform/ini_file.h"

#include <QString>

#include <vector>

// The main window's position and size in pixels, and whether it is maximized.
struct MainWindowBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool maximized = true;
    bool operator==(const MainWindowBounds &) const = default;
};

// What the main window hands to the exit writer besides the state kept in `Form1`, the
// column model, the folders and the other windows' choices (files/options/window_choices.h):
// its bounds. The main window fills it when it closes, after taking the node grid's
// column widths into szerokosci_kolumn_biezace (sg1ColWidthsChanged).
struct ExitWindowState {
    MainWindowBounds window;
};

// The settings file written at exit: the project's own settings file when one is bound
// and exists, else the default one.
QString exit_settings_file();

// The keys written at exit, in order: view and window state (section inne), the column
// order and widths (Dane, Dane_szer), the recent files of the three menus (pliki,
// pliki_metryka, pliki_skojarzone) and the projects and estimates folders.
std::vector<platform::IniKeyUpdate> exit_settings_updates(const ExitWindowState &state);

// Sets those keys in exit_settings_file() one by one, keeping every other line of the
// file and its encoding; a UTF-8 file also gets [format] utf=1, a missing file is made
// as UTF-8. False when the file could not be read or written; nothing is shown to the
// user, since the program is closing, and nothing is thrown.
bool write_exit_settings(const ExitWindowState &state);
