/*
 * Holds the rules by which a table entry takes a typed cell, passes a column on to another entry
 * and counts as blank. A committed cell enters at the zapisz_komorke overload of its record, which
 * picks the field by column number; texts and plain numbers then go through small take_ helpers,
 * and the CellCommit that comes back tells the caller whether the entry changed. Distances of
 * terrain descriptions and plot boundaries must first pass przyjmij_odleglosc, so those overloads
 * need the profile's index. The blank tests serve as predicates for one purge template, which
 * erases straight from the global odcinki.
 */
#include "annotations/table_entries.h"

#include "annotations/annotation_places.h"
#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/state/option_globals.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace {

// A normalised number cell into a field; an empty cell leaves the field.
CellCommit take_number(double &field, const QString &cell)
{
    // The number is read into a local first, so a cell that gives none cannot disturb the field. A
    // typed 0 is a number and is stored.
    double v = 0.0;
    if (!number_of_cell(cell, &v))
        return CellCommit::unchanged;
    field = v;
    return CellCommit::stored;
}

// A text cell into a field, as the field's class takes every text: without the "¤" that
// separates the fields of the entry's line in the project file, so the entry kept is the
// one its opening reads back (a tube whose only text was "¤" is blank and goes with the
// editor's purge).
CellCommit take_text(ListText &field, const QString &cell)
{
    // An emptied text cell is stored as well, unlike an empty number cell: this is how a text is
    // removed from an entry.
    field = cell;
    return CellCommit::stored;
}

// A distance checked against the profile before it is taken.
CellCommit take_distance(uint16_t tab, double pikieta_wezla, double &field, const QString &cell)
{
    double v = 0.0;
    if (!number_of_cell(cell, &v))
        return CellCommit::unchanged;
    // The check comes before the assignment, so after a refusal the entry still holds its previous
    // distance.
    if (!przyjmij_odleglosc(tab, pikieta_wezla, v))
        return CellCommit::refused;
    field = v;
    return CellCommit::stored;
}

// The distance goes with the node chainage it was measured from.
template <typename Entry>
void copy_distance(const Entry &from, Entry &to)
{
    // Both parts of the sum are copied, so the target names the same place: 120 + 5 stays 125 even
    // if the target's own node chainage was 80.
    to.odleglosc = from.odleglosc;
    to.pikieta_wezla = from.pikieta_wezla;
}

} // namespace

// ---- Protective tubes

bool oslonowa_pusta(const oslonowa &r)
{
    // The zeros are compared exactly, so a length of 0.01 is enough to keep the tube.
    return r.srednica == 0.0 && r.dlugosc == 0.0 && r.odleglosc == 0.0 && r.material.isEmpty() && r.opis.isEmpty() &&
           r.typ.isEmpty();
}

void ustaw_poza_profilem(uint16_t tab, oslonowa &r)
{
    // The emptiness test must stand before front() and back() below, which are undefined on an
    // empty list.
    if (r.wezel_id == 0 || tab >= odcinki.size() || odcinki[tab].wezly.empty())
        return;
    const auto &nodes = odcinki[tab].wezly;
    const double s = r.pikieta_wezla + r.odleglosc;
    // A negative length runs back from the start, so the lower end is the smaller of the two. With
    // the node at 100, distance 5 and length -20, s is 105, lo is 85 and the upper end is 85 + 20
    // = 105.
    const double lo = std::min(s, s + r.dlugosc);
    // The first and last nodes stand for the profile's ends, which relies on the nodes being in
    // chainage order. Both comparisons are strict: a tube that ends exactly at the last node is
    // still inside.
    r.poza_profilem = lo < nodes.front().odl || lo + std::abs(r.dlugosc) > nodes.back().odl;
}

// A change of length or distance does not renew poza_profilem here; ustaw_poza_profilem has to be
// called for the flag to follow.
CellCommit zapisz_komorke(oslonowa &r, int col, const QString &cell)
{
    using namespace tube_columns;
    switch (col) {
    case srednica: return take_number(r.srednica, cell);
    case dlugosc: return take_number(r.dlugosc, cell);
    case odleglosc: return take_number(r.odleglosc, cell);
    case material: return take_text(r.material, cell);
    case opis: return take_text(r.opis, cell);
    case typ: return take_text(r.typ, cell);
    default: return CellCommit::unchanged;
    }
}

