#pragma once
#include <QString>
#include <QStringList>

// The cost data and document templates shipped with the program: the calculation scheme
// "calculation_scheme.ini", the position library "knrw.ini", the price catalogue
// "catalog.rms" and the document templates "templates/*.wzr", in the folder "data" of the
// program's folder (in a build tree, the repository's "data").
QString shipped_data_folder(const QString &program_folder);

// The names of the shipped cost files, in the order they are copied.
QStringList shipped_cost_files();

// Gives a configuration folder the shipped files it lacks: each cost file that is missing
// there, and the templates when its "templates" folder is missing or holds nothing (so a
// template the user hid or deleted does not come back). A file already there is never
// replaced. False when a file could not be copied.
bool install_shipped_data(const QString &shipped_folder, const QString &configuration_folder);
