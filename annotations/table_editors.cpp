/*
 * Puts five kinds of profile annotation into editable grids: tubes, terrain descriptions, cross
 * sections, ordinates and plot boundaries. Each constructor hands the common frame its columns,
 * texts and the profile member holding its entries. fill_row writes stored values to a grid row,
 * odswiez_1 refreshes the looked-up or computed cells, commit_cell stores an edited text, and
 * after_commit then brings the row back in line with the entry. The terrain and boundary editors
 * remember the outcome of commit_cell for after_commit, so that order must hold. They all work on
 * the profile selected by the shared aktywny_profil, and the accessors at the end give one shared
 * instance of each editor.
 */
#include "annotations/table_editors.h"

#include "annotations/cross_section_row.h"
#include "core/columns/column_model.h"
#include "core/model/value_pair_codec.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/option_globals.h"
#include "files/options/value_lists.h"
#include "platform/number_format.h"
#include "platform/ui.h"

namespace {

using Kind = AnnotationColumn::Kind;

// The arguments come as kind, width, drop list, but the braces fill the column's fields in their
// own order, with the drop list before the width. So col("Opis", Kind::text, 205, true) is a text
// column 205 wide with a drop list. Captions go through fromUtf8 because they hold Polish letters.
AnnotationColumn col(const char *caption, Kind kind, int width, bool drop_list = false)
{
    return {QString::fromUtf8(caption), QString(), kind, drop_list, width};
}

// The most-used value lists the editors' drop lists take (numbering of the settings).
constexpr int list_materials = 0;
constexpr int list_tube_labels = 4;
constexpr int list_tube_types = 7;
constexpr int list_terrain_labels = 9;
constexpr int list_ordinate_labels = 13;

} // namespace

bool paste_is_number(const QString &text)
{
    double v = 0.0;
    // The measure check runs only on a text that parsed, so v is never judged at its initial 0. A
    // text that is no number and a number that is too large end in the same message.
    if (platform::parse_number(text, &v) && !beyond_measures(v))
        return true;
    platform::ui().error(number_format_error_text(text));
    return false;
}

// ---- Protective tubes

TubeEditor::TubeEditor()
    : AnnotationList(
          Config{QStringLiteral("toslonowe"),
                 QString::fromUtf8("Edytor rur osłonowych"),
                 {col("Lp.", Kind::number_of_row, 25), col("Średnica", Kind::number, 75),
                  col("Długość", Kind::number, 75), col("Materiał", Kind::text, 60, true),
                  col("Opis", Kind::text, 205, true), col("Węzeł", Kind::node, 60, true),
                  col("Odległość", Kind::number, 60), col("Typ", Kind::text, 70, true)},
                 QStringLiteral("tb_ProtectingTubesAdd"),
                 QString::fromUtf8("Dodaj rurę osłonową"),
                 QStringLiteral("tb_ProtectingTubesDelete"),
                 QString::fromUtf8("Usuń rurę osłonową"),
                 true,
                 QChar(u'o'),
                 QStringLiteral("msg_ProtectingTubeDeleteQuestion"),
                 QString::fromUtf8("Czy napewno usunąć rurę osłonową: %s\"%s\"?")},
          &odcinek::oslonowe)
{
}

// Works on the profiles handed in, not on the editor's own entries. With three profiles, nr_tab 3
// returns the label unchanged, and so does a tube index past the end of the list.
QString TubeEditor::uzupelnij_opis(const QString &opis, std::size_t nr, uint16_t nr_tab,
                                   const std::vector<odcinek> &profiles)
{
    // The profile index is tested first because the second test already reads profiles[nr_tab].
    if (nr_tab >= profiles.size() || nr >= profiles[nr_tab].oslonowe.size())
        return opis;
    // The leading :: is needed: inside the class the plain name finds this four-argument member
    // and hides the free function.
    return ::uzupelnij_opis(opis, profiles[nr_tab].oslonowe[nr]);
}

// cell_style reads the poza_profilem flag, so a change of distance or length shows in red only
// after this refresh has run.
void TubeEditor::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    // The flag follows the chainage cached before the node is looked up again.
    ustaw_poza_profilem(tab_, items(tab_)[i]);
    AnnotationList::odswiez_1(i, k, tab_);
}

