#pragma once
#include <QString>
#include <QStringList>

// The commands of the main window whose handlers exist. Every other command is shown but
// stays disabled whatever else asks for it, so the user never runs an empty command.
// Adding a handler means adding its command's name to the list in built_commands.cpp.

const QStringList &built_commands();
bool command_built(const QString &name);
