/*
 * Runs the table in which the crossings of the active profile are edited, on top of a shared
 * annotation list. A typed cell goes through commit_cell into the crossing, and after_commit has
 * odswiez_1 recompute the row. That step refreshes a link to another profile, settles which of
 * ordinate and depth rules, derives the other from the terrain and takes the clearance from
 * oblicz_odstep. Stored ordinates and depths refer to the pipe's bottom, while the cells are
 * shifted by the chosen ordinate mode. The crossing clipboard is shared by copy, cut, paste and
 * row moves.
 */
#include "annotations/crossings_editor.h"

#include "annotations/crossing_clearance.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/lookups.h"
#include "core/recompute/terrain_lines.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "core/state/schowek_kolizji.h"
#include "files/options/window_choices.h"
#include "core/state/topcje_state.h"
#include "files/options/value_lists.h"
#include "platform/clipboard.h"
#include "platform/number_format.h"
#include "platform/ui.h"
#include "templates/crossing_label.h"
#include "templates/open_project/open_project_tags.h"

#include <algorithm>
#include <cmath>

Ttkolizje tkolizje_edytor;

namespace {

using K = AnnotationColumn::Kind;

const QChar check_on(0x0163);  // "ţ"
const QChar check_off(0x00A8); // "¨"

// The columns a linked crossing takes from the other profile.
bool from_link(int col)
{
    // Depth is locked along with the ordinate: committing a depth makes it rule, and odswiez_1
    // would then replace the ordinate taken from the link with terrain less depth.
    return col == Ttkolizje::c_medium || col == Ttkolizje::c_srednica || col == Ttkolizje::c_rzedna ||
           col == Ttkolizje::c_zaglebienie || col == Ttkolizje::c_wysokosc;
}

// Besides reading typed text, this reads back what number_text printed, so that a stored value
// equals the rounded one on screen. The success flag is dropped, so a caller cannot tell
// unreadable text from a number.
double number_of(const QString &text)
{
    double v = 0.0;
    platform::parse_number(text, &v);
    return v;
}

} // namespace

// The position of an entry in the column list is its column number in the table, which the c_
// constants must match; adding or moving a column means changing both.
Ttkolizje::Ttkolizje()
    : AnnotationList<kolizja>(
          Config{QStringLiteral("tkolizje"),
                 QStringLiteral("Edytor kolizji"),
                 {{QStringLiteral("Medium"), {}, K::text, true, 90},
                  {QStringLiteral("Średnica/szer."), QStringLiteral("[mm]"), K::number, false, 80},
                  {QStringLiteral("Rzędna"), QStringLiteral("[m]"), K::number, false, 64},
                  {QStringLiteral("Opis"), {}, K::text, true, 110},
                  {QStringLiteral("Węzeł"), {}, K::node, true, 70},
                  {QStringLiteral("Odległość"), QStringLiteral("[m]"), K::number, false, 64},
                  {QStringLiteral("H"), QStringLiteral("[m]"), K::computed, false, 56},
                  {QStringLiteral("Zagłębienie"), QStringLiteral("[m]"), K::number, false, 70},
                  {QStringLiteral("Rzędna rury"), QStringLiteral("[m]"), K::computed, false, 70},
                  {QStringLiteral("Proj."), {}, K::check, false, 40},
                  {QStringLiteral("Do us."), {}, K::check, false, 40},
                  {QStringLiteral("Wys."), QStringLiteral("[mm]"), K::number, false, 50},
                  {QStringLiteral("Kąt"), QStringLiteral("[°]"), K::number, false, 50}},
                 QStringLiteral("tb_CrossingAdd"),
                 QStringLiteral("Wstaw bieżącą kolizję"),
                 QStringLiteral("tb_CrossingDelete"),
                 QStringLiteral("Usuń bieżącą kolizję"),
                 true,
                 QChar('k'),
                 QStringLiteral("msg_CrossingDeleteQuestion"),
                 QStringLiteral("Czy napewno usunąć kolizję: %s\"%s\"?")},
          &odcinek::kolizje)
{
}

