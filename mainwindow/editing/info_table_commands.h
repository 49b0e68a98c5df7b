#pragma once
#include <QString>

// The commands of the "Metryka" page on the info table's boxes (core/state/info_table_state.h).
// Each change of the boxes becomes the project's info-table sections, as one undo step.

// An edit of the boxes by the user, made: one undo step named by the caption of `command`
// (a component of the main window) that puts back the sections the boxes had when last
// written; the project is marked modified and the sections become the boxes'. Edits with
// the same non-empty `scalanie` in a row (the keys of one typing) make one step.
void title_block_edited(const QString &command, const QString &scalanie = {});

// The number of the box named `nazwa` ("tabs" + number), -1 for another name.
int numer_pola(const QString &nazwa);

// "Wstaw pole": a memo box "tabs" + N, N the first free number, at Left 5 × N, Top 5, 185
// by 19 pixels, with one empty line; it becomes the box acted on. Box numbers are 8-bit:
// with 255 boxes no further box is made and the user is told. False when none was made.
bool a_it_TextboxInsert();
// "Usuń pole": removes the box acted on (the title list turns off with its box); without
// such a box the user is told how to choose one.
void a_it_TextboxDelete();
// "Lista tytułów": turns the title list on (at 5, 5, 300 wide, with the default title) or
// off.
void a_it_TitleList();

enum class InfoTableDirection { left, right, up, down };
// Moves (resize false) or resizes the box acted on by one pixel, ten with x10, within the
// working area of panel_width × panel_height keeping 3 pixels to its edges; a change that
// would leave the area is ignored.
void zmien_pole(InfoTableDirection direction, bool resize, bool x10, int panel_width, int panel_height);
