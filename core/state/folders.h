#pragma once
#include "platform/text_encoding.h"

#include <QString>

// The program's folders, each ending with "/": the program's own files (language and help
// files, samples), the user's projects and estimates, and the configuration (settings
// file, templates, objects, the drawing file). Empty until init_folders() runs at start-up.
extern QString katalog_programu;
extern QString katalog_dokumentow;
extern QString katalog_konfiguracji;

// The user's folders of projects and of cost estimates, each ending with "/": read from
// the default settings file when the main window is created, written back at exit.
// Empty until then.
extern QString katalog_projektow;
extern QString katalog_kosztorysow;

// Encoding of the file read last by the settings, project or estimate reader.
extern platform::TextEncoding kodowanie_plikow;
// Encoding of the default settings file "trasomat.ini".
extern platform::TextEncoding kodowanie_ustawien;

// Sets the folders from the user's standard folders (platform/paths.h) and both encodings
// to UTF-8.
void init_folders();
// Every folder empty and both encodings UTF-8, as before start-up sets them.
void reset_folders();

// katalog_konfiguracji + "trasomat.ini".
QString default_settings_file();
// The folder that the dialogs choosing another project file to take data from start in:
// key "path" of section [program] of "trasomat.ini" in `configuration_folder`, or
// `documents_folder` when the file or the key is missing.
QString program_path_folder(const QString &configuration_folder, const QString &documents_folder);
// The settings file in use: the project's own settings file (plik_ustawien of
// biezacy_projekt) when one is bound, else the default one. Whether it exists is not tested.
QString current_settings_file();