kolizja Ttkolizje::czysty_wpis() const
{
    kolizja k;
    k.h_pionowe = 0.0;
    k.h_netto = 0.0;
    k.kat = 90.0;
    return k;
}

bool Ttkolizje::no_filter() const { return filter_shows_all() && cb_medium.isEmpty(); }

// The angle is not tested because a new entry already starts at 90. Node, depth, link and check
// marks do not count either, so an entry holding just those is still empty.
bool Ttkolizje::pusty(uint16_t tab_, std::size_t i) const
{
    const kolizja &k = items(tab_)[i];
    return k.medium.isEmpty() && k.opis.isEmpty() && k.srednica == 0 && k.srednica2 == 0 && k.wysokosc == 0 &&
           k.rzedna == 0 && k.odleglosc == 0;
}

// Part of a medium is enough to match, and an empty filter lets each crossing through.
bool Ttkolizje::passes_filters(uint16_t tab_, std::size_t i) const
{
    return cb_medium.isEmpty() || items(tab_)[i].medium.contains(cb_medium);
}

void Ttkolizje::prepare_opening() { przygotuj_linie_terenu(aktywny_profil, line_mode::design_terrain); }

void Ttkolizje::after_refresh(int shown)
{
    // The status text reads as shown out of total, for example "3/10".
    sb_text = QStringLiteral("%1/%2").arg(shown).arg(liczba(tab));
}

void Ttkolizje::odswiez(uint16_t tab_, bool czysc_puste)
{
    // Settles for each crossing whether its depth (1) or its ordinate (0) rules in odswiez_1. An
    // ordinate of 101.50 with depth 0 gives 0, whatever the option says; in other cases the option
    // decides. This overrides the priority that commit_cell set, so a full refresh may change
    // which value rules.
    if (tab_ < odcinki.size())
        for (kolizja &k : items(tab_))
            k.priorytet_zaglebienia = k.rzedna != 0 && k.zaglebienie == 0 ? 0 : (topcje.cb_CrossingDepthLikeConst ? 1 : 0);
    AnnotationFrame::odswiez(tab_, czysc_puste);
}

