#pragma once
#include "mainwindow/commands/action_table.h"

#include <QIcon>

// The picture of a command, drawn at whatever size a menu or tool bar asks for (greyed
// when the command is disabled). ActionIcon::None gives a null icon.
QIcon action_icon(ActionIcon icon);
