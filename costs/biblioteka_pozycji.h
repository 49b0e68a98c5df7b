#pragma once
#include "core/records/koszt_element.h"
#include "core/records/koszt_material.h"
#include "core/records/koszt_pozycja.h"
#include "platform/ini_document.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The position library (an INI file, one section per position) and the operations that
// add estimates, elements, positions and components to the open estimates.

// A position section read over `def_poz`: the keys of a library or estimate-file position
// ("alias", "opis", "kat_nr", "kat_jedn", "kat_nazwa", "kat_tab", "kat_kol", "kat_wer",
// "pomR", "pomM", "pomS", "knr_nr", "par1", "spec", "kolor", "wart_netto"); a missing key
// gives its default, a key that is no whole number of its range keeps the default and is
// named in *problems ("key=value") when given. Fields no key gives come from `def_poz`.
koszt_pozycja koszt_czytaj_poz(const platform::IniDocument &doc, const QString &sec_, const koszt_pozycja &def_poz,
                               QStringList *problems = nullptr);
// The same from a file, decoded by its [format] utf key; an empty file name or section
// gives `def_poz`. The file's encoding is left in `kodowanie_plikow`.
koszt_pozycja koszt_czytaj_poz_from_ini(const QString &plik, const QString &sec_, const koszt_pozycja &def_poz);

// The parsed position library `plik_biblioteki`, read again only when the file changed
// (path, size or time); a missing file is an empty library.
const platform::IniDocument &biblioteka_pozycji();

// Appends an empty estimate and makes it current. Returns its index.
uint16_t koszt_init();
// Appends an element with the name, technical-terms link (`spec`) and multiplier of `n_ele_` and no
// positions to estimate kos_nr (opening an estimate first when none is open); marks the
// estimate modified. Returns the element's index; an estimate outside the list gives 0 and
// changes nothing.
uint16_t koszt_wstaw_element(uint16_t kos_nr, const koszt_element &n_ele_);
// Inserts `n_poz_` into element el_nr of the current estimate at poz_nr (at most the end),
// marks the estimate modified and returns the place. With `with_mats`: a position that
// brings components and has no key keeps them; otherwise the library section of its key
// (one alias step followed) gives the position's data and its components, priced from the
// catalogue. A key that names no section is recorded in the error list ("brak pozycji");
// a component whose norm or code is no number is skipped and named (section and key) in
// *warnings, or in a warning shown at the end when `warnings` is null. `library` is the
// parsed library to use (biblioteka_pozycji() when null).
uint16_t koszt_wstaw_pozycje(uint16_t el_nr, uint16_t poz_nr, const koszt_pozycja &n_poz_, const QString &s1,
                             bool with_mats, const platform::IniDocument *library = nullptr,
                             QStringList *warnings = nullptr);
// Appends a copy of the component to position poz_nr of element el_nr of the current
// estimate; a place outside the estimate is ignored.
void koszt_wstaw_material(uint16_t el_nr, uint16_t poz_nr, const koszt_material &n_mat_, int target_poz = 0);

// Loads the library file into `biblioteka_knr`: one entry per section, the sections
// sorted as text, each entry's key its section name. A missing file changes nothing.
// True when the file was read.
bool LoadKnrFile(const QString &plik_);
