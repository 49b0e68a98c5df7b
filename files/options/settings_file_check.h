#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Whether a settings file (trasomat.ini or a project's own settings file) was cut short or
// is not a settings file at all, so that reading it gave defaults in place of the user's
// values. Every complete settings file has the block [inne] (the shipped file, the options
// dialog's save and the exit all write it); the drawing blocks [warstwy], [linie] and
// [font] of the shipped file come together (the options dialog's save writes all three,
// the exit none); a complete file ends with a line end; and a file that announces its end
// line (files/options/settings_end_mark.h) has it. A file that breaks one of these is
// damaged.

// Why the bytes of a settings file are damaged; nullopt when they look complete.
std::optional<QString> settings_bytes_damage(const QByteArray &bytes);
// The same for a file; nullopt also for a missing file, which reads as the defaults.
std::optional<QString> settings_file_damage(const QString &plik);

// Warns, naming the file and why, when the settings file `plik` is damaged; true then.
bool warn_if_settings_damaged(const QString &plik);

// Whether the exit may write its keys into the settings file `plik`: yes when the file is
// not damaged, else only when the user says Yes to the question, so that a damaged file's
// defaults are not made permanent unasked.
bool exit_settings_confirmed(const QString &plik);