// Recomputes entry i and writes it to table row k. The order matters: link first, then the entered
// values, then the chainage, then ordinate or depth, and the clearance once the bottom ordinate is
// final.
void Ttkolizje::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    if (liczba(tab_) == 0 || i >= liczba(tab_))
        return;
    kolizja &c = items(tab_)[i];
    // oblicz_odstep writes the net clearance only when it is computed and not positive, so an old
    // shortfall would survive without this reset.
    c.h_netto = clearance_not_computed;
    // An empty description takes the first entry of value list 3, which is the text before the
    // first separator. A list without a separator fills nothing in.
    if (c.opis.isEmpty() && topcje.cb_CrossingEditorAutoDescription) {
        const QString &list = najczestsze_wartosci[3];
        const qsizetype at = list.indexOf(QChar(0x00A4));
        if (at >= 0)
            c.opis = list.left(at);
    }
    sag.set_cell(c_opis, k, c.opis);
    const int32_t idx = c.wezel_id == 0 ? -1 : node_id2idx(tab_, c.wezel_id, odcinki);
    if (idx < 0) {
        // no place on the profile (no node, or its node is gone: the crossing keeps the
        // node id): the row shows what the crossing holds, and nothing is computed
        show_own_values(c, k);
        sag.set_cell(c_wezel, k, QString());
        return;
    }
    const wezel &w = odcinki[tab_].wezly[std::size_t(idx)];
    // An unnamed node is called by its position counted from one: index 2 gives "nr 3".
    c.nazwa_wezla = w.wez.isEmpty() ? QStringLiteral("nr %1").arg(idx + 1) : w.wez.text();
    sag.set_cell(c_wezel, k, c.nazwa_wezla);

    if (kolizja_polaczona(c, tab_)) {
        const bool exists =
            std::any_of(odcinki.begin(), odcinki.end(), [&](const odcinek &o) { return o.idp == c.pol_odcinek_id; });
        if (!exists) {
            const QString q = fill_placeholders(
                read_lang_msg(QStringLiteral("msg_CrossingLinkDeleteQuestion"),
                              QStringLiteral("Kolizja (%s) jest połączona z nieistniejącym węzłem.%s Usunąć to połączenie?")),
                {uzupelnij_opis(c.opis, i, tab_, open_project_for_tags()), QStringLiteral("\r")});
            // Passing false avoids entering odswiez_1 again from inside itself; the rest of this
            // call goes on with the cleared link, as c refers to the same entry. After any other
            // answer the link stays, and the next refresh of this row asks again.
            if (platform::ui().ask(q, platform::Buttons::YesNo) == platform::Answer::Yes)
                usun_polaczenie_kolizji(tab_, i, false);
        } else {
            odswiez_polaczenie(c, tab_);
        }
    }
    // Comes after the link refresh, which may just have changed the medium, the diameters and the
    // ordinate.
    show_own_values(c, k);

    // the cached chainage first, so that the ordinate, the depth and the clearance are
    // all taken at the node's present chainage
    c.pikieta_wezla = w.odl;
    const int m = tkolizje.rg_PipeOrdinateMode;
    const double d = c.srednica;
    const double x = c.pikieta_wezla + c.odleglosc;
    // Shift from the pipe's bottom to the level the user chose to see, in metres from a diameter
    // in millimetres: mode 1 with 200 mm gives 0.10, mode 0 gives nothing.
    const double axis = m * d / 2000.0;
    if (c.priorytet_zaglebienia) {
        const double T = teren_odniesienia(tab_, x, c.projektowana != 0, open_project_for_tags());
        if (T == no_ordinate)
            sag.set_cell(c_rzedna, k, read_lang_msg(QStringLiteral("msg_Error"), QStringLiteral("błąd")));
        else {
            // With terrain 100.00, depth 1.50 and a shift of 0.10 the cell shows 98.60 and the
            // stored bottom becomes 98.50. Reading the cell back keeps the stored ordinate equal
            // to the rounded one shown. Without terrain the stored ordinate is left alone.
            sag.set_cell(c_rzedna, k, number_text(T - c.zaglebienie + axis));
            c.rzedna = number_of(sag.cell(c_rzedna, k)) - axis;
        }
    } else {
        sag.set_cell(c_rzedna, k, number_text(c.rzedna + axis));
    }

    // Needs the final ordinate and chainage set above, and also stores the pipe's ordinate in the
    // crossing.
    const ClearanceFigures f = oblicz_odstep(c, tab_);
    if (f.O == no_ordinate) {
        sag.set_cell(c_h, k, QString());
        sag.set_cell(c_rzedna_rury, k, QString());
    } else {
        // the position shows as the sign; the stored clearance is the rounded H
        c.h_pionowe = number_of(number_text(f.H));
        sag.set_cell(c_h, k,
                     c.h_pionowe > 0 ? QLatin1Char(f.below ? '-' : '+') + number_text(c.h_pionowe) : number_text(0.0));
        sag.set_cell(c_rzedna_rury, k, number_text(f.O));
    }

    if (c.priorytet_zaglebienia) {
        sag.set_cell(c_zaglebienie, k, number_text(c.zaglebienie - axis));
    } else {
        const double T = teren_odniesienia(tab_, x, c.projektowana != 0, open_project_for_tags());
        if (T == no_ordinate)
            sag.set_cell(c_zaglebienie, k, QString());
        else {
            // The inverse of the case above: terrain 100.00, bottom 98.50 and a shift of 0.10 show
            // 1.40, and adding the shift back stores a depth of 1.50 down to the bottom.
            sag.set_cell(c_zaglebienie, k, number_text(T - c.rzedna - axis));
            c.zaglebienie = number_of(sag.cell(c_zaglebienie, k)) + axis;
        }
    }
}

