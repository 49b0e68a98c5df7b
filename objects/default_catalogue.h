#pragma once
#include <QString>

// The catalogue shipped with the program: manhole types, pipe systems, tanks and a few
// other objects, in the folder "objects" of the program's folder (in a build tree, the
// repository's "data/objects").
QString shipped_catalogue_folder(const QString &program_folder);

// Copies the shipped catalogue, subfolders included, into `library_folder` when that
// folder is missing or holds nothing; an existing library is never touched, and a file
// already there is never overwritten. False when a file could not be copied.
bool install_default_catalogue(const QString &shipped_folder, const QString &library_folder);
