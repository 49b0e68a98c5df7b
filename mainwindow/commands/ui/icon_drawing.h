#pragma once
#include "mainwindow/commands/action_table.h"

class QPainter;

// Draws the picture of a command into the square (0, 0)-(24, 24) of the painter's
// coordinates. The caller scales the painter to the size wanted.
void draw_action_icon(QPainter &p, ActionIcon icon);
