#pragma once
#include <QString>
#include <QStringList>

// Appends the whole settings text of mode `typ` ("opcje", "plik", "koszt", "opcje_koszt",
// "close") to `lines`: "[section]" lines and "key=value" lines, group by group in the
// writer's order (files/settings_registry.h). Saves nothing: the caller saves the lines,
// or appends them to the project or estimate file it writes. `plik` is the file the lines
// are meant for. False for an unknown mode, which appends nothing.
// `list_sections`, when given, receives the list sections the writer owns whole, those
// written and those left out for an empty list: a caller that adds lines of its own to
// the file (a project's kept lines) adds no numbered entry of them.
bool zapisz_opcje_ll(const QString &plik, const QString &typ, QStringList &lines,
                     QStringList *list_sections = nullptr);

// Updates the keys of mode `typ` ("opcje", "opcje_koszt", "close") in file `plik`, keeping
// every other key and the file's encoding (UTF-8 files keep their byte-order mark and
// `utf`=1). List sections are erased and written anew. A missing file is created as UTF-8.
// A failure is shown to the user and gives false; the file is then unchanged.
bool zapisz_opcje(const QString &plik, const QString &typ);

// The options dialog's save: writes the whole settings of mode `typ` into file `plik` as
// UTF-8 with a byte-order mark and `utf`=1. The keys this writer does not write (cost
// files, print choices, window state, recent files, folders) are kept from the file as
// it was. Saving the default settings file sets kodowanie_ustawien to UTF-8. A failure is
// shown to the user and gives false; the file is then unchanged.
bool zapisz_opcje_do_pliku(const QString &plik, const QString &typ);
