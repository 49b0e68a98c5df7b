/*
 * Works out three sets of derived values: profile lengths from chainages, drawing positions from
 * segment lengths and scales, and the node chainages that annotations hold as copies. The first
 * two are chosen by a text and run over a whole list of profiles; they do not depend on each
 * other, since positions are summed from `dlug` and not from `dlugosc`. The copies are refreshed
 * for one project profile at a time, by matching node ids, so `odl` has to be up to date before
 * either the lengths or the copies are asked for.
 */
#include "core/recompute/recompute_lengths.h"

#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/records/sentinels.h"
#include "core/state/topcje_state.h"

#include <QHash>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstddef>

void oblicz_dlugosci_profili(std::vector<odcinek> &profiles)
{
    for (odcinek &o : profiles)
        o.dlugosc = o.wezly.empty() ? 0.0 : o.wezly.back().odl - o.wezly.front().odl;
}

namespace {
constexpr int largest_unit_index = 6; // "km"

// Each node's `linia_b` builds on the `linia_a` and `linia_b` of the node before, so the nodes
// must be walked in ascending order. With a unit factor of 1 and a scale of 500, `linia_a` is
// 100000 / 500 = 200, and a first segment of 30 m puts node 1 at 6000.
void scaled_positions(std::vector<odcinek> &profiles, uint16_t tab, double unit_factor)
{
    odcinek &o = profiles[tab];
    std::vector<wezel> &w = o.wezly;
    // Cleared before the early return, so that a profile no longer drawn does not keep an old sum.
    o.dlugosc_skala = 0.0;
    if (w.size() < 2 || !o.rysuj)
        return;
    w[0].linia_b = 0.0;
    // The scale of a segment without its own: the profile's or the drawing's (skalaX of no
    // node), read once instead of parsing the drawing's scale text at every node.
    const double profile_scale = skalaX(tab, no_node, profiles);
    const std::size_t n = std::min<std::size_t>(w.size(), UINT16_MAX);
    for (std::size_t i = 0; i < n; ++i) {
        const double scale = w[i].scale > 0 ? double(w[i].scale) : profile_scale;
        w[i].linia_a = 100000.0 / (unit_factor * scale);
        if (i >= 1)
            w[i].linia_b = w[i - 1].linia_a * w[i - 1].dlug + w[i - 1].linia_b;
        // The last node has no segment after it, so its `dlug` is left out of the sum, though its
        // `linia_a` is still set.
        if (i + 1 < n)
            o.dlugosc_skala += w[i].dlug * w[i].linia_a;
    }
}

void all_scaled_positions(std::vector<odcinek> &profiles)
{
    // An index below 0, as when nothing is chosen, counts as 0 and one above 6 as 6, so the factor
    // stays within 1 .. 1000000.
    const int unit = std::clamp(topcje.cb_jedn, 0, largest_unit_index);
    const double unit_factor = std::pow(10.0, unit);
    const std::size_t count = std::min<std::size_t>(profiles.size(), UINT16_MAX);
    for (std::size_t p = 0; p < count; ++p)
        scaled_positions(profiles, static_cast<uint16_t>(p), unit_factor);
}

template <typename Annotation>
void refresh_kind(std::vector<Annotation> &items, const QHash<uint16_t, double> &chainages)
{
    for (Annotation &a : items) {
        const auto found = chainages.constFind(a.wezel_id);
        if (found != chainages.constEnd())
            a.pikieta_wezla = found.value();
    }
}
} // namespace

QString oblicz_dlugosci(const QString &typ) { return oblicz_dlugosci(odcinki, typ); }

QString oblicz_dlugosci(std::vector<odcinek> &profiles, const QString &typ)
{
    const bool all = typ == u"all";
    if (all || typ == u"dlugosci")
        oblicz_dlugosci_profili(profiles);
    if (all || typ == u"dlugosci_ze_skala")
        all_scaled_positions(profiles);
    return QString();
}

void odswiez_odl(uint16_t odc_nr, QChar co)
{
    if (odc_nr >= odcinki.size())
        return;
    odcinek &o = odcinki[odc_nr];
    const auto wanted = [co](char16_t kind) { return co == u'a' || co == kind; };
    // The ids the annotations refer to, then the chainages of the nodes that bear them: a
    // profile holds far fewer annotations than nodes.
    std::bitset<UINT16_MAX + 1> referred;
    bool any = false;
    const auto refer = [&](const auto &items) {
        for (const auto &a : items)
            referred.set(a.wezel_id);
        any = any || !items.empty();
    };
    if (wanted(u'k'))
        refer(o.kolizje);
    if (wanted(u'r'))
        refer(o.rzedne);
    if (wanted(u'g'))
        refer(o.granice);
    if (wanted(u't'))
        refer(o.opisy_terenu);
    if (wanted(u'p'))
        refer(o.przekroje);
    if (wanted(u'o'))
        refer(o.oslonowe);
    if (!any)
        return;
    // Only ids collected above get in here, so a kind refreshed below must also be collected
    // above, or its annotations would keep their old chainage.
    QHash<uint16_t, double> chainages; // a later node of the same id wins, as in node order
    for (const wezel &w : o.wezly)
        if (referred.test(w.id))
            chainages.insert(w.id, w.odl);
    if (wanted(u'k'))
        refresh_kind(o.kolizje.edit(), chainages);
    if (wanted(u'r'))
        refresh_kind(o.rzedne, chainages);
    if (wanted(u'g'))
        refresh_kind(o.granice, chainages);
    if (wanted(u't'))
        refresh_kind(o.opisy_terenu, chainages);
    if (wanted(u'p'))
        refresh_kind(o.przekroje, chainages);
    if (wanted(u'o'))
        refresh_kind(o.oslonowe, chainages);
}