void kopiuj_kolumne(const oslonowa &from, oslonowa &to, int col)
{
    using namespace tube_columns;
    switch (col) {
    case srednica: to.srednica = from.srednica; break;
    case dlugosc: to.dlugosc = from.dlugosc; break;
    case material: to.material = from.material; break;
    case opis: to.opis = from.opis; break;
    case node: to.wezel_id = from.wezel_id; break;
    case odleglosc: copy_distance(from, to); break;
    case typ: to.typ = from.typ; break;
    default: break;
    }
}

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to its source file.
const QString tube_outside_profile_hint_key = QStringLiteral("msg_ProtectingTubeOutsideProfile");

QString tube_outside_profile_hint()
{
    return read_lang_msg(tube_outside_profile_hint_key, QString::fromUtf8("Rura osłonowa wychodzi poza profil"));
}

// ---- Terrain descriptions

bool opis_terenu_pusty(const teren_opis &r)
{
    // A stored hatching kind counts as content, so an entry with nothing but a non-empty
    // kreskowanie is not blank.
    return r.dlugosc == 0.0 && r.odleglosc == 0.0 && r.opis.isEmpty() && r.skrot.isEmpty() && r.kreskowanie.isEmpty();
}

const QStringList &hatching_items()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList items{QStringLiteral("nie kreskuj"), QStringLiteral("grunt rodzimy")};
    return items;
}

QString hatching_cell(const teren_opis &r)
{
    // Any kind other than the second one, an empty text included, shows as the first item.
    return hatching_items()[r.kreskowanie == rodzaje_kreskowania[1] ? 1 : 0];
}

QString hatching_of_item(int item)
{
    // An index of -1, as a combo box gives when nothing is chosen, falls to the first kind and
    // never reaches the array.
    return rodzaje_kreskowania[item == 1 ? 1 : 0];
}

LabelItem split_label_item(const QString &item)
{
    // Only the first bar separates: "a|b|c" gives the text "a" and the abbreviation "b|c". An item
    // "a|" has an abbreviation that is empty, which the flag tells apart from an item without a
    // bar.
    const qsizetype bar = item.indexOf(QChar(u'|'));
    if (bar < 0)
        return {item, false, {}};
    return {item.left(bar), true, item.mid(bar + 1)};
}

// Tells the user about the refusal itself, so a caller that gets false need not show a message of
// its own. With the node at 100, a typed -120 asks na_profilu about -20.
bool przyjmij_odleglosc(uint16_t tab, double pikieta_wezla, double v)
{
    if (na_profilu(tab, pikieta_wezla + v))
        return true;
    platform::ui().notice(read_lang_msg(QStringLiteral("msg_TerrainDescBeyondProfileError"),
                                        QString::fromUtf8("Opis nie może dotyczyć obszaru poza profilem.")));
    return false;
}

// The length is stored without a look at the profile; the check covers the start of the
// description, not its end. Hatching does not come through here as text: hatching_of_item turns a
// chosen item into the stored kind.
CellCommit zapisz_komorke(uint16_t tab, teren_opis &r, int col, const QString &cell)
{
    using namespace terrain_columns;
    switch (col) {
    case opis: return take_text(r.opis, cell);
    case skrot: return take_text(r.skrot, cell);
    case dlugosc: return take_number(r.dlugosc, cell);
    case odleglosc: return take_distance(tab, r.pikieta_wezla, r.odleglosc, cell);
    default: return CellCommit::unchanged;
    }
}

void kopiuj_kolumne(const teren_opis &from, teren_opis &to, int col)
{
    using namespace terrain_columns;
    switch (col) {
    case opis: to.opis = from.opis; break;
    case skrot: to.skrot = from.skrot; break;
    case dlugosc: to.dlugosc = from.dlugosc; break;
    case node: to.wezel_id = from.wezel_id; break;
    case odleglosc: copy_distance(from, to); break;
    case kreskowanie: to.kreskowanie = from.kreskowanie; break;
    default: break;
    }
}

