/*
 * Asks the stored getter for the options dialog at each call.
 */
#include "mainwindow/ui/particulars_window_links.h"

#include "files/ui/ttopcje.h"

void WindowParticularsLinks::open_personnel_options() { options_().execute(Ttopcje::personnel_node); }
