#pragma once
#include <QString>
#include <QStringList>

// The default settings, cost data and templates shipped with the program: the settings
// file "trasomat.ini" (layers, line and text classes, bands, scales and new-project
// values), the calculation scheme "calculation_scheme.ini", the position library
// "knrw.ini", the price catalogue "catalog.rms", the document templates
// "templates/*.wzr" and the title-block template "templates/metryka.tsm", in the folder
// "data" of the program's folder (in a build tree, the repository's "data").
QString shipped_data_folder(const QString &program_folder);

// The names of the shipped cost files, in the order they are copied.
QStringList shipped_cost_files();

// The name of the shipped default settings file.
QString shipped_settings_file();

// Gives a configuration folder the shipped files it lacks: each cost file and the
// settings file that is missing there, and the templates when its "templates" folder is missing or holds nothing (so a
// template the user hid or deleted does not come back). A file already there is never
// replaced. False when a file could not be copied.
bool install_shipped_data(const QString &shipped_folder, const QString &configuration_folder);
