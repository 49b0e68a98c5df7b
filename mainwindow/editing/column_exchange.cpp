/*
 * Moves node values from one column of the active profile into another. mi_ColExchangeClick fills
 * the shared state `tcols` with the targets offered, cols_target turns a chosen list line back
 * into a column code, and cols_exchange takes the node scope and the fate of the source from
 * `tcols`. The exchange tests the values of the whole range first and only then writes, recomputes
 * and records its undo step.
 */
#include "mainwindow/editing/column_exchange.h"

#include "core/columns/column_model.h"
#include "core/editing/undo_step.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"
#include "platform/ui.h"

TtcolsState tcols;

void reset_tcols_state() { tcols = TtcolsState(); }

namespace {

using C = ColumnCode;

// Grid row 2 is node 0, so this is subtracted from a grid row to get the node index.
constexpr int exchange_fixed_rows = 2;

// The pair a column keeps as entered; none for the other columns.
dwie_wart *pair_of(wezel &w, C c)
{
    switch (c) {
    case C::ter: return &w.ter;
    case C::terp: return &w.terp;
    case C::lin: return &w.lin;
    case C::lin2: return &w.lin2;
    case C::dno: return &w.dno;
    // user1 and spad get null here, and cols_exchange relies on that to treat them as single
    // numbers.
    default: return nullptr;
    }
}

bool takes_data(C c) { return c == C::ter || c == C::terp || c == C::lin || c == C::lin2 || c == C::dno || c == C::spad; }

bool text_column(C c) { return c == C::mat || c == C::obiekt || c == C::kom || c == C::wez; }

// What an emptied source holds: the empty-value marker for the levels that are
// interpolated where nothing is entered; an invert has no such marker.
dwie_wart empty_value(C c)
{
    const double e = c == C::dno ? 0.0 : double(opcja_zero);
    return {e, e};
}

} // namespace

bool column_exchange_source(ColumnCode c)
{
    return c == C::user1 || c == C::ter || c == C::terp || c == C::lin || c == C::lin2 || c == C::dno;
}

bool mi_ColExchangeClick(ColumnCode source)
{
    // A refused source returns before `tcols` is touched, so the earlier state stays.
    if (!column_exchange_source(source))
        return false;
    tcols.lb_ColumnList.clear();
    for (const C c : all_of<C>()) {
        if (c == source)
            continue;
        const bool offered = source == C::user1 ? takes_data(c) && !text_column(c)
                                                : jednostki_kolumn[c] == jednostki_kolumn[source];
        if (offered)
            tcols.lb_ColumnList << QString::number(to_index(c)) + "=" + nazwy_kolumn[c];
    }
    // With no targets the index is -1, which cols_target answers with none.
    tcols.ItemIndex = tcols.lb_ColumnList.isEmpty() ? -1 : 0;
    tcols.source = int(to_index(source));
    tcols.st_ColFrom = nazwy_kolumn[source];
    return true;
}

std::optional<ColumnCode> cols_target(int line)
{
    if (line < 0 || line >= tcols.lb_ColumnList.size())
        return std::nullopt;
    bool ok = false;
    // Only the text before the first "=" is parsed, so a caption may itself hold "=". The range is
    // tested before the cast to uint8_t, which would turn 256 into 0.
    const int code = tcols.lb_ColumnList[line].section(QChar(u'='), 0, 0).toInt(&ok);
    if (!ok || code < 0 || code >= int(column_count))
        return std::nullopt;
    return ColumnCode(uint8_t(code));
}

bool cols_exchange(ColumnCode source, ColumnCode target, int row)
{
    // An empty profile has to leave here, as nodes.size() - 1 below would wrap to a huge index.
    if (aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly.empty())
        return false;
    std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
    const int current = row - exchange_fixed_rows;
    if (tcols.cb_OnlyCurrentNode && (current < 0 || std::size_t(current) >= nodes.size()))
        return false;
    const std::size_t first = tcols.cb_OnlyCurrentNode ? std::size_t(current) : 0;
    const std::size_t last = tcols.cb_OnlyCurrentNode ? std::size_t(current) : nodes.size() - 1;
    // Returns a copy, with the single number of user1 doubled into a pair.
    const auto moved = [source](wezel &w) {
        const dwie_wart *from = pair_of(w, source);
        return from ? *from : dwie_wart{w.user1, w.user1};
    };
    // What the exchange writes is a measure entered: a value beyond the measures of a
    // network (the formula column's 10^300) refuses the whole exchange before anything
    // changes, as a number typed so is refused.
    for (std::size_t i = first; i <= last; ++i) {
        // A spad target receives s1 alone, so s2 is left out of the test: of 1.5/2.5 only 1.5
        // counts.
        const dwie_wart v = moved(nodes[i]);
        if (beyond_measures(target == C::spad ? dwie_wart{v.s1, v.s1} : v)) {
            const QString s1 = platform::format_general(v.s1);
            platform::ui().error(
                number_format_error_text(v.s1 == v.s2 ? s1 : s1 + u'/' + platform::format_general(v.s2)));
            return false;
        }
    }
    UndoStep step(pozycje_kolumn[logical_of(target)], aktywny_profil, uint16_t(first));
    for (std::size_t i = first; i <= last; ++i) {
        wezel &w = nodes[i];
        dwie_wart *from = pair_of(w, source);
        // Both old values are copied before either column is written, which makes the swap work:
        // source 10/12 and target 20/21 end as 20/21 and 10/12.
        const dwie_wart v = moved(w);
        dwie_wart *to = pair_of(w, target);
        dwie_wart old = to ? *to : dwie_wart{w.spad, w.spad};
        if (tcols.rg_SourceColData == 1)
            old = empty_value(source);
        // A user1 source is computed again from its formula, never written.
        if (tcols.rg_SourceColData != 0 && from)
            *from = old;
        if (to)
            *to = v;
        else if (target == C::spad)
            w.spad = v.s1;
    }
    przelicz(aktywny_profil, false, GridSlot::all());
    step.record();
    return true;
}