// ---- Plot boundaries

bool granica_pusta(const granica_opis &r)
{
    // The angle is not asked, so a boundary that has nothing but an angle counts as blank.
    return r.opis_lewy.isEmpty() && r.opis_prawy.isEmpty() && r.odleglosc == 0.0;
}

CellCommit zapisz_komorke(uint16_t tab, granica_opis &r, int col, const QString &cell)
{
    using namespace boundary_columns;
    switch (col) {
    case opis_lewy: return take_text(r.opis_lewy, cell);
    case opis_prawy: return take_text(r.opis_prawy, cell);
    case odleglosc: return take_distance(tab, r.pikieta_wezla, r.odleglosc, cell);
    case kat: return take_number(r.kat, cell);
    default: return CellCommit::unchanged;
    }
}

void kopiuj_kolumne(const granica_opis &from, granica_opis &to, int col)
{
    using namespace boundary_columns;
    switch (col) {
    case opis_lewy: to.opis_lewy = from.opis_lewy; break;
    case opis_prawy: to.opis_prawy = from.opis_prawy; break;
    case node: to.wezel_id = from.wezel_id; break;
    case odleglosc: copy_distance(from, to); break;
    default: break;
    }
}

// ---- Extra ordinates

bool rzedna_pusta(const rzedne_npm &r)
{
    // The ordinates are compared with the option's value as it stands at the call, not with a
    // literal 0.
    return r.rzedna1 == double(opcja_zero) && r.rzedna2 == double(opcja_zero) && r.opis.isEmpty() && r.odleglosc == 0.0;
}

namespace {

// The node-table columns of the four lines, in the order of the line items.
struct LineColumn {
    uint8_t linia;
    ColumnCode code;
};
// The position in this table is the item index, and linia is the stored code, so the two differ:
// item 1 stores 8. The items, their codes and the cell's caption are all read from here, so a new
// line needs one entry, and a changed order changes what an index means.
constexpr LineColumn line_columns[] = {
    {rzedne_npm::existing_terrain, ColumnCode::ter},
    {rzedne_npm::design_terrain, ColumnCode::terp},
    {rzedne_npm::line_1, ColumnCode::lin},
    {rzedne_npm::line_2, ColumnCode::lin2},
};

} // namespace

QStringList line_items()
{
    // The captions are read anew at each call, so the list follows the current names in
    // nazwy_kolumn.
    QStringList out;
    for (const LineColumn &c : line_columns)
        out << nazwy_kolumn[c.code];
    return out;
}

uint8_t line_of_item(int item)
{
    if (item < 0 || item >= int(std::size(line_columns)))
        return rzedne_npm::no_line;
    return line_columns[item].linia;
}

QString line_cell(const rzedne_npm &r)
{
    // The stored codes are not positions in the table, so the line is searched by its code.
    for (const LineColumn &c : line_columns)
        if (c.linia == r.linia)
            return nazwy_kolumn[c.code];
    return {};
}

QString ordinate_cell(const rzedne_npm &r)
{
    return zlacz(r.rzedna1, r.rzedna2, opcja_zaokrag);
}

bool zapisz_pare(rzedne_npm &r, const QString &cell)
{
    // The numbers come from the normalised text, not from the raw cell. Both ordinates are
    // assigned after the whole text has passed, so a bad second part cannot leave a half-changed
    // pair.
    const QString text = zaokr(cell, opcja_zaokrag);
    const std::optional<dwie_wart> pair = pair_if_numbers(text);
    if (text.isEmpty() || !pair)
        return false;
    r.rzedna1 = pair->s1;
    r.rzedna2 = pair->s2;
    return true;
}

// The line column changes nothing here, as its value comes from a chosen item through
// line_of_item. The distance is taken without a check against the profile.
CellCommit zapisz_komorke(rzedne_npm &r, int col, const QString &cell)
{
    using namespace ordinate_columns;
    switch (col) {
    case rzedna: return zapisz_pare(r, cell) ? CellCommit::stored : CellCommit::unchanged;
    case opis: return take_text(r.opis, cell);
    case odleglosc: return take_number(r.odleglosc, cell);
    default: return CellCommit::unchanged;
    }
}

