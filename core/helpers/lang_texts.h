#pragma once
#include <QString>
#include <utility>
#include <vector>

// The texts of the loaded language file that messages, dialog titles and file-dialog
// filters are fetched by (message keys begin with "msg_", dialog keys with "d_").
// Before a language file is loaded the table is empty and every lookup yields the
// Polish default given at the call site.

// Replaces the table with the entries in their file order. Keys match without regard to
// letter case; of two equal keys the first one counts.
void load_teksty_jezyka(const std::vector<std::pair<QString, QString>> &entries);
void clear_teksty_jezyka();
bool teksty_jezyka_empty();

// The text stored under the key (also when it is empty), else default_value.
QString read_lang_msg(const QString &key, const QString &default_value);

// A file-dialog filter in the "description|pattern|description|pattern" form of the
// language file, in the form of the file dialogs ("description (pattern);;...").
QString qt_file_filter(const QString &filter);
// The file-dialog filter stored under the key (a "d_" key), else default_value, in the
// form of the file dialogs.
QString lang_file_filter(const QString &key, const QString &default_value);

// Many message texts carry a "%s" that stands for a line break: replaces every "%s" of
// the text by a line break. For texts whose only placeholders are line breaks.
QString with_line_breaks(const QString &text);

// The message of a file that does not exist: "Pliku nie znaleziono: %s%s" (key
// "msg_FileMissing") with a line break and the path in place of the two "%s".
QString file_missing_text(const QString &file);
