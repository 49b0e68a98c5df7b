#pragma once
#include <QString>

// The program's folders at start-up. The documents and configuration folders come from
// the registry values "userdocs_dir_v2" and "userconfig_dir_v2" (platform::registry(),
// key registry_key) when they name existing folders; otherwise the program folder, as
// long as it is writable, else the user's standard folders (documents, and the
// configuration folder of platform::user_config_folder()), which are created. Each
// folder ends with "/".

inline const QString registry_key = QStringLiteral("\\Software\\Dorvel\\Trasomat");

// Sets katalog_programu, katalog_dokumentow and katalog_konfiguracji, and nazwa_programu
// from the registry value "name" (empty when missing; the language set-up replaces it).
void resolve_folders();

// Makes sure the configuration folder holds the folder "objects" of the object
// definitions: a fresh configuration folder gets an empty one. False, after the message
// "msg_ConfigFolderNotFound", when it cannot be made; start-up goes on.
bool prepare_configuration_folder();
