#pragma once
#include "core/records/mat_stat.h"

#include <QString>
#include <QStringList>

#include <vector>

// The library of object files: the folder "objects" of the configuration folder with all
// its subfolders.

// One library item: the common data of an object file (its name in the main part, the
// common keys in the additions).
struct Tlob {
    mat_stat ms;
};

// The library list of the browser: item i is the full path of an object file and its Tlob.
struct ObjectLibrary {
    QStringList Strings;
    std::vector<Tlob> Objects;
    int count() const { return int(Strings.size()); }
    void clear();
};

// The list filled by the browser's scan; the catalogue-object tags read it by position.
extern ObjectLibrary lista_obiektow;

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

// A line of the browser: `pattern` with the object tags of item `item` filled in
// ("@_obj_name", "@_obj_description", "@_obj_producer", "@_obj_index", "@_obj_material",
// "@_obj_date", "@_obj_type" the display name of the kind, "@_obj_file" the file name).
QString object_line_text(const QString &pattern, const ObjectLibrary &library, int item);
