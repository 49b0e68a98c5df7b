#pragma once
#include "core/objects/object_library_list.h"

#include <QString>
#include <QStringList>

#include <vector>

// The library of object files: the folder "objects" of the configuration folder with all
// its subfolders.

// configuration folder + "objects".
QString object_library_folder();

// Reads the common data of one file as the scan does: a file without a name takes the
// display name of its kind.
Tlob read_library_item(const QString &path);

// The kinds a library item is listed under: its kind, or "inne" for the kinds of that
// group and "armatura" for fittings.
QString library_kind(const QString &kind);

// The scan: the files of `folder` matching `mask` (hidden ones too) are appended to
// `library`, then, with `sub_dirs`, every subfolder whose name neither begins with "."
// nor is "RECYCLED" (in any letter case), the same way. With `kinds` set, the library
// kinds of the files go into `kinds` once each, empty ones skipped; when `filter` is set,
// only kinds equal to it (its own kind or its library kind), or tank-like ones when it is
// tank-like.
void scan_object_files(const QString &folder, const QString &mask, bool sub_dirs, ObjectLibrary &library,
                       QStringList *kinds, const QString &filter);