QStringList TubeEditor::drop_list_items(int c) const
{
    switch (c) {
    case tube_columns::material: return najczestsze_wartosci_items(list_materials);
    case tube_columns::opis: return najczestsze_wartosci_items(list_tube_labels);
    case tube_columns::typ: return najczestsze_wartosci_items(list_tube_types);
    // The node column has a drop list too; its items come from the frame through this branch.
    default: return AnnotationList::drop_list_items(c);
    }
}

AnnotationCellStyle TubeEditor::cell_style(int c, int row) const
{
    AnnotationCellStyle style;
    const auto i = entry_of_row(row);
    // The row may show no entry, or its index may lie past the last one, so both are ruled out
    // before the entry is read. Only the distance cell is marked, not the whole row.
    if (c == tube_columns::odleglosc && i && *i < liczba(aktywny_profil) && items(aktywny_profil)[*i].poza_profilem) {
        style.bold = true;
        style.font = QColor(Qt::red);
    }
    return style;
}

// Bold serves as the sign that the tube lies outside the profile. Making another cell of this
// editor bold for a different reason would give it this hint as well.
QString TubeEditor::cell_hint(int c, int row) const
{
    return cell_style(c, row).bold ? tube_outside_profile_hint() : QString();
}

bool TubeEditor::pusty(uint16_t tab_, std::size_t i) const { return oslonowa_pusta(items(tab_)[i]); }

// The number and node cells are not written here, so a caller that changed the entry's place also
// needs odswiez_1.
void TubeEditor::fill_row(std::size_t i, int row, uint16_t tab_)
{
    const oslonowa &r = items(tab_)[i];
    sag.set_cell(tube_columns::srednica, row, number_text(r.srednica));
    sag.set_cell(tube_columns::dlugosc, row, number_text(r.dlugosc));
    sag.set_cell(tube_columns::material, row, r.material);
    sag.set_cell(tube_columns::opis, row, r.opis);
    sag.set_cell(tube_columns::odleglosc, row, number_text(r.odleglosc));
    sag.set_cell(tube_columns::typ, row, r.typ);
}

void TubeEditor::commit_cell(std::size_t i, int c, const QString &text)
{
    zapisz_komorke(items(aktywny_profil)[i], c, text);
}

// Diameter, length and distance are numbers, and a new one can change whether the tube reaches
// outside the profile. The row is therefore refreshed and rewritten from the entry, which replaces
// the typed text with the stored value's own. Text columns stay as they were typed.
void TubeEditor::after_commit(std::size_t i, int c, int row)
{
    if (!numeric_column(c))
        return;
    odswiez_1(i, row, aktywny_profil);
    fill_row(i, row, aktywny_profil);
}

bool TubeEditor::copy_field(int c, std::size_t from, std::size_t to)
{
    // The running number is not data of the tube, so it falls outside the range, and false tells
    // the caller that nothing was copied.
    if (c < tube_columns::srednica || c > tube_columns::typ)
        return false;
    kopiuj_kolumne(items(aktywny_profil)[from], items(aktywny_profil)[to], c);
    return true;
}

QString TubeEditor::description(uint16_t tab_, std::size_t i) const
{
    return ::uzupelnij_opis(items(tab_)[i].opis, items(tab_)[i]);
}

// ---- Terrain descriptions

TerrainDescEditor::TerrainDescEditor()
    : AnnotationList(Config{QStringLiteral("tTerrainDesc"),
                            QStringLiteral("Opisy terenu"),
                            {col("Lp.", Kind::number_of_row, 25), col("Opis", Kind::text, 205, true),
                             col("Skrót", Kind::text, 75), col("Długość", Kind::number, 60),
                             col("Węzeł", Kind::node, 60, true), col("Odległość", Kind::number, 60),
                             col("Kreskowanie", Kind::text, 120, true)},
                            QStringLiteral("tb_TerrainDescAdd"),
                            QStringLiteral("Dodaj opis terenu"),
                            QStringLiteral("tb_TerrainDescDelete"),
                            QString::fromUtf8("Usuń opis terenu"),
                            false,
                            QChar(u't'),
                            QStringLiteral("msg_TerrainDescDeleteQuestion"),
                            QString::fromUtf8("Czy usunąć opis: %s\"%s\"?")},
                     &odcinek::opisy_terenu)
{
}

