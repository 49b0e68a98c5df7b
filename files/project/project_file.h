#pragma once
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "files/project/kept_lines.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class ProfileBodiesLeft;

// The project file as a whole: what one reading of it gives, and the globals of the open
// project that only the file fills.

// The info-table (title block) sections of the open project ("tabs" + number and
// "rozne"), kept as the file's lines, headers included, until the info-table editor
// takes them over. The writer puts them at the end of the file as they are.
extern QStringList info_table_lines;

// A project read from a file, not yet in force. Reading fills one of these and never
// touches the open project; install_project() then puts it in place in one step.
struct LoadedProject {
    std::vector<odcinek> odcinki; // never empty
    projekt biezacy_projekt;      // sumps, pipe systems, main profile, pipe-system id
                                  // counter, particulars and `plik_ustawien` (ConfigFile)
    // The digits of [format] "wersja" as an unsigned 16-bit number ("2026.08" gives 202608
    // mod 65536 = 6000; 0 without the key). The settings reading of mode "plik" puts the
    // same number into the global `wersja_pliku`, which the compatibility fixes test.
    uint16_t wersja_pliku = 0;
    QStringList info_table_lines;
    KeptLines kept_lines; // lines the program does not read, written back on saving
    platform::TextEncoding encoding = platform::TextEncoding::Ansi; // the file's
    // The file's sections other than the profile sections, parsed as the settings reader
    // parses a file, for the project-scoped settings (mode "plik") without reading the
    // file again. `exists` is false where the reading had no such file (an old-format one).
    platform::IniFile settings_block;
    // For each profile, whether one of its node names may hold "*", the older mark of
    // interpolated ordinates that the opening clears (zgodnosc_wstecz): told from the
    // file's names as read, so that the opening need not look at every name again. Empty
    // where the reading does not tell (every profile may then hold one).
    std::vector<bool> names_marked;
    // The profiles whose nodes a reading left to be read later (files/project/project_reader.h);
    // null where every profile was read whole.
    std::shared_ptr<ProfileBodiesLeft> bodies_left;
    // The file's bytes as the reading read them (empty where it read no file): what the
    // opening copies aside and tells a change of the project by, whatever the file holds
    // by then. A file in UTF-8 shares them with the text the bodies left are read from.
    QByteArray file_bytes;
};

// The project of a freshly started program: one empty profile "profil1" with id 1.
LoadedProject empty_loaded_project();

// Puts the project in force: `odcinki`, `biezacy_projekt`, `info_table_lines`,
// `kept_lines` and `kodowanie_plikow` take its values, and profile 0 becomes the active profile. The
// opening then reads the project-scoped settings of the file (drawing styles, offsets,
// designer table, file version, ...) by czytaj_opcje(file, "plik"), which works on the
// project now in force.
void install_project(LoadedProject &&project);

// True for the names of the info-table sections: "rozne" and "tabs" followed by digits
// (letter case ignored).
bool is_info_table_section(const QString &name);
