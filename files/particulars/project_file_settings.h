#pragma once
#include "files/settings/format/settings_block.h"

#include <QString>
#include <QStringList>

// The project-scoped settings block at the end of a project file.

// Section `dane_proj` of a project file: the project particulars and the designer table,
// read and written with the project-scoped settings (mode "plik").
SettingsBlock dane_proj_block();

// Appends the settings block of mode "plik" for the project file `plik` (it carries the
// keys the project reader itself needs: [format] "wersja", "utf", "ConfigFile" and
// [inne] "main_profile", "next_typosz_id").
void write_project_settings(const QString &plik, QStringList &lines);
