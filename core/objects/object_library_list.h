#pragma once
#include "core/records/mat_stat.h"

#include <QString>
#include <QStringList>

#include <vector>

// The list of the object library as the browser last scanned it. The browser fills it
// (objects/object_library); the catalogue-object tags read it by position.

// One library item: the common data of an object file (its name in the main part, the
// common keys in the additions).
struct Tlob {
    mat_stat ms;
};

// The library list: item i is the full path of an object file and its Tlob.
struct ObjectLibrary {
    QStringList Strings;
    std::vector<Tlob> Objects;
    int count() const { return int(Strings.size()); }
    void clear();
};

extern ObjectLibrary lista_obiektow;