// Same rule as for tubes: an index outside the given profiles or their descriptions gives the
// label back with its placeholders unfilled.
QString TerrainDescEditor::uzupelnij_opis(const QString &opis, std::size_t nr, uint16_t nr_tab,
                                          const std::vector<odcinek> &profiles)
{
    if (nr_tab >= profiles.size() || nr >= profiles[nr_tab].opisy_terenu.size())
        return opis;
    return ::uzupelnij_opis(opis, profiles[nr_tab].opisy_terenu[nr]);
}

// The hatching cell is written here and not in fill_row, so changing the hatching needs this call
// to become visible.
void TerrainDescEditor::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    sag.set_cell(terrain_columns::kreskowanie, k, hatching_cell(items(tab_)[i]));
    AnnotationList::odswiez_1(i, k, tab_);
}

QStringList TerrainDescEditor::drop_list_items(int c) const
{
    switch (c) {
    case terrain_columns::opis: return najczestsze_wartosci_items(list_terrain_labels);
    // apply_drop_list passes the position in this list straight to hatching_of_item, so the two
    // must keep the same order.
    case terrain_columns::kreskowanie: return hatching_items();
    default: return AnnotationList::drop_list_items(c);
    }
}

// Takes the chosen item in one of three ways. A label may carry an abbreviation and goes through
// the same path as a typed edit, a hatching is stored directly by its position in the list, and
// the remaining columns are left to the frame.
void TerrainDescEditor::apply_drop_list(int item)
{
    // Column and row are read once at the start, so both edits of a label go to the same row
    // whatever the first one does to the cursor.
    const int c = sag.Col;
    const int row = sag.Row;
    const QStringList list = drop_list_items(c);
    // A list of five items accepts 0 to 4; -1, meaning nothing selected, is dropped here, before
    // the list is indexed.
    if (item < 0 || item >= list.size())
        return;
    if (c == terrain_columns::opis) {
        // An item without an abbreviation leaves the one already in the row alone; it does not
        // clear it.
        const LabelItem label = split_label_item(list[item]);
        if (label.has_abbreviation)
            sagAfterEdit(terrain_columns::skrot, row, label.abbreviation);
        sagAfterEdit(terrain_columns::opis, row, label.text);
        return;
    }
    if (c == terrain_columns::kreskowanie) {
        // This must come before the row is looked up, so that the lookup sees the list as
        // first_entry leaves it.
        first_entry();
        const auto i = entry_of_row(row);
        if (!i || *i >= liczba(aktywny_profil))
            return;
        items(aktywny_profil)[*i].kreskowanie = hatching_of_item(item);
        // The hatching bypasses commit_cell, and so after_commit as well, which is why both
        // refresh steps are called by hand.
        odswiez_1(*i, row, aktywny_profil);
        fill_row(*i, row, aktywny_profil);
        return;
    }
    AnnotationList::apply_drop_list(item);
}

// Without a valid active profile the answer is 0, the same as for a profile with no hatching.
int TerrainDescEditor::default_hatching()
{
    return aktywny_profil < odcinki.size() ? odcinki[aktywny_profil].domysl_typ_kresk : 0;
}

void TerrainDescEditor::set_default_hatching(int item)
{
    // Any value but 0 and 1 is ignored and the profile keeps its setting; for example, 2 changes
    // nothing. The test also means that the cast to uint8_t loses nothing.
    if (aktywny_profil < odcinki.size() && (item == 0 || item == 1))
        odcinki[aktywny_profil].domysl_typ_kresk = uint8_t(item);
}

bool TerrainDescEditor::pusty(uint16_t tab_, std::size_t i) const { return opis_terenu_pusty(items(tab_)[i]); }

void TerrainDescEditor::fill_row(std::size_t i, int row, uint16_t tab_)
{
    const teren_opis &r = items(tab_)[i];
    sag.set_cell(terrain_columns::opis, row, r.opis);
    sag.set_cell(terrain_columns::skrot, row, r.skrot);
    sag.set_cell(terrain_columns::dlugosc, row, number_text(r.dlugosc));
    sag.set_cell(terrain_columns::odleglosc, row, number_text(r.odleglosc));
}

void TerrainDescEditor::commit_cell(std::size_t i, int c, const QString &text)
{
    // The outcome is kept because after_commit gets only the indexes and could not tell a refused
    // distance from an accepted one.
    last_commit_ = zapisz_komorke(aktywny_profil, items(aktywny_profil)[i], c, text);
}

