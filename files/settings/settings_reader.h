#pragma once
#include "platform/ini_document.h"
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
