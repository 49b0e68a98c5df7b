#pragma once
#include "platform/profile_file.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct projekt;
struct TagProject;

// Estimate generation: the project's bill of materials walked through the calculation
// scheme (an INI file: the section name is an element's name, a single position's key or a
// group of bill items) into a new estimate priced from the position library.

// One position of the working list.
struct schemat_pozycja {
    QString tekst;         // the library key and description
    double ilosc = 0.0;
    uint8_t kat_jedn = 0;  // unit code
    double par1_wart = 0.0; // second value
};

// One element of the working list with its positions.
struct schemat_element {
    QString nazwa;
    double ilosc = 0.0; // multiplier
    std::vector<schemat_pozycja> pozycje;
};

// The working lists of one walk of a scheme, with what went wrong on the way.
struct schemat_kosztorysu {
    std::vector<schemat_element> elementy;
    // Each line names a section whose "q" or "cond" was no number, or says that positions
    // stood before the first element.
    QStringList ostrzezenia;
};

// Walks the sections of the scheme in file order over the bill of materials `zestawienie`
// of the open project, its tags filled from it. Positions and groups before the first element go into an element named
// after `nazwa_schematu`. A "q" that does not evaluate or a "cond" that is no number
// counts as 0 and is named in the warnings; the walk always goes on to the end.
schemat_kosztorysu czytaj_schemat_kosztorysu(const platform::ProfileFile &schemat, const QString &nazwa_schematu);
// The same with the tags filled from `project` (a look's copy of the open project).
schemat_kosztorysu czytaj_schemat_kosztorysu(const platform::ProfileFile &schemat, const QString &nazwa_schematu,
                                             const TagProject &project);

// The positions a group section takes from `project`'s bill of materials, in list order; false
// when `sekcja` names no group (Polish or English name, letter case ignored).
bool pozycje_grupy(const projekt &project, const QString &sekcja, std::vector<schemat_pozycja> *out);

// What one generation did.
struct wynik_kosztorysowania {
    bool wykonano = false;    // false: the scheme file is missing, no estimate was added
    int kosztorys = -1;       // index of the new estimate
    QStringList ostrzezenia;  // bill items, scheme sections that counted 0, components skipped
    bool brak_pozycji = false; // the error list holds items without a library position
    bool zerowe_parametry = false; // the error list names a labour rate or VAT of 0
    bool bez_ceny = false;    // the error list names positions without a price
};

// True when the scheme file named by the options is there.
bool schemat_kosztorysu_istnieje();

// Generates a new estimate from a look at the project, which it only reads: the
// quantities worked out in a copy of it (project_look), the cost warnings taken off the
// error list, the copy's bill of materials made in whole metres, the scheme walked over the
// copy (its tags and its groups), and every element of
// multiplier above 0 with its positions of quantity above 0 inserted through the library;
// items on the ignore list of the estimate options are left out and listed once each in
// `tKosztorys.lista_zignorowanych`. The estimates are recomputed and the new one becomes
// current. A labour rate in force of 0 (one rate for all labour) or a VAT of 0 is put on
// the error list (kind 'c'), since the estimate then leaves labour, or the tax, out
// without a word. Every position of the new estimate without a price (pozycja_bez_ceny),
// as one whose material the catalogue lacks, is put on the error list (kind 'p', with the
// components without a price, at its node of the estimate tree), unless it has no
// components (its missing library position is on the list). A missing scheme is told to the user and changes nothing. The catalogue is
// first brought to its file as it now is (katalog_jak_na_dysku); the user's Cancel there
// changes nothing either.
wynik_kosztorysowania kosztorysuj();
// What a generation has to tell once the window shows its estimate: its warnings in one
// message, then the ignored items when the options ask for them.
void kosztorysuj_komunikaty(const wynik_kosztorysowania &wynik);