// Writes what the crossing itself holds, without looking at the profile. odswiez_1 relies on it
// alone for a crossing without a place, and otherwise overwrites the derived cells afterwards.
void Ttkolizje::show_own_values(const kolizja &c, int k)
{
    const double axis = tkolizje.rg_PipeOrdinateMode * c.srednica / 2000.0;
    sag.set_cell(c_medium, k, c.medium);
    sag.set_cell(c_wysokosc, k, number_text(c.wysokosc));
    sag.set_cell(c_kat, k, number_text(c.kat));
    // A second diameter shows as a pair such as "200/250", the form commit_cell accepts.
    sag.set_cell(c_srednica, k,
                 c.srednica2 != 0 ? number_text(c.srednica) + QLatin1Char('/') + number_text(c.srednica2)
                                  : number_text(c.srednica));
    sag.set_cell(c_odleglosc, k, number_text(c.odleglosc));
    sag.set_cell(c_projektowana, k, QString(c.projektowana ? check_on : check_off));
    sag.set_cell(c_do_usuniecia, k, QString(c.do_usuniecia ? check_on : check_off));
    // the ordinate and the depth as entered; the one that does not rule is derived later,
    // where the crossing has a place
    sag.set_cell(c_rzedna, k, c.rzedna != 0 || !c.priorytet_zaglebienia ? number_text(c.rzedna + axis) : QString());
    sag.set_cell(c_zaglebienie, k,
                 c.zaglebienie != 0 || c.priorytet_zaglebienia ? number_text(c.zaglebienie - axis) : QString());
    // Cleared so that figures of an earlier place do not remain when odswiez_1 stops before the
    // clearance.
    sag.set_cell(c_h, k, QString());
    sag.set_cell(c_rzedna_rury, k, QString());
}

QString Ttkolizje::uzupelnij_opis(const QString &opis, std::size_t nr, uint16_t nr_tab, const TagProject &project)
{
    return uzupelnij_opis_kolizji(opis, nr, nr_tab, project);
}

// The leading :: picks the free function; without it the method would call itself without end.
void Ttkolizje::przelicz_kolizje(uint16_t tab_) { ::przelicz_kolizje(tab_); }

// Drops the link but keeps the medium, ordinate and diameters last copied from the other profile,
// which become the crossing's own and editable again. With odswiez_ set, the result is written to
// the selected row, so kol_idx_ must then be the entry of that row.
void Ttkolizje::usun_polaczenie_kolizji(uint16_t tab_, std::size_t kol_idx_, bool odswiez_)
{
    if (kol_idx_ >= liczba(tab_))
        return;
    kolizja &k = items(tab_)[kol_idx_];
    k.pol_odcinek_id = 0;
    k.pol_wezel_id = 0;
    k.pol_odleglosc = 0.0;
    if (odswiez_)
        odswiez_1(kol_idx_, sag.Row, tab_);
}

QString Ttkolizje::description(uint16_t tab_, std::size_t i) const
{
    return uzupelnij_opis(items(tab_)[i].opis, i, tab_, open_project_for_tags());
}

void Ttkolizje::FormShow()
{
    cb_medium_items.clear();
    if (aktywny_profil < odcinki.size())
        for (const kolizja &k : items(aktywny_profil))
            if (!cb_medium_items.contains(k.medium, Qt::CaseInsensitive))
                cb_medium_items << k.medium;
    cb_medium_items.sort();
}

void Ttkolizje::FormClose()
{
    sag.Row = 2;
    sag.Col = 0;
}

// ---- editing ----

