#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// File and path helpers used by every part of the program.

// One key of an INI file. Mode "r" (what the callers use) returns the key's value, or
// `value` when the file or key is missing; the file's encoding is found by the [format]
// utf probe (platform::read_ini_file). Mode "w" stores `value` under the key, keeping the
// file's encoding and every other line, and returns it.
QString czytaj_zapisz_ini(const QString &plik, const QString &sekcja, const QString &klucz,
                          const QString &tryb, const QString &value);

// The absolute, clean form of the path of an existing file; the path unchanged otherwise.
QString dluga_sciezka(const QString &path);

// Size of the file in bytes; -1 when it cannot be opened.
qint64 rozmiar_pliku(const QString &plik);

// What a field or label showing a path displays, and its hint.
struct PathDisplay {
    QString text;
    QString hint;
};

// The file-name part of the path (empty for an empty path), with the whole path as hint.
PathDisplay pokaz_nazwe_pliku(const QString &path);

// A short display of a path: the path up to its first "/", " ... ", and the path from its
// last "/" ("/ ... /trasomat.ini"), after one trailing "/" is dropped; a path without "/"
// as it is. The hint is the full path. nullopt for an empty path: the control keeps
// whatever it shows.
std::optional<PathDisplay> pokaz_krotka_sciezke(const QString &path);

// Keeps the copy "file" + "." + extension fresh with `tresc`, the bytes the program read
// from the file: the copy is refreshed (written with them and stamped with the current
// time) unless both files exist and the copy is younger than `dni` whole days; for the
// extension "err" also when the bytes are more than the copy holds. What the file holds by
// then does not count: a file changed after its reading never goes into the copy. True
// when the copy was refreshed. Nothing is written when the file is missing.
bool kopia_zapasowa(const QString &plik, const QByteArray &tresc, const QString &rozszerzenie, int dni);

// True when the file can be used: a missing file is created empty first. False when
// another application holds it (with `ostrzez`, after a warning naming the file) or when
// it cannot be created (after an error message).
bool plik_dostepny(const QString &plik, bool ostrzez);

// A folder of files the program ships: `name` in the program's folder when it is there,
// else `source_name` in the source tree of a build (TRASOMAT_SOURCE_DIR), else the first.
QString shipped_folder(const QString &program_folder, const QString &name, const QString &source_name);