void TerrainDescEditor::after_commit(std::size_t i, int c, int row)
{
    if (c != terrain_columns::odleglosc)
        return;
    // A refused distance shows a fixed text in its cell. The return matters: fill_row would
    // overwrite that text at once with the stored distance.
    if (last_commit_ == CellCommit::refused) {
        sag.set_cell(c, row, refused_terrain_distance_cell);
        return;
    }
    odswiez_1(i, row, aktywny_profil);
    fill_row(i, row, aktywny_profil);
}

// The hatching is copied along with the texts and the place, although fill_row does not show it;
// the grid needs odswiez_1 after such a copy.
bool TerrainDescEditor::copy_field(int c, std::size_t from, std::size_t to)
{
    if (c < terrain_columns::opis || c > terrain_columns::kreskowanie)
        return false;
    kopiuj_kolumne(items(aktywny_profil)[from], items(aktywny_profil)[to], c);
    return true;
}

QString TerrainDescEditor::description(uint16_t tab_, std::size_t i) const
{
    return ::uzupelnij_opis(items(tab_)[i].opis, items(tab_)[i]);
}

// ---- Cross sections

CrossSectionEditor::CrossSectionEditor()
    : AnnotationList(Config{QStringLiteral("tprzekroje"),
                            QString::fromUtf8("Edytor przekrojów"),
                            {col("Nazwa", Kind::text, 90), col("Węzeł", Kind::node, 60, true),
                             col("Odległość", Kind::number, 60), col("Teren istn.", Kind::computed, 110),
                             col("Rzędna dna rury", Kind::computed, 110), col("Rzędna dna wykopu", Kind::computed, 110),
                             col("Geo", Kind::computed, 58)},
                            QStringLiteral("tb_CrossSectionAdd"),
                            QString::fromUtf8("Dodaj przekrój"),
                            QStringLiteral("tb_CrossSectionDelete"),
                            QString::fromUtf8("Usuń przekrój"),
                            false,
                            QChar(u'p'),
                            QStringLiteral("msg_CrossSectionDeleteQuestion"),
                            QString::fromUtf8("Czy napewno usunąć przekrój: %s\"%s\"?")},
                     &odcinek::przekroje)
{
}

void CrossSectionEditor::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    // Unlike the other editors, a section keeps the id of a node that is gone.
    const CrossSectionRow row = wypelnij_przekroj(tab_, items(tab_)[i]);
    // The frame's own refresh is not called here, so the node cell has to be set along with the
    // computed ones, all from the same row.
    sag.set_cell(cross_section_columns::node, k, row.wezel);
    sag.set_cell(cross_section_columns::teren, k, row.teren);
    sag.set_cell(cross_section_columns::dno_rury, k, row.dno_rury);
    sag.set_cell(cross_section_columns::dno_wykopu, k, row.dno_wykopu);
    sag.set_cell(cross_section_columns::geo, k, row.geo);
}

AnnotationCellStyle CrossSectionEditor::cell_style(int c, int row) const
{
    AnnotationCellStyle style;
    const auto i = entry_of_row(row);
    // The columns from the existing terrain onwards are computed, and the background colour from
    // the options marks them as such. The last one, Geo, gets the colour but not the bold type.
    if (c >= cross_section_columns::teren && i && *i < liczba(aktywny_profil)) {
        style.background = opcja_kolor_tla_automatu;
        style.bold = c != cross_section_columns::geo;
    }
    return style;
}

// The result is an index into the active profile's sections, so it holds only until the list or
// the active profile changes.
std::optional<std::size_t> CrossSectionEditor::current_section() const
{
    const auto i = entry_of_row(sag.Row);
    if (!i || *i >= liczba(aktywny_profil))
        return std::nullopt;
    return i;
}

bool CrossSectionEditor::pusty(uint16_t tab_, std::size_t i) const { return przekroj_pusty(items(tab_)[i]); }

// Writes just the two stored values. The node and the computed cells belong to odswiez_1, so both
// calls are needed for a complete row.
void CrossSectionEditor::fill_row(std::size_t i, int row, uint16_t tab_)
{
    sag.set_cell(cross_section_columns::nazwa, row, items(tab_)[i].nazwa);
    sag.set_cell(cross_section_columns::odleglosc, row, number_text(items(tab_)[i].odleglosc));
}

