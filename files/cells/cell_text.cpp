/*
 * Turns one value of a node into the text of its table cell. The tekst_komorki overloads look the
 * node up and return an empty text when there is none; otherwise node_text picks the rule for the
 * column and leaves the plain measures to measured_text. The profiles, options and flow factor
 * travel in a CellSource, so the same rules serve the open project and profiles handed in by a
 * caller. The formula column goes its own way through formula_cell, which decides between showing
 * the text and evaluating it.
 */
#include "files/cells/cell_text.h"

#include "core/columns/column_model.h"
#include "core/formula/calc_express.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "core/queries/bends.h"
#include "core/queries/kept_choices.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"

#include <cmath>

namespace {

using L = LogicalColumn;

uint8_t decimals(L l) { return miejsca_dziesietne_kolumn[l]; }

QString fixed(double value, L l) { return tekst_liczby(value, decimals(l)); }

QString pair(const dwie_wart &w, L l) { return zlacz(w, decimals(l)); }

// An entered terrain or line, or the value in effect when nothing was entered.
QString entered_or_effective(const dwie_wart &entered, const dwie_wart &effective, L l)
{
    // The effective pair replaces the entered one only when both sides are the empty marker; with
    // one side entered, the entered pair is shown as it is.
    return pair(pusta_para(entered) ? effective : entered, l);
}

// Diameters (mm) of the pipes arriving at and leaving node wez.
struct NodeDiameters {
    double before;
    double after;
};
NodeDiameters diameters(const CellSource &source, uint16_t tab, uint16_t wez)
{
    static const QString s1 = QStringLiteral("s1");
    // The arriving pipe belongs to the segment that starts at the node before, so the first node
    // asks for index -1.
    return {fi(tab, static_cast<int32_t>(wez) - 1, s1, source.profiles), fi(tab, wez, s1, source.profiles)};
}

uint8_t reference(const CellSource &source, uint16_t tab)
{
    return kept_choices(tab, source.profiles, source.active_profile, source.panel).reference;
}

// The stored invert raised to the pipe reference chosen (axis or top), unless the option
// to show the bottom always is on.
QString invert_text(const CellSource &source, uint16_t tab, uint16_t wez, const wezel &w)
{
    // The reference counts radii above the invert: 0 is the invert, 1 the axis, 2 the top.
    const int k = source.options.cb_AlwaysShowBottomPipe ? 0 : reference(source, tab);
    const NodeDiameters d = diameters(source, tab, wez);
    // Dividing millimetres by 2000 gives the radius in metres. With a 200 mm pipe and k = 1 an
    // invert of 100.00 shows as 100.10, and with k = 2 as 100.20. Each side uses its own pipe, so
    // the two can differ even where the stored inverts are equal.
    return zlacz(w.dno.s1 + k * d.before / 2000.0, w.dno.s2 + k * d.after / 2000.0, decimals(L::dno));
}

// The stored depth, to the pipe reference when depths are measured to it.
QString depth_text(const CellSource &source, uint16_t tab, uint16_t wez, const wezel &w)
{
    // z is 0 when depths are measured to the invert, which leaves the stored depth unchanged.
    const int z = source.zaglebienie * reference(source, tab);
    const NodeDiameters d = diameters(source, tab, wez);
    // Subtracted where invert_text adds, because a higher point of the pipe lies less deep: 2.00
    // to the axis of a 200 mm pipe shows as 1.90.
    return zlacz(w.zag.s1 - z * d.before / 2000.0, w.zag.s2 - z * d.after / 2000.0, decimals(L::zag));
}

// "D" marks a segment whose pipe does not come from a pipe system.
QString pipe_text(const wezel &w) { return w.typosz_idx >= 0 && w.tidx >= 0 ? QString() : QStringLiteral("D"); }

QString count_text(uint16_t in_node, std::size_t in_profile)
{
    // The node's count comes first, then the whole profile's: 2/5 means two of the profile's five.
    return QStringLiteral("%1/%2").arg(in_node).arg(in_profile);
}

QString crossings_text(const CellSource &source, uint16_t tab, uint16_t wez)
{
    // The size is read only for a profile that exists, since indexing the vector past its end is
    // undefined.
    const std::size_t all = tab < source.profiles.size() ? source.profiles[tab].kolizje.size() : 0;
    return count_text(zlicz_kolizje_w_wezle(tab, wez, source.profiles), all);
}

QString tubes_text(const CellSource &source, uint16_t tab, uint16_t wez)
{
    const std::size_t all = tab < source.profiles.size() ? source.profiles[tab].oslonowe.size() : 0;
    return count_text(zlicz_oslonowe_w_wezle(tab, wez, source.profiles), all);
}

// A plan coordinate as given. Of a node given the other coordinate alone it is empty, so
// that the one missing shows; a node given neither shows 0 in both.
QString coordinate_text(const PlanPoint &p, PlanAxis a, L l)
{
    const std::optional<double> v = p.coordinate(a);
    // A node given neither coordinate passes this test and gets the 0 below.
    if (!v && !p.none())
        return {};
    return fixed(v.value_or(0.0), l);
}

QString measured_text(const CellSource &source, const wezel &w, L l)
{
    switch (l) {
    case L::odl: return fixed(w.odl, l);
    case L::dlug: return fixed(w.dlug, l);
    case L::kat: return fixed(w.kat, l);
    case L::rad: return fixed(w.rad, l);
    case L::rad_h: return fixed(w.rad_h, l);
    case L::wsplx: return coordinate_text(w.wspl, PlanAxis::x, l);
    case L::wsply: return coordinate_text(w.wspl, PlanAxis::y, l);
    // Flows are stored in one unit and scaled only for display: with a factor of 1/3.6, a stored
    // 36 shows as 10.
    case L::flow: return fixed(w.flow * source.flow_factor, l);
    case L::sflow: return fixed(w.sflow * source.flow_factor, l);
    default: return {};
    }
}

// A slope of 0.5 per cent shows as 5 in mode 1 and as 200, meaning 1:200, in mode 2. A level pipe
// has no such inverse, so it shows 0 instead of dividing by zero.
QString spad_text(const TopcjeState &options, double spad)
{
    switch (options.cb_GradientMode) {
    case 1: return fixed(spad * 10.0, L::spad);
    case 2: return fixed(spad == 0.0 ? 0.0 : 100.0 / spad, L::spad);
    default: return fixed(spad, L::spad);
    }
}

QString node_text(const CellSource &source, uint16_t tab, uint16_t wez, const wezel &w, L l, TCalcExpress &ce)
{
    switch (l) {
    case L::ter: return entered_or_effective(w.ter, w.ter_ef, l);
    case L::terp: return entered_or_effective(w.terp, w.terp_ef, l);
    case L::lin: return entered_or_effective(w.lin, w.lin_ef, l);
    case L::lin2: return entered_or_effective(w.lin2, w.lin2_ef, l);
    case L::dno: return invert_text(source, tab, wez, w);
    case L::zag: return depth_text(source, tab, wez, w);
    case L::spad: return spad_text(source.options, w.spad);
    case L::szer: return pair(w.szer, l);
    case L::fi: return pair(w.fi, l);
    case L::scale: return QString::number(skalaX(tab, wez, source.profiles));
    case L::mat: return w.mat;
    case L::kom: return w.kom;
    case L::wez: return w.wez;
    case L::obiekt: return obiekt2nazwa(w.obiekt, false);
    case L::pipe: return pipe_text(w);
    case L::kol: return crossings_text(source, tab, wez);
    case L::osl: return tubes_text(source, tab, wez);
    case L::user1: return formula_cell(tab, wez, ce, source.profiles).text;
    // Columns that measured_text does not know either end up as an empty text.
    default: return measured_text(source, w, l);
    }
}

} // namespace

