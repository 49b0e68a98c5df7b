#pragma once
#include <QString>

// The program's folders at start-up. The documents and configuration folders come from
// the registry values "userdocs_dir_v2" and "userconfig_dir_v2" (platform::registry(),
// key registry_key) when they name existing folders; otherwise the user's standard
// folders (platform::documents_folder(), platform::user_config_folder()), which are
// created. The program's own folder is never one of them. Each folder ends with "/".

inline const QString registry_key = QStringLiteral("\\Software\\Dorvel\\Trasomat");

// Sets katalog_programu, katalog_dokumentow and katalog_konfiguracji, and nazwa_programu
// from the registry value "name" (empty when missing; the language set-up replaces it).
void resolve_folders();

// The settings of a program that kept them beside itself: when the configuration folder
// has no "trasomat.ini" and katalog_programu has one, that file is copied there, so it is
// read once and never again. True when it was copied.
bool migrate_program_folder_settings();

// Makes sure the configuration folder holds the folder "objects" of the object
// definitions: a fresh configuration folder (or an empty "objects") gets the catalogue
// shipped with the program, and the settings, cost files and templates it lacks (shipped_data.h). False, after the message
// "msg_ConfigFolderNotFound", when it cannot be made; start-up goes on.
bool prepare_configuration_folder();