void CrossSectionEditor::commit_cell(std::size_t i, int c, const QString &text)
{
    zapisz_komorke(items(aktywny_profil)[i], c, text);
}

void CrossSectionEditor::after_commit(std::size_t i, int c, int row)
{
    // Moving the section changes the terrain and the levels found at its place, so they are looked
    // up again. A new name affects none of them.
    if (c != cross_section_columns::odleglosc)
        return;
    odswiez_1(i, row, aktywny_profil);
    fill_row(i, row, aktywny_profil);
}

bool CrossSectionEditor::copy_field(int c, std::size_t from, std::size_t to)
{
    // The range ends at the distance, because the columns after it are computed and have nothing
    // to copy.
    if (c < cross_section_columns::nazwa || c > cross_section_columns::odleglosc)
        return false;
    kopiuj_kolumne(items(aktywny_profil)[from], items(aktywny_profil)[to], c);
    return true;
}

QString CrossSectionEditor::description(uint16_t tab_, std::size_t i) const { return items(tab_)[i].nazwa; }

// The computed cells need the terrain lines of the active profile, which are prepared here in
// design terrain mode; the boundary editor asks for existing terrain instead.
void CrossSectionEditor::prepare_opening() { przygotuj_linie_terenu(aktywny_profil, line_mode::design_terrain); }

// ---- Extra ordinates

OrdinateEditor::OrdinateEditor()
    : AnnotationList(Config{QStringLiteral("tOrdinates"),
                            QString::fromUtf8("Rzędne terenu"),
                            {col("Lp.", Kind::number_of_row, 25), col("Rzędna", Kind::text, 124),
                             col("Opis", Kind::text, 205, true), col("Linia", Kind::text, 60, true),
                             col("Węzeł", Kind::node, 60, true), col("Odległość", Kind::number, 60)},
                            QStringLiteral("tb_OrdinateAdd"),
                            QString::fromUtf8("Dodaj rzędną"),
                            QStringLiteral("tb_OrdinateDelete"),
                            QString::fromUtf8("Usuń rzędną"),
                            false,
                            QChar(u'r'),
                            QStringLiteral("msg_OrdinatesDeleteQuestion"),
                            QString::fromUtf8("Czy napewno usunąć rzędną: %s\"%s\"?")},
                     &odcinek::rzedne)
{
}

// The line's cell is filled here only, so storing a new line without this call would leave the old
// text in the grid.
void OrdinateEditor::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    sag.set_cell(ordinate_columns::linia, k, line_cell(items(tab_)[i]));
    AnnotationList::odswiez_1(i, k, tab_);
}

QStringList OrdinateEditor::drop_list_items(int c) const
{
    switch (c) {
    case ordinate_columns::opis: return najczestsze_wartosci_items(list_ordinate_labels);
    // The position in this list is what line_of_item turns into the stored line, so the order of
    // the items matters.
    case ordinate_columns::linia: return line_items();
    default: return AnnotationList::drop_list_items(c);
    }
}

void OrdinateEditor::apply_drop_list(int item)
{
    if (sag.Col != ordinate_columns::linia) {
        AnnotationList::apply_drop_list(item);
        return;
    }
    // An item that stands for no line is ignored, so the entry keeps the line it had.
    if (line_of_item(item) == rzedne_npm::no_line)
        return;
    first_entry();
    const auto i = entry_of_row(sag.Row);
    if (!i || *i >= liczba(aktywny_profil))
        return;
    // Stored directly, without commit_cell, so the row is refreshed by the two calls below.
    items(aktywny_profil)[*i].linia = line_of_item(item);
    odswiez_1(*i, sag.Row, aktywny_profil);
    fill_row(*i, sag.Row, aktywny_profil);
}

QChar OrdinateEditor::filtr_klawisza(int c, QChar key, const QString &cell) const
{
    // The ordinate cell holds a pair, so it has its own key filter. The flag passed to it is a
    // mutable member because it has to outlast a single key while this method is const.
    if (c == ordinate_columns::rzedna)
        return filtr_pary(key, cell, drugi_separator_dozwolony_);
    if (c == ordinate_columns::linia)
        return QChar(); // chosen from the list only
    return AnnotationList::filtr_klawisza(c, key, cell);
}

