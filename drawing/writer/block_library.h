#pragma once
#include <QString>
#include <QStringList>

// The symbol block library `blokset`: a shared library the program loads by file name for
// every block it needs and releases again. Its export takes a zero-terminated UTF-16 key
// and returns a new zero-terminated UTF-16 text, which the library's own release function
// (the export's name followed by "_zwolnij") gives back.

// The file name of a library of that base name on this system ("libblokset.so").
QString library_file_name(const QString &biblioteka);

// The folders searched, in order: the program's folder, then "lib/trasomat" and "lib"
// beside it (an installed layout with the program in "bin").
QStringList library_folders();

struct LibraryText {
    QString text;    // the returned text, or the error text
    bool ok = false; // false: the library or its function was not found
};

// Calls function `funkcja` of library `biblioteka` (base name) with `argument`. A library
// that does not load gives "Error: Library <file> not found!", a missing function (or its
// release function) "Error: Function in library <file> not found!".
LibraryText call_library_text(const QString &biblioteka, const QString &funkcja, const QString &argument);
