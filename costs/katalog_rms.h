#pragma once
#include "core/records/koszt_material.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// The price catalogue `katalog_rms` of `kosztorysy_projektu`: labour, materials and
// equipment with their prices, keyed by the index alone (lookups and replacements never
// compare the kind), and its ".rms" file.

// The catalogue data of an item: kind `typ` and index `idx_`, the name, unit and price
// (as both prices) of the first catalogue item of that index; without one, the name and
// unit of the kind ("Materiał" szt., "Robocizna" r-g, "Sprzęt" m-g) and the prices of
// `prices`.
koszt_material koszt_wyszukaj_rms(QChar typ, uint32_t idx_, const koszt_material &prices = {});

// Adds an item, or gives the first item of the same index the new price as both prices
// (keeping its name, kind and unit).
void koszt_dodaj_material_do_katalogu(const koszt_material &new_mat_);
// Removes the item at that position of the catalogue; a position beyond it removes nothing.
void koszt_usun_material_z_katalogu(uint16_t mat_idx);

// Enters many items as koszt_dodaj_material_do_katalogu does, finding indices through a
// table instead of a search.
class CatalogueEntry {
public:
    explicit CatalogueEntry(std::vector<koszt_material> &catalogue);
    void add(const koszt_material &item);

private:
    std::vector<koszt_material> &catalogue_;
    QHash<int32_t, std::size_t> first_;
};

// The catalogue file: Windows-1250 text, CR LF after each line, first the heading "[rms]"
// and "ends_with=[koniec]", then one line per item: kind, index (unsigned), unit code,
// price in hundredths and name, joined by "¤", and last the end line "[koniec]". A "¤" or a line break in a name or kind is written as a blank, so that every
// item reads back whole. Writes the file whole (the old one stays when that fails); the
// catalogue window's first tab then shows the file and loses its modified mark. False,
// after an error message, when the file could not be written; the mark then stays.
bool koszt_zapisz_katalog_rms(const QString &plik);

// Reads a catalogue file into the catalogue: replacing it (`dodaj` false) or adding to it
// by index (`dodaj` true). The file is read whole first: a line whose kind is missing or
// whose index, unit (0..255) or price is no whole number, a line over 4096 characters, a
// last line without its line break (a file cut short), a file whose heading announces the
// end line and that lacks it (cut at a line end), an empty file and a file with neither the
// "[rms]" heading nor an item are reported with the file and line, and the catalogue stays
// as it was. A file without the announcement (an older version's) that would leave the
// catalogue empty or smaller replaces it only after the user's Yes. A missing file is
// reported and changes nothing.
// Lines without "¤" are skipped; a "key=" of up to six characters before a line is dropped.
// Loading a file that leaves items sets `plik_rms` and shows the file on the first tab.
// True when the file was taken.
bool koszt_czytaj_katalog_rms(const QString &plik, bool dodaj);

// The catalogue of the options (`plik_katalogu`) read in load mode when the catalogue is
// empty and that file exists, as the estimate window does when it shows. True when it was
// read.
bool wczytaj_katalog_gdy_pusty();

// The catalogue as its file now is, before something is priced from it: an empty
// catalogue is read from the options' file (wczytaj_katalog_gdy_pusty); a catalogue read
// whole from `plik_rms` (or written to it) whose file changed on disk since is read again,
// at once when it has no unsaved edits (no modified mark), else after the user's Yes. No
// keeps the catalogue in memory; false when the user cancelled.
bool katalog_jak_na_dysku();

// The parsed items of catalogue file bytes, or the number (from 1) and message of the
// first bad line.
struct CatalogueFileLines {
    std::vector<koszt_material> items;
    int bad_line = 0;
    QString problem;
    bool whole_file = false;    // refused as a whole (empty, cut, or no catalogue), not for a line
    bool end_announced = false; // the heading announces the end line
    bool end_present = false;
};
CatalogueFileLines parse_katalog_rms(const QByteArray &bytes);
// The bytes koszt_zapisz_katalog_rms writes for `items`.
QByteArray katalog_rms_bytes(const std::vector<koszt_material> &items);

// "Katalog [file name]" on the catalogue window's first tab (without the modified mark).
void show_catalogue_file(const QString &plik);
// The catalogue window's first tab: "*" appended once when the catalogue changed.
void mark_catalogue_modified();
bool catalogue_marked_modified();
