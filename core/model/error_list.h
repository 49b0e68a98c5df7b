#pragma once
#include <QChar>
#include <vector>

#include "core/records/error_entry.h"

// The project error list: the problems the checks found, in the order of addition.
// Each check removes its own kind before it runs again. Not stored in the project file.
extern std::vector<error_spec> lista_bledow;

// Kind that, given to error_del, empties the whole list. It is no entry kind.
inline constexpr char16_t error_kind_all = u'a';

// Every change below tells the views whether the list holds entries
// (ProjectNotifier::warnings_action_enabled): the warnings action ("Ostrzeżenia i błędy")
// is enabled exactly when the list is not empty.

// Appends a copy of the entry; the warnings action becomes enabled.
void error_add(const error_spec &err_);
// 'a' empties the list; any other kind removes every entry of that kind, the others
// keeping their order. The warnings action is then enabled exactly when entries remain.
void error_del(QChar typ);
// Empties the list (new project, opening a project, tests).
void reset_lista_bledow();
