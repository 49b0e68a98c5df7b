/*
 * Builds the hover texts of the node table from the stored record, while the cell itself shows
 * converted values. podpowiedz_komorki finds the node in the open project and formats the column's
 * raw fields with fixed decimals, whatever units or pipe reference are chosen.
 */
#include "files/cells/cell_text_hint.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/queries/plan_points.h"
#include "files/language/option_copy_links.h"
#include "platform/number_format.h"

namespace {

using L = LogicalColumn;
using platform::format_fixed;

QString pair_hint(const dwie_wart &w, int decimals)
{
    return format_fixed(w.s1, decimals) + QStringLiteral(" / ") + format_fixed(w.s2, decimals);
}

QString length_hint(const wezel &w)
{
    // A zero radius means there is no arc, so one length is enough; otherwise both are given, as
    // in 12.0000/12.3456.
    if (w.rad == 0.0)
        return format_fixed(w.dlug, 4);
    return format_fixed(w.dlug, 4) + QChar(u'/') + format_fixed(w.dlug2, 4);
}

// A plan coordinate as given; the one missing of a node given the other alone tells when
// the node takes its point in plan.
QString coordinate_hint(const PlanPoint &p, PlanAxis a)
{
    const std::optional<double> v = p.coordinate(a);
    // Only a node with exactly one coordinate gets the explanation; with neither given, the hint
    // is 0.
    if (!v && !p.none())
        return half_plan_point_hint(p);
    return platform::format_general(v.value_or(0.0));
}

} // namespace

QString podpowiedz_naglowka(ColumnCode c)
{
    const QString &key = klucze_jezyka_kolumn[c];
    return language_file_text(QStringLiteral("Columns"), key, key) + QChar(u' ');
}

QString podpowiedz_komorki(uint16_t tab, uint16_t wez, LogicalColumn l)
{
    const wezel *node = node_at(tab, wez, odcinki);
    if (!node)
        return {};
    const wezel &w = *node;
    switch (l) {
    // The pair in effect is shown even when the cell holds an entered one.
    case L::ter: return pair_hint(w.ter_ef, 5);
    case L::terp: return pair_hint(w.terp_ef, 5);
    case L::lin: return pair_hint(w.lin_ef, 5);
    case L::lin2: return pair_hint(w.lin2_ef, 5);
    // Not raised to the pipe reference: a cell reading 100.10 at the axis of a 200 mm pipe has the
    // hint 100.0000.
    case L::dno: return pair_hint(w.dno, 4);
    case L::zag: return pair_hint(w.zag, 4);
    case L::spad: return format_fixed(w.spad, 4);
    case L::dlug: return length_hint(w);
    case L::odl: return format_fixed(w.odl, 4);
    // The two parts stay separate and without the flow factor, so they need not add up to the
    // number in the cell.
    case L::sflow: return format_fixed(w.flow, 4) + QStringLiteral(" + ") + format_fixed(w.flow_przylaczy, 4);
    case L::wsplx: return coordinate_hint(w.wspl, PlanAxis::x);
    case L::wsply: return coordinate_hint(w.wspl, PlanAxis::y);
    case L::rad: return format_fixed(w.rad, 5);
    case L::rad_h: return format_fixed(w.rad_h, 5);
    default: return {};
    }
}