// Static, since it needs only the active profile and not the grid. When that index names no
// profile, nothing is recomputed.
void OrdinateEditor::zamknij()
{
    if (aktywny_profil < odcinki.size())
        przelicz(aktywny_profil, false, pozycje_kolumn[LogicalColumn::dlug]);
}

bool OrdinateEditor::pusty(uint16_t tab_, std::size_t i) const { return rzedna_pusta(items(tab_)[i]); }

void OrdinateEditor::fill_row(std::size_t i, int row, uint16_t tab_)
{
    const rzedne_npm &r = items(tab_)[i];
    sag.set_cell(ordinate_columns::rzedna, row, ordinate_cell(r));
    sag.set_cell(ordinate_columns::opis, row, r.opis);
    sag.set_cell(ordinate_columns::odleglosc, row, number_text(r.odleglosc));
}

// The ordinate is declared as a text column because it can hold two values, so it has to be named
// here to count as a measure.
bool OrdinateEditor::holds_measures(int col) const
{
    return col == ordinate_columns::rzedna || AnnotationList::holds_measures(col);
}

void OrdinateEditor::commit_cell(std::size_t i, int c, const QString &text)
{
    zapisz_komorke(items(aktywny_profil)[i], c, text);
}

void OrdinateEditor::after_commit(std::size_t i, int c, int row)
{
    // The ordinate and the distance need different care: the first rewrites only its own cell,
    // while the second can change the place and refreshes the whole row.
    if (c == ordinate_columns::rzedna) {
        // A pair that is no pair leaves the cell empty until the next refresh.
        const QString text = zaokr(sag.cell(c, row), opcja_zaokrag);
        // The rounded text serves only as a test for an empty result. When there is one, the cell
        // shows the pair as stored in the entry, not the text that was typed.
        sag.set_cell(c, row, text.isEmpty() ? QString() : ordinate_cell(items(aktywny_profil)[i]));
    } else if (c == ordinate_columns::odleglosc) {
        odswiez_1(i, row, aktywny_profil);
        fill_row(i, row, aktywny_profil);
    }
}

bool OrdinateEditor::copy_field(int c, std::size_t from, std::size_t to)
{
    // The line lies inside the range and is copied too, though it can be set only from its list.
    if (c < ordinate_columns::rzedna || c > ordinate_columns::odleglosc)
        return false;
    kopiuj_kolumne(items(aktywny_profil)[from], items(aktywny_profil)[to], c);
    return true;
}

// An ordinate is described by its joined pair of values, not by its label.
QString OrdinateEditor::description(uint16_t tab_, std::size_t i) const
{
    return zlacz(items(tab_)[i].rzedna1, items(tab_)[i].rzedna2, 2);
}

// ---- Plot boundaries

BoundaryEditor::BoundaryEditor()
    : AnnotationList(Config{QStringLiteral("tBoundaryDesc"),
                            QString::fromUtf8("Granice działek"),
                            {col("Lp.", Kind::number_of_row, 25), col("Opis z lewej", Kind::text, 205),
                             col("Opis z prawej", Kind::text, 205), col("Węzeł", Kind::node, 60, true),
                             col("Odległość", Kind::number, 60), col("Kąt", Kind::number, 60)},
                            QStringLiteral("tb_BoundaryDescAdd"),
                            QString::fromUtf8("Dodaj opis granicy działki"),
                            QStringLiteral("tb_BoundaryDescDelete"),
                            QString::fromUtf8("Usuń opis granicy działki"),
                            false,
                            QChar(u'g'),
                            QStringLiteral("msg_BoundaryDescDeleteQuestion"),
                            QString::fromUtf8("Czy usunąć opis granicy działki: %s\"%s\"?")},
                     &odcinek::granice)
{
}

// The angle is written here rather than in fill_row, so every refresh of the row reads it from the
// entry again.
void BoundaryEditor::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    sag.set_cell(boundary_columns::kat, k, number_text(items(tab_)[i].kat));
    AnnotationList::odswiez_1(i, k, tab_);
}

QChar BoundaryEditor::filtr_klawisza(int c, QChar key, const QString &cell) const
{
    if (c == boundary_columns::kat)
        return key; // checked when committed
    return AnnotationList::filtr_klawisza(c, key, cell);
}