void Ttkolizje::commit_cell(std::size_t i, int col, const QString &text)
{
    kolizja &k = items(aktywny_profil)[i];
    const double v = number_of(text);
    // Typed ordinates and depths refer to the level shown, so this shift is taken off an ordinate
    // and added to a depth to store the bottom.
    const double axis = tkolizje.rg_PipeOrdinateMode * k.srednica / 2000.0;
    switch (col) {
    case c_medium: {
        // The medium may carry a depth after a bar: "gaz|1.2" stores "gaz", depth 1.2 and lets the
        // depth rule. This depth is taken to the pipe's bottom, without the shift. If it is
        // unreadable or out of range, the medium is still cut at the bar and the depth stays as it
        // was.
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        k.medium = bar < 0 ? text : text.left(bar);
        if (bar >= 0) {
            double depth = 0.0;
            if (platform::parse_number(popraw_separator(text.mid(bar + 1)).trimmed(), &depth) && !beyond_measures(depth)) {
                k.zaglebienie = depth;
                k.priorytet_zaglebienia = 1;
            }
            sag.set_cell(c_medium, commit_row, k.medium);
        }
        break;
    }
    case c_srednica:
        k.srednica = wyciag(text, PairSide::min);
        // Without a slash the second diameter must go back to zero, as oblicz_odstep derives a
        // wall thickness from it whenever it is above zero.
        k.srednica2 = text.contains(QLatin1Char('/')) ? wyciag(text, PairSide::max) : 0.0;
        break;
    case c_rzedna:
        // With a shift of 0.10, a typed 98.60 is stored as 98.50. Clearing the priority makes
        // odswiez_1 derive the depth from this ordinate.
        k.rzedna = v - axis;
        k.priorytet_zaglebienia = 0;
        break;
    case c_opis: k.opis = text; break;
    case c_odleglosc: k.odleglosc = v; break;
    case c_zaglebienie:
        k.zaglebienie = v + axis;
        k.priorytet_zaglebienia = 1;
        break;
    // The check columns ignore the text and flip the flag, so committing the same cell twice
    // restores it.
    case c_projektowana: k.projektowana = !k.projektowana; break;
    case c_do_usuniecia: k.do_usuniecia = !k.do_usuniecia; break;
    case c_wysokosc: k.wysokosc = v; break;
    case c_kat: k.kat = v; break;
    default: break;
    }
}

// The whole row is recomputed because one number moves others: a new diameter changes the shift,
// the clearance and the derived ordinate or depth.
void Ttkolizje::after_commit(std::size_t i, int col, int row)
{
    switch (col) {
    case c_srednica:
    case c_rzedna:
    case c_odleglosc:
    case c_zaglebienie:
    case c_projektowana:
    case c_do_usuniecia:
    case c_wysokosc:
    case c_kat: odswiez_1(i, row, aktywny_profil); break;
    default: break;
    }
}

// Copies one column's data between two entries and returns false for a column it does not copy,
// such as the depth, the angle or the check marks.
bool Ttkolizje::copy_field(int col, std::size_t from, std::size_t to)
{
    auto &l = items(aktywny_profil);
    const kolizja &a = l[from];
    kolizja &b = l[to];
    switch (col) {
    case c_medium: b.medium = a.medium; return true;
    case c_srednica:
        b.srednica = a.srednica;
        b.srednica2 = a.srednica2;
        return true;
    case c_rzedna: b.rzedna = a.rzedna; return true;
    case c_opis: b.opis = a.opis; return true;
    case c_wezel: b.wezel_id = a.wezel_id; return true;
    case c_odleglosc:
        // The place is the sum of node chainage and distance, so the cached chainage travels with
        // the distance.
        b.odleglosc = a.odleglosc;
        b.pikieta_wezla = a.pikieta_wezla;
        return true;
    case c_wysokosc: b.wysokosc = a.wysokosc; return true;
    default: return false;
    }
}