void kopiuj_kolumne(const rzedne_npm &from, rzedne_npm &to, int col)
{
    using namespace ordinate_columns;
    switch (col) {
    // The two ordinates share one cell, so they are copied together.
    case rzedna:
        to.rzedna1 = from.rzedna1;
        to.rzedna2 = from.rzedna2;
        break;
    case opis: to.opis = from.opis; break;
    case linia: to.linia = from.linia; break;
    case node: to.wezel_id = from.wezel_id; break;
    case odleglosc: copy_distance(from, to); break;
    default: break;
    }
}

QChar filtr_pary(QChar key, const QString &cell, bool &second_separator_allowed)
{
    // Both "," and "." are mapped before any test, so the tests below deal with one separator
    // character.
    const QChar sep = platform::decimal_separator();
    if (key == u',' || key == u'.')
        key = sep;
    const bool passes = key.isDigit() || key == u'-' || key == u'/' || key == u'm' || key == QChar(8) ||
                        key == QChar(13) || key == sep;
    if (!passes)
        return QChar(0);
    if (key == u'/') {
        if (cell.contains(u'/'))
            return QChar(0);
        // The flag belongs to the caller and must live from key to key. With "." as separator and
        // "12.5" in the cell, "/" sets it, the next "." passes although the cell holds one, and a
        // further "." is refused.
        second_separator_allowed = true;
        return key;
    }
    if (key == sep) {
        if (cell.contains(sep) && !second_separator_allowed)
            return QChar(0);
        second_separator_allowed = false;
    }
    return key;
}

// ---- Cross sections

bool przekroj_pusty(const przekroj &r)
{
    // Missing water is recognised by the marker groundwater_not_given, not by an empty or zero
    // test.
    return r.nazwa.isEmpty() && r.odleglosc == 0.0 && r.geo1.isEmpty() && r.warstwy_1.isEmpty() &&
           r.woda == groundwater_not_given;
}

CellCommit zapisz_komorke(przekroj &r, int col, const QString &cell)
{
    using namespace cross_section_columns;
    switch (col) {
    case nazwa: return take_text(r.nazwa, cell);
    case odleglosc: return take_number(r.odleglosc, cell);
    default: return CellCommit::unchanged;
    }
}

void kopiuj_kolumne(const przekroj &from, przekroj &to, int col)
{
    using namespace cross_section_columns;
    switch (col) {
    case nazwa: to.nazwa = from.nazwa; break;
    case node: to.wezel_id = from.wezel_id; break;
    case odleglosc: copy_distance(from, to); break;
    default: break;
    }
}

// ---- Purges

namespace {

// The member pointer selects the profile's list, and Entry is deduced from both list and test, so
// a test for another record does not compile. The remaining entries keep their order but move up:
// indices, pointers and references into the list must be taken again afterwards.
template <typename Entry>
void purge(uint16_t tab, std::vector<Entry> odcinek::*list, bool (*blank)(const Entry &))
{
    if (tab < odcinki.size())
        std::erase_if(odcinki[tab].*list, blank);
}

} // namespace

void usun_puste_oslonowe(uint16_t tab) { purge(tab, &odcinek::oslonowe, oslonowa_pusta); }
void usun_puste_opisy_terenu(uint16_t tab) { purge(tab, &odcinek::opisy_terenu, opis_terenu_pusty); }
void usun_puste_granice(uint16_t tab) { purge(tab, &odcinek::granice, granica_pusta); }
void usun_puste_rzedne(uint16_t tab) { purge(tab, &odcinek::rzedne, rzedna_pusta); }
void usun_puste_przekroje(uint16_t tab) { purge(tab, &odcinek::przekroje, przekroj_pusty); }

void usun_puste_przed_rysunkiem(uint16_t tab)
{
    // Blank terrain descriptions and plot boundaries are left in place here; they have purges of
    // their own.
    usun_puste_oslonowe(tab);
    usun_puste_przekroje(tab);
    usun_puste_rzedne(tab);
}