// The column is ignored on purpose: the whole row turns italic for an automatic boundary. A row
// without an entry keeps the plain style.
AnnotationCellStyle BoundaryEditor::cell_style(int, int row) const
{
    AnnotationCellStyle style;
    const auto i = entry_of_row(row);
    style.italic = i && *i < liczba(aktywny_profil) && items(aktywny_profil)[*i].automat != 0;
    return style;
}

// No value and false mean different things: the first says that the cursor row shows no boundary,
// the second that its boundary is not automatic.
std::optional<bool> BoundaryEditor::automat_of_current() const
{
    const auto i = entry_of_row(sag.Row);
    if (!i || *i >= liczba(aktywny_profil))
        return std::nullopt;
    return items(aktywny_profil)[*i].automat != 0;
}

void BoundaryEditor::toggle_automat()
{
    const auto i = entry_of_row(sag.Row);
    if (!i || *i >= liczba(aktywny_profil))
        return;
    granica_opis &r = items(aktywny_profil)[*i];
    // Any non-zero value counts as automatic and becomes 0, and 0 becomes 1, so two calls on a
    // boundary marked 1 bring it back to 1.
    r.automat = r.automat ? 0 : 1;
    odswiez_1(*i, sag.Row, aktywny_profil);
    fill_row(*i, sag.Row, aktywny_profil);
}

bool BoundaryEditor::pusty(uint16_t tab_, std::size_t i) const { return granica_pusta(items(tab_)[i]); }

void BoundaryEditor::fill_row(std::size_t i, int row, uint16_t tab_)
{
    const granica_opis &r = items(tab_)[i];
    sag.set_cell(boundary_columns::opis_lewy, row, r.opis_lewy);
    sag.set_cell(boundary_columns::opis_prawy, row, r.opis_prawy);
    sag.set_cell(boundary_columns::odleglosc, row, number_text(r.odleglosc));
}

void BoundaryEditor::commit_cell(std::size_t i, int c, const QString &text)
{
    // As with terrain descriptions, the outcome is kept for after_commit, which must run before
    // the next commit overwrites it.
    last_commit_ = zapisz_komorke(aktywny_profil, items(aktywny_profil)[i], c, text);
}

void BoundaryEditor::after_commit(std::size_t i, int c, int row)
{
    // Only the distance and the angle need a check of the outcome and a refresh; the two
    // designations stay as typed.
    if (c != boundary_columns::odleglosc && c != boundary_columns::kat)
        return;
    // The return keeps the refusal text visible, since the refresh below would put the stored
    // value back in its place.
    if (last_commit_ == CellCommit::refused) {
        sag.set_cell(c, row, refused_boundary_distance_cell);
        return;
    }
    odswiez_1(i, row, aktywny_profil);
    fill_row(i, row, aktywny_profil);
}

bool BoundaryEditor::copy_field(int c, std::size_t from, std::size_t to)
{
    if (c < boundary_columns::opis_lewy || c > boundary_columns::odleglosc)
        return false; // the angle takes no part
    kopiuj_kolumne(items(aktywny_profil)[from], items(aktywny_profil)[to], c);
    return true;
}

// The two sides are joined with a slash and nothing is left out: "12" and "13" give "12/13", while
// a boundary with both sides empty gives just "/".
QString BoundaryEditor::description(uint16_t tab_, std::size_t i) const
{
    return items(tab_)[i].opis_lewy + QChar(u'/') + items(tab_)[i].opis_prawy;
}

void BoundaryEditor::prepare_opening() { przygotuj_linie_terenu(aktywny_profil, line_mode::existing_terrain); }

// ---- The instances

TubeEditor &toslonowe()
{
    // Built on the first call and then reused, so it does not depend on the order in which other
    // files set up their statics. Callers get a reference to the same editor and share its grid
    // and state; the four accessors below work the same way.
    static TubeEditor editor;
    return editor;
}

TerrainDescEditor &tTerrainDesc()
{
    static TerrainDescEditor editor;
    return editor;
}

CrossSectionEditor &tprzekroje()
{
    static CrossSectionEditor editor;
    return editor;
}

OrdinateEditor &tOrdinates()
{
    static OrdinateEditor editor;
    return editor;
}

BoundaryEditor &tBoundaryDesc()
{
    static BoundaryEditor editor;
    return editor;
}