// This replaces whatever kopiuj had put there, so a paste after a move gives the moved crossing.
void Ttkolizje::swap_entries(uint16_t tab_, std::size_t a, std::size_t b)
{
    // a move passes the crossing through the crossing clipboard, which keeps it
    schowek_kolizji = items(tab_)[a];
    AnnotationList<kolizja>::swap_entries(tab_, a, b);
}

// Returns the key to accept it or a null character to refuse it. A node cell that already has five
// characters takes just backspace and a slash.
QChar Ttkolizje::filtr_klawisza(int col, QChar key, const QString &cell) const
{
    if (col == c_wezel)
        return cell.size() > 4 && key != QChar(8) && key != QLatin1Char('/') ? QChar() : key;
    if (!numeric_column(col))
        return key;
    if (key == QLatin1Char('/'))
        return col == c_srednica && !cell.contains(QLatin1Char('/')) ? key : QChar();
    // each number of a pair may hold its own decimal separator
    return filtr_liczby(key, col == c_srednica ? cell.mid(cell.indexOf(QLatin1Char('/')) + 1) : cell);
}

QStringList Ttkolizje::drop_list_items(int col) const
{
    switch (col) {
    case c_medium: return najczestsze_wartosci_items(2);
    case c_opis: return najczestsze_wartosci_items(3);
    // A negative cb_wez_1 means there are no nodes to offer; otherwise the list starts at that
    // position.
    case c_wezel: return cb_wez_1 >= 0 ? cb_wez.mid(cb_wez_1) : QStringList();
    default: return {};
    }
}

// Gives null for a row without an entry. The pointer leads into the profile's list, so do not keep
// it across an insertion or deletion.
const kolizja *Ttkolizje::shown(int row) const
{
    const auto i = entry_of_row(row);
    return i && *i < liczba(aktywny_profil) ? &items(aktywny_profil)[*i] : nullptr;
}

bool Ttkolizje::cell_editable(int col, int row) const
{
    // A value typed here would be lost, as the next link refresh takes it from the other profile
    // again.
    if (const kolizja *k = shown(row); k && kolizja_polaczona(*k, aktywny_profil) && from_link(col))
        return false;
    return AnnotationFrame::cell_editable(col, row);
}

AnnotationCellStyle Ttkolizje::cell_style(int col, int row) const
{
    AnnotationCellStyle s;
    if (col == c_h || col == c_rzedna_rury)
        s.background = opcja_kolor_tla_automatu;
    const kolizja *k = shown(row);
    if (!k)
        return s;
    s.italic = k->automat != 0;
    if (kolizja_polaczona(*k, aktywny_profil) && from_link(col))
        s.background = QColor(0xFF, 0xFF, 0xDC);
    if (col == c_h) {
        // Written as a negation so that a value that is not a number is marked too. A collision
        // with the pipe is bold red, a short net clearance plain red.
        if (!(k->h_pionowe > 0)) {
            s.font = QColor(Qt::red);
            s.bold = true;
            s.italic = false;
        }
        // Relies on clearance_not_computed being above zero; otherwise each H without a net figure
        // would turn red.
        if (!(k->h_netto > 0))
            s.font = QColor(Qt::red);
    }
    return s;
}

QString Ttkolizje::cell_hint(int col, int row) const
{
    const kolizja *k = col == c_h ? shown(row) : nullptr;
    if (!k)
        return QString();
    // The number replaces the literal "%.3f" of the message, without its sign: -0.05 appears as
    // 0.050. A translation without that mark shows no number.
    const auto hint = [](const char *key, const char *text, double v) {
        QString t = read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(text));
        return t.replace(QStringLiteral("%.3f"), platform::format_fixed(std::abs(v), 3));
    };
    // Tested before the net clearance, so a collision with the pipe itself is named first.
    if (k->h_pionowe <= 0)
        return hint("msg_CrossingWithPipe", "Kolizja z rurą: %.3f m", k->h_pionowe);
    if (k->h_netto <= 0)
        return hint("msg_CrossingWithProtectingTube", "Kolizja z rurą osłonową: %.3f m", k->h_netto);
    return QString();
}

