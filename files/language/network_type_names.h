#pragma once
#include <QString>
#include <QStringList>

// The names of the network types in the language in force, from the caption table: the
// items of the profile panel's drop-down list `cb_NetworkType` (section "Form1"), the
// built-in Polish names before a language file is loaded or where it lacks an item. Every
// text that names a network type to the user takes it from here.

// The names of the seven network types in the order of `litery_sieci`.
QStringList network_type_names();
// The name of network type `type` (its index in `litery_sieci`); a type that is none of
// the seven is "inny".
QString network_type_name(int type);

// Whether `word` names network type `type` in some language of the program: its built-in
// name, or its item of `cb_NetworkType` in the language file of any item of `cb_Language`
// in the folder of the language file in use. A value a project file keeps under the name
// of a network type (the medium of a linked crossing) keeps the word it was saved with
// whatever the language in force, as long as the word still names the type.
bool names_network_type(const QString &word, int type);