// The comparison is exact, so the marker has to be stored unchanged for a pair to count as empty.
bool pusta_para(const dwie_wart &w) { return w.s1 == opcja_zero && w.s2 == opcja_zero; }

bool kolumna_odcinka(LogicalColumn l)
{
    return l == L::fi || l == L::dlug || l == L::spad || l == L::mat || l == L::szer || l == L::pipe;
}

FormulaCell formula_cell(uint16_t tab, uint16_t wez, TCalcExpress &ce, const std::vector<odcinek> &profiles)
{
    // This returns before the evaluator is touched, so evaluated stays false and callers can tell
    // that there is no new value.
    if (opcja_calc_column_formula.isEmpty() || !node_at(tab, wez, profiles))
        return FormulaCell{};
    return evaluate_formula_cell(opcja_calc_column_formula, ce);
}

// A filled formula that still holds a word or a clock time is text, not arithmetic.
bool shown_as_text(const QString &filled)
{
    // A time such as 12:30 is caught by its colon. The letter test below also takes 1e3 as text
    // because of its e, while 2*3 goes on to be computed.
    if (filled.isEmpty() || filled.contains(QChar(u':')))
        return true;
    for (QChar c : filled) {
        const char16_t u = c.toLower().unicode();
        if (u >= u'a' && u <= u'z')
            return true;
    }
    return false;
}

FormulaCell evaluate_formula_cell(const QString &formula, TCalcExpress &ce)
{
    FormulaCell cell;
    // Separators are fixed and blanks trimmed before the text test, so a formula of blanks alone
    // counts as empty.
    cell.filled = popraw_separator(formula).trimmed();
    if (shown_as_text(cell.filled)) {
        cell.text = cell.filled;
        return cell;
    }
    ce.set_Formula(cell.filled);
    const CalcResult result = ce.calc();
    // Set before the result is checked: a failed evaluation still counts as evaluated, with the
    // value 0 and an empty text.
    cell.evaluated = true;
    const double value = static_cast<double>(result.value);
    // Checked after the conversion to double, so an infinity or NaN is treated as a failure even
    // when the evaluator reports success.
    if (result.ok && std::isfinite(value)) {
        cell.value = value;
        // Only the text is rounded to the column's decimals; value keeps the full result.
        cell.text = fixed(cell.value, L::user1);
    }
    return cell;
}

QString tekst_komorki(uint16_t tab, uint16_t wez, LogicalColumn l, TCalcExpress &ce)
{
    const wezel *w = node_at(tab, wez, odcinki);
    return w ? node_text(CellSource{odcinki, aktywny_profil, Form1, topcje, opcja_zaglebienie, przelicznik_przeplywu}, tab,
                           wez, *w, l, ce) : QString();
}

// The formula and the column decimals are not part of source: they are the same ones the open
// project's cells use.
QString tekst_komorki(uint16_t tab, uint16_t wez, LogicalColumn l, const CellSource &source)
{
    const wezel *w = node_at(tab, wez, source.profiles);
    TCalcExpress ce;
    return w ? node_text(source, tab, wez, *w, l, ce) : QString();
}

// Builds an evaluator on every call, whatever the column.
QString tekst_komorki(uint16_t tab, uint16_t wez, LogicalColumn l)
{
    TCalcExpress ce;
    return tekst_komorki(tab, wez, l, ce);
}

QString tekst_spadku(double spad) { return spad_text(topcje, spad); }
