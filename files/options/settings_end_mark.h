#pragma once
#include "platform/ini_document.h"
#include "platform/ini_file.h"

#include <QStringList>
#include <QStringView>

#include <vector>

// The end of a whole file the program writes as INI text, the settings file and the
// title-block template alike. The writers end it with the empty section "[koniec]" and
// announce that section in [format] ("ends_with=[koniec]"), which they put first, so
// that a file cut at a line end is told from a whole one. Other readers of the INI pass
// an empty last section by. A file without the announcement (of an older version) is
// judged by its blocks alone.
//
// Every writer of a settings file, the whole-file save and every key-by-key update
// (the other windows' keys, the exit, the drawing unit, the print settings), ends the
// file through mark_settings_end, so that "[koniec]" stays its last line: a key of a
// section the file lacks goes before it, never after.

// The lines of a settings file with the announcement in [format] (the section moved before
// the first other section, made there when the file has none) and the end line last; every
// other line stays as it stands.
void mark_settings_end(QStringList &lines);
// The same for a document written whole.
platform::IniDocument settings_document_with_end(const platform::IniDocument &document);

// What a key-by-key writer does to the end of a file the check calls damaged
// (files/options/settings_file_check.h).
enum class DamagedSettingsEnd {
    // Left as it is, so that the damage is still told at the next start and asked about
    // at the exit: the writers that ask nothing (the drawing unit, the print settings).
    kept,
    // The end line put last: the exit, after the user's Yes to writing into the file.
    mended,
};

// Updates single keys of the settings file `plik` as platform::update_ini_keys does
// (the file keeps its encoding and its other lines; a missing file is made as UTF-8) and
// keeps the end line last; of a damaged file, as `damaged` says. False, with the reason,
// when the file could not be read or written; it is then unchanged.
bool update_settings_keys(const QString &plik, const std::vector<platform::IniKeyUpdate> &updates,
                          DamagedSettingsEnd damaged, QString *error = nullptr);

// The file announces its end line.
bool settings_end_announced(const platform::IniDocument &document);
// The file (`document` read from `text`) announces its end line and does not end with
// it: the end line is missing, so the file was cut at a line end, or lines follow it
// (sections that earlier versions appended after it), which may have been cut in turn.
bool settings_end_missing(const platform::IniDocument &document, QStringView text);
// Whether the file has the end line at all, somewhere: tells the two cases above apart.
bool settings_end_present(const platform::IniDocument &document);
