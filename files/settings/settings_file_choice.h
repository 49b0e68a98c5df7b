#pragma once
#include <QString>

// The settings file a project is opened with: its own settings file (`bound`, the
// project's ConfigFile) when that names an existing file, else the default one
// (default_settings_file()). A bound file that does not exist is named in a warning
// that says the default settings are taken, so that a missing file of the user's own
// settings is noticed before the exit writes the default layout over its place. A bound
// file that is damaged (files/options/settings_file_check.h) is named in a warning too.
QString project_settings_file(const QString &bound);
