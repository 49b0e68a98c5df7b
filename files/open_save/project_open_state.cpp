#include "files/open_save/project_open_state.h"

QString plik_projektu;

void reset_project_open_state() { plik_projektu.clear(); }
