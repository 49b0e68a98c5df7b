#pragma once
#include "platform/ini_document.h"

#include <QStringList>

// The end of a whole settings file. The program's writers of a settings file (the options
// dialog's save, the key updates of the other windows and the exit) end it with the empty
// section "[koniec]" and announce that section in [format] ("ends_with=[koniec]"), which
// they put first, so that a file cut at a line end is told from a whole one. Other readers
// of the INI pass an empty last section by. A file without the announcement (of an older
// version) is judged by its blocks alone.

// The lines of a settings file with the announcement in [format] (the section moved before
// the first other section, made there when the file has none) and the end line last; every
// other line stays as it stands.
void mark_settings_end(QStringList &lines);
// The same for a document written whole.
platform::IniDocument settings_document_with_end(const platform::IniDocument &document);

// The file announces its end line.
bool settings_end_announced(const platform::IniDocument &document);
// The file announces its end line and lacks it: it was cut at a line end.
bool settings_end_missing(const platform::IniDocument &document);
