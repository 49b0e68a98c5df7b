#pragma once
#include "platform/ini_document.h"

#include <QString>

#include <utility>
#include <vector>

// The contents of a language file and how they reach the program.
//
// Sections read here: `messages` and `dialogs` (the texts fetched by key with
// read_lang_msg), `Columns` and `Columns_units` (captions and units of the node-table
// columns by their language keys) and every window section with `h` (the caption table).
// The file's encoding follows its [format] utf key, as for every INI file of the program.

// The entries of `messages` followed by those of `dialogs`, in file order.
std::vector<std::pair<QString, QString>> language_texts(const platform::IniDocument &file);

// Captions and units of the 27 columns from `Columns` and `Columns_units`; a missing key
// keeps the caption or unit in effect.
void apply_column_texts(const platform::IniDocument &file);

// Puts a language file into effect: `teksty_jezyka`, the column texts and the caption table.
void apply_language_file(const platform::IniDocument &file);
