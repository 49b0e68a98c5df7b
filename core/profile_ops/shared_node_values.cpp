/*
 * Copies a value edited at one node to the nodes of the same name in other drawn profiles. Each
 * public routine first turns the grid slot into a logical column and gives up if that column is
 * not its own, then passes a small setter to one shared scan. The scan decides which profiles are
 * visited and counts the nodes set; the count decides whether the status hint appears. The active
 * profile is skipped, so its own value has to be written elsewhere.
 */
#include "core/profile_ops/shared_node_values.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "platform/name_hash.h"
#include "platform/ui.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Visits the namesakes of `node_name` in the drawn profiles other than the active one
// (and other than the main profile unless `with_main`), in the profiles `among` when given;
// returns how many `change` set.
int for_each_namesake(const QString &node_name, bool with_main, const std::function<bool(wezel &)> &change,
                      const std::vector<uint16_t> *among = nullptr)
{
    // An empty name would otherwise tie unrelated unnamed nodes together.
    if (odcinki.size() <= 1 || node_name.isEmpty())
        return 0;
    int count = 0;
    // Holds the skipping rules for both ways of choosing profiles, so that a given list cannot
    // bring in the active, an undrawn or the main profile against them.
    const auto visit = [&](std::size_t p) {
        odcinek &o = odcinki[p];
        const bool main = biezacy_projekt.glowny_profil == int(p);
        if (p == aktywny_profil || o.rysuj == 0 || (main && !with_main))
            return;
        // `change` is called after the name has matched, and its result, not the match, is what
        // counts. A profile with two namesakes adds two.
        for (wezel &w : o.wezly)
            if (bears_name(w.wez, node_name) && change(w))
                ++count;
    };
    if (among) {
        // In profile order, as the scan over all goes.
        std::vector<uint16_t> sorted = *among;
        // The caller's list is const, so a copy is sorted. Repeats are not removed: a profile
        // listed twice is visited and counted twice.
        std::sort(sorted.begin(), sorted.end());
        for (const uint16_t p : sorted)
            if (p < odcinki.size())
                visit(p);
    } else {
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            visit(p);
    }
    return count;
}

QString column_caption(LogicalColumn l) { return nazwy_kolumn[code_of(l)]; }

void show_found_hint(const QString &node_name, int count, LogicalColumn l)
{
    QString text = read_lang_msg(QStringLiteral("msg_NodeIsFound"),
                                 QString::fromUtf8("Węzeł \"%s\" znaleziono w %d profilach. "
                                                  "Zaktualizowano w nich pole \"%s\"."));
    // Placeholders are filled in order; a filled value is never searched again.
    qsizetype from = 0;
    // Replaces the next `placeholder` at or after `from`, then moves `from` past the inserted
    // value. A node named "%d" is therefore shown as it is, and the count goes into the real
    // placeholder behind it. A missing placeholder leaves both the text and `from` unchanged.
    const auto fill = [&text, &from](const QString &placeholder, const QString &value) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            return;
        text.replace(at, placeholder.size(), value);
        from = at + value.size();
    };
    // The calls follow the order name, count, caption. A translated text must hold its
    // placeholders in that order, as the search does not go back.
    fill(QStringLiteral("%s"), node_name);
    fill(QStringLiteral("%d"), QString::number(count));
    fill(QStringLiteral("%s"), column_caption(l));
    platform::ui().status_hint(text);
}

// Returns an empty function for a column that is not shared this way; the caller tests for it
// before scanning. The pair is captured by value, so the setter does not depend on the argument's
// lifetime.
std::function<bool(wezel &)> pair_setter(LogicalColumn l, const dwie_wart &v)
{
    switch (l) {
    case LogicalColumn::ter: return [v](wezel &w) { w.ter = v; return true; };
    case LogicalColumn::terp: return [v](wezel &w) { w.terp = v; return true; };
    default: return {};
    }
}

} // namespace

void zmien_wartosc_wezla(GridSlot kol_id, const dwie_wart &new_value, const QString &node_name, uint16_t,
                         const std::vector<uint16_t> *among)
{
    const std::optional<LogicalColumn> l = logical_in_slot(kol_id);
    if (!l)
        return;
    const auto setter = pair_setter(*l, new_value);
    if (!setter)
        return;
    const int count = for_each_namesake(node_name, false, setter, among);
    if (count > 0)
        show_found_hint(node_name, count, *l);
}

void zmien_wartosc_wezla(GridSlot kol_id, const PlanPoint &point, const QString &node_name, uint16_t,
                         const std::vector<uint16_t> *among)
{
    const std::optional<LogicalColumn> l = logical_in_slot(kol_id);
    // An edit of either coordinate passes, but a point with one coordinate missing stops here,
    // before any namesake is touched.
    if (!l || (*l != LogicalColumn::wsplx && *l != LogicalColumn::wsply) || !point.whole())
        return;
    const int count = for_each_namesake(
        node_name, false,
        [&point](wezel &w) {
            w.wspl = point;
            return true;
        },
        among);
    if (count > 0)
        show_found_hint(node_name, count, *l);
}

void zmien_wartosc_wezla_1par(GridSlot kol_id, const QString &new_value, const QString &node_name, uint16_t)
{
    // A slot without a logical column gives an empty optional, which compares unequal and so
    // returns here too.
    if (logical_in_slot(kol_id) != LogicalColumn::obiekt)
        return;
    const int count = for_each_namesake(node_name, true, [&new_value](wezel &w) {
        w.obiekt = new_value;
        return true;
    });
    if (count > 1)
        show_found_hint(node_name, count, LogicalColumn::obiekt);
}

mat_adds czysc_Mat_adds(const mat_adds &record)
{
    // Starts from a default record and sets the exceptions, so a field added to `mat_adds` later
    // is reset unless it is carried over here.
    mat_adds reset;
    reset.kolor = colour_white;
    reset.kolor_cad = 1;
    reset.ukryty = record.ukryty;
    return reset;
}