// ---- commands ----

void Ttkolizje::kopiuj()
{
    if (const auto i = entry_of_row(sag.Row); i && *i < liczba(aktywny_profil))
        schowek_kolizji = items(aktywny_profil)[*i];
}

void Ttkolizje::wytnij()
{
    const auto i = entry_of_row(sag.Row);
    if (!i || *i >= liczba(aktywny_profil))
        return;
    // The copy has to be taken while the row still points at the entry about to be deleted.
    kopiuj();
    const int r = sag.Row;
    usun(aktywny_profil, *i, false);
    odswiez(aktywny_profil);
    // Keeps the cursor in place, or on the new last row when the last one was cut.
    sag.Row = std::min(r, last_row());
}

bool Ttkolizje::wklej()
{
    // The clipboard counts as empty by its medium alone, which pm_kolizjePopup tests in the same
    // way.
    if (schowek_kolizji.medium == schowek_kolizji_pusty)
        return false;
    const auto i = entry_of_row(sag.Row);
    if (!i || *i >= liczba(aktywny_profil))
        return false;
    kolizja &k = items(aktywny_profil)[*i];
    // Pasting overwrites the selected crossing instead of adding one. It keeps its own id, so that
    // two crossings do not share one; the node, the distance and any link come from the copy.
    const uint16_t own_id = k.kolizja_id;
    k = schowek_kolizji;
    k.kolizja_id = own_id;
    const int r = sag.Row;
    odswiez(aktywny_profil);
    sag.Row = std::min(r, last_row());
    return true;
}

void Ttkolizje::kopiuj_wartosc()
{
    if (!editing)
        platform::clipboard().set_text(sag.cell(sag.Col, sag.Row));
}

void Ttkolizje::wklej_wartosc()
{
    if (editing)
        return;
    // A check cell keeps its mark, since commit_cell flips the flag without reading the text.
    if (column(sag.Col).kind != AnnotationColumn::Kind::check)
        sag.set_cell(sag.Col, sag.Row, platform::clipboard().text());
    sagAfterEdit(sag.Col, sag.Row, sag.cell(sag.Col, sag.Row));
}

void Ttkolizje::usun_polaczenie()
{
    if (const auto i = entry_of_row(sag.Row); i && *i < liczba(aktywny_profil))
        usun_polaczenie_kolizji(aktywny_profil, *i, true);
}

void Ttkolizje::mi_AutomaticClick()
{
    if (const auto i = entry_of_row(sag.Row); i && *i < liczba(aktywny_profil)) {
        kolizja &k = items(aktywny_profil)[*i];
        k.automat = !k.automat;
        odswiez_1(*i, sag.Row, aktywny_profil);
    }
}

void Ttkolizje::rg_PipeOrdinateModeClick(int mode)
{
    tkolizje.rg_PipeOrdinateMode = mode;
    // Each shown ordinate and depth contains the shift, so the whole table is rebuilt; the stored
    // values still refer to the bottom.
    odswiez(aktywny_profil);
}

Ttkolizje::PopupState Ttkolizje::pm_kolizjePopup() const
{
    PopupState p;
    const bool table = !pusta_tabela && liczba(aktywny_profil) > 0;
    const kolizja *k = table ? shown(sag.Row) : nullptr;
    p.copy = p.cut = table;
    p.paste = k && schowek_kolizji.medium != schowek_kolizji_pusty;
    p.copy_value = !sag.cell(sag.Col, sag.Row).isEmpty();
    // Tests the id alone, unlike kolizja_polaczona, so a link that names the crossing's own
    // profile can be removed as well.
    p.unlink = k && k->pol_odcinek_id != 0;
    p.link = k && k->wezel_id != 0;
    p.automat = k && k->automat != 0;
    return p;
}
