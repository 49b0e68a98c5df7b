#pragma once
#include "platform/ini_document.h"
#include "files/settings/format/settings_block.h"
#include "files/settings/format/settings_write_context.h"
#include "platform/ini_file.h"

#include <QString>
#include <QStringList>

#include <optional>

// Reads the settings of file `plik` in mode `typ` ("opcje", "plik", "lang", "koszt",
// "koszt_opcje") into the option globals and the control states, block by block in the
// reader's order (files/settings_registry.h), then copies the globals into the controls
// (var2contr). A missing file reads as an empty one: every key takes its default, so
// reading "nofile.ini" restores the defaults. A value that does not convert takes its
// key's default; one warning per reading names every such key. kodowanie_plikow is left
// at the file's encoding. Project data (profiles, nodes) are never changed here.
// False for an unknown mode, which reads nothing.
bool czytaj_opcje(const QString &plik, const QString &typ);
// The same reading without the warning: gives the "section/key" of every value that did
// not convert (and took its default); nullopt for an unknown mode.
std::optional<QStringList> czytaj_opcje_bez_ostrzezen(const QString &plik, const QString &typ);
// The same reading of a file already read into memory (`plik` names it in the warning);
// with `warn` the malformed values are shown as czytaj_opcje shows them.
std::optional<QStringList> czytaj_opcje_z_pliku(const platform::IniFile &file, const QString &plik, const QString &typ,
                                                bool warn);

// The project-scoped settings of a project whose file carries none, as a new project takes
// them: the keys a settings file holds too keep what the settings file in force gave them,
// the others (the file's version among them: 0) take their defaults. For an opened file of
// version 1.x, after its settings file was read in mode "opcje".
void take_new_project_settings();

// The lower-case language name that "<lang>" in section and key names stands for: the
// language chosen in topcje.cb_Language, "polski" while none is chosen.
QString settings_language();
// The language of the open project file's language-bound sections (its bands, its line
// titles): that of the sections the file was read with, so that a project saved under one
// language and opened under another keeps its own sections and writes them back under the
// same names; the language in force for a project that was not read from a file with
// such sections, and once the language was switched (which puts the bands and titles of
// the new language in force). Readings and writings of mode "plik" use it.
QString project_settings_language();
// The language of the language-bound sections of mode "plik" that `document` holds: the
// language in force when it holds one of that language, else the first item of
// `cb_Language` of which it holds one; the language in force when it holds none.
QString project_sections_language(const platform::IniDocument &document);
// Forgets the language of the file read (a new project).
void reset_project_settings_language();
// Writes a block of the settings a project file shows without reading them back (the
// sheet titles) into the project file's settings: those in force, but for a file read
// under another language than the one in force, whose sections of its own language keep
// the values it held (the settings in force are those of the other language).
void write_shown_settings_of_project(const SettingsBlock &block, SettingsWriteContext &out);

// The settings a project file shows but its reading does not take back
// (settings_blocks_the_project_shows_unread), as they stand when taken. An opening that
// reads the settings file in force again puts them back after that reading: what the user
// put in force in this run without saving it to the settings file is what the project
// showed when saved, and so what it shows again when saved after the opening.
class SettingsShownByTheProject {
public:
    SettingsShownByTheProject();
    // Puts the values back and copies the option globals into the controls.
    void put_back() const;

private:
    platform::IniDocument values_;
    QString lang_;
};
