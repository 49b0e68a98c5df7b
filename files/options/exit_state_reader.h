#pragma once
#include "files/options/exit_state_writer.h"

#include <QSize>

// What the main window takes from the default settings file when it is created: the keys
// the exit writer wrote. Always read from katalog_konfiguracji + "trasomat.ini", whatever
// settings file a project binds.

// Sets kodowanie_ustawien from the file's encoding (UTF-8 for a missing file), the hints of the recent-file menus
// PM_rec, pm_rec_metryka and pm_rec_skojarzone of `Form1` (pliki, pliki_metryka,
// pliki_skojarzone: plik1 to plik4; empty by default) and katalog_projektow and
// katalog_kosztorysow (usertrsdir, usercalcdir of inne; by default "projects/" and
// "calculations/" in katalog_dokumentow). Returns the main window's bounds: maximized
// unless window_state_max is 0, else window_pos_x, window_pos_y (0 by default),
// window_width and window_height (`screen` by default). A bad number takes the default.
MainWindowBounds read_start_window_settings(QSize screen);
