#pragma once
#include "core/records/granica_opis.h"
#include "core/records/oslonowa.h"
#include "core/records/przekroj.h"
#include "core/records/rzedne_npm.h"
#include "core/records/teren_opis.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

// What the table editors of protective tubes, terrain descriptions, plot boundaries, extra
// ordinates and cross sections know of their entries: which entry is blank (purged by a
// refresh), what a typed cell stores and what Alt+Down and Alt+Up copy to the
// neighbouring entry. Columns are numbered as the editors' grids show them.

// What a committed cell did to its entry.
enum class CellCommit {
    stored,    // the field took the cell
    unchanged, // an empty number cell, or a column not stored from text
    refused,   // a distance that puts the entry off the profile (the user was told)
};

// ---- Protective tubes: 1 diameter, 2 length, 3 material, 4 label, 5 node, 6 distance, 7 type.
namespace tube_columns {
enum : int { srednica = 1, dlugosc, material, opis, node, odleglosc, typ };
}
// Diameter, length and distance 0 and no material, label or type; the node is not asked.
bool oslonowa_pusta(const oslonowa &r);
// Sets `poza_profilem` from the cached node chainage: the tube's lower end before the
// profile's first node, or its upper end past the last. A tube without a node, and a
// profile without nodes, leave the flag as it was.
void ustaw_poza_profilem(uint16_t tab, oslonowa &r);
// Stores a committed cell (numbers already normalised; an empty number cell changes
// nothing). The node column is not stored from text. Any number is taken.
CellCommit zapisz_komorke(oslonowa &r, int col, const QString &cell);
void kopiuj_kolumne(const oslonowa &from, oslonowa &to, int col);
extern const QString tube_outside_profile_hint_key;
QString tube_outside_profile_hint();

// ---- Terrain descriptions: 1 label, 2 abbreviation, 3 length, 4 node, 5 distance, 6 hatching.
namespace terrain_columns {
enum : int { opis = 1, skrot, dlugosc, node, odleglosc, kreskowanie };
}
bool opis_terenu_pusty(const teren_opis &r);
// The hatching items of the grid's column and of the profile's default, in the order of
// `rodzaje_kreskowania`: "nie kreskuj", "grunt rodzimy".
const QStringList &hatching_items();
// The hatching cell: "grunt rodzimy" for "grunt", else "nie kreskuj".
QString hatching_cell(const teren_opis &r);
// A chosen hatching item (0 or 1) as the stored kind ("brak", "grunt").
QString hatching_of_item(int item);
// A label item of the most-used list: "text|abbreviation" splits at its first "|"; an item
// without "|" is all text and has no abbreviation.
struct LabelItem {
    QString text;
    bool has_abbreviation = false;
    QString abbreviation;
};
LabelItem split_label_item(const QString &item);
// The distance is taken only when the start lies on profile tab (przyjmij_odleglosc).
CellCommit zapisz_komorke(uint16_t tab, teren_opis &r, int col, const QString &cell);
void kopiuj_kolumne(const teren_opis &from, teren_opis &to, int col);

// The distance typed for an entry placed at a node of profile tab: accepted when the
// entry's start `pikieta_wezla` + v lies on the profile (na_profilu). A refused distance
// shows "msg_TerrainDescBeyondProfileError" in a plain message window.
bool przyjmij_odleglosc(uint16_t tab, double pikieta_wezla, double v);

// ---- Plot boundaries: 1 left text, 2 right text, 3 node, 4 distance, 5 angle.
namespace boundary_columns {
enum : int { opis_lewy = 1, opis_prawy, node, odleglosc, kat };
}
bool granica_pusta(const granica_opis &r);
// The distance is taken only when the place lies on profile tab (przyjmij_odleglosc);
// any angle is taken.
CellCommit zapisz_komorke(uint16_t tab, granica_opis &r, int col, const QString &cell);
// Columns 1 to 4; the angle column copies nothing.
void kopiuj_kolumne(const granica_opis &from, granica_opis &to, int col);

// ---- Extra ordinates: 1 ordinate pair, 2 label, 3 line, 4 node, 5 distance.
namespace ordinate_columns {
enum : int { rzedna = 1, opis, linia, node, odleglosc };
}
// Both ordinates equal to `opcja_zero`, no label and distance 0; line and node not asked.
bool rzedna_pusta(const rzedne_npm &r);
// The four line items in their order (existing terrain, design terrain, line 1, line 2):
// the captions under which the node table shows those columns now.
QStringList line_items();
// The `linia` of a line item (0, 8, 3, 4); `no_line` for another index.
uint8_t line_of_item(int item);
// The caption of the ordinate's line; empty for `no_line` or any other value.
QString line_cell(const rzedne_npm &r);
// The pair cell: one value when both are equal, else both separated by "/".
QString ordinate_cell(const rzedne_npm &r);
// Column 1 takes a pair: the text normalised as a pair; a text that is not one (a part
// that does not convert, a "/" at either end) changes nothing and gives false.
bool zapisz_pare(rzedne_npm &r, const QString &cell);
// The text a refused distance leaves in the terrain editor's cell and in the boundary
// editor's.
inline const QString refused_terrain_distance_cell = QStringLiteral("0.00");
inline const QString refused_boundary_distance_cell = QStringLiteral("0");
CellCommit zapisz_komorke(rzedne_npm &r, int col, const QString &cell);
void kopiuj_kolumne(const rzedne_npm &from, rzedne_npm &to, int col);
// The key filter of the pair column: "," and "." become the system separator; digits, "-",
// "/", "m", Backspace, Enter and the separator pass. A second "/" is refused; a separator
// is refused when the cell holds one, except the first one after a "/" (typing "/" sets
// `second_separator_allowed`, taking a separator clears it). QChar(0) for a refused key.
QChar filtr_pary(QChar key, const QString &cell, bool &second_separator_allowed);

// ---- Cross sections: 0 name, 1 node, 2 distance (3 to 6 computed).
namespace cross_section_columns {
enum : int { nazwa = 0, node, odleglosc, teren, dno_rury, dno_wykopu, geo };
}
// No name, distance 0, no soil layers and no groundwater depth: only then is an entry
// empty enough to be purged. A section that holds layers or water is kept.
bool przekroj_pusty(const przekroj &r);
CellCommit zapisz_komorke(przekroj &r, int col, const QString &cell);
void kopiuj_kolumne(const przekroj &from, przekroj &to, int col);

// The blank entries of profile tab deleted, as the editors' refreshes purge them: tubes,
// terrain descriptions, plot boundaries, extra ordinates and cross sections each by its own
// test. Nothing for a profile outside the project.
void usun_puste_oslonowe(uint16_t tab);
void usun_puste_opisy_terenu(uint16_t tab);
void usun_puste_granice(uint16_t tab);
void usun_puste_rzedne(uint16_t tab);
void usun_puste_przekroje(uint16_t tab);
// What the drawing asks before it draws profile tab: its blank tubes, cross sections and
// extra ordinates purged.
void usun_puste_przed_rysunkiem(uint16_t tab);
