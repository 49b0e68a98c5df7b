#pragma once
#include "platform/ui.h"

// The question asked before the open project is discarded (new project, open, a recent
// file, exit).

// `czy_zapis`: No without asking unless the project is modified and holds data; else
// "Czy zapisać bieżące dane?" with Yes, No and Cancel, Yes the default unless no profile
// has a node left (everything deleted), when No is. Yes saves (the Save action); when
// that save is cancelled in its name dialog or fails, the answer is Cancel, so that the
// caller keeps the project. Unless the answer is Cancel, the project's file is put first
// in the recent-projects menu. `proposed_name`: the name the save proposes for an untitled
// project (see a_ProjectSaveExecute).
platform::Answer czy_zapis(const QString &proposed_name);

// `czypuste`: true when profiles mi to ma hold no data (true when ma < mi). A project of
// one profile with one node counts as empty when that node's grid row shows nothing: no
// column that stands in the grid has a cell text (tekst_komorki) for it, whichever page
// shows. Otherwise a profile holds data when it has a node, crossing, protective tube or
// cross section (terrain descriptions, plot boundaries, extra ordinates and tanks alone
// do not count).
bool czypuste(int mi, int ma);
