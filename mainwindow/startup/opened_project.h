#pragma once
#include <QStringList>

class ProjectStep;

// The project a command put in force is brought to the state the program keeps a project
// in (uzgodnij_projekt, mainwindow/drawing/draw_make.h): every profile recomputed with
// the options in force, the flows summed, the annotations, manholes and crossings
// refreshed. Looking at the project afterwards (a tab, the preview, the statistics, a
// print) runs the same computation again and changes nothing that is saved.

// After a project was opened (the Open command, a recent file, the command line, the
// recovery of an autosave file). When this changes what the file held (a file made under
// other options, by an older version, or by hand), the user is told once, naming the
// profiles, and the project counts as modified, so that Save keeps the values shown.
void po_otwarciu_projektu();
// What the user is told then: the message and the profiles that changed, the first 20 of
// them by name and the number of the others ("… i jeszcze 220").
QString recomputed_on_open_text(const QStringList &profiles);

// The same in parts, for a project the window shows before it is brought to one state (the
// one of the command line): begin_settling_opened_project starts it after the opening;
// each settle_opened_project_part runs the next part, short at a large project (the
// profiles the opening left brought in as their nodes are read apart, then the project
// brought to one state profile share by profile share, and the check at the end), to be
// run between the window's events; finish_settling_opened_project runs every part left at
// once, the progress shown, as a command that needs the whole project does first.
enum class SettlePart {
    ran,               // a part ran; more may be left
    waits_for_reading, // nothing ran: the nodes the next part brings in are still being read
    none_left,         // the project is in one state (and was checked, once)
};
void begin_settling_opened_project();
SettlePart settle_opened_project_part();
void finish_settling_opened_project();
// Whether an opened project is still on its way to one state.
bool opened_project_settling();

// After the options dialog (`step` pictured the project before it, `outside_before` the
// options no undo step of the project puts back: options_outside_project()). When the
// new options changed only settings the project file keeps (a scale, a layer, a rule of
// the computation), `step` becomes one undo step of them and of the profiles they changed,
// and the earlier steps stay. When options the project does not keep changed the project
// too, the steps of the undo history, which hold values worked out under the old options,
// are dropped, the user is told so, and the project counts as modified.
void po_zmianie_opcji(ProjectStep &step, const QStringList &outside_before);
