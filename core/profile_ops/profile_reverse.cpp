#include "core/profile_ops/profile_reverse.h"

#include "core/columns/column_ids.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/profile_ops/profile_operations_segment.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/form1_state.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The node records in reverse order; node and segment values are put right afterwards.
void reverse_nodes(std::vector<wezel> &nodes)
{
    const std::vector<wezel> old = nodes;
    const std::size_t n = nodes.size();
    std::reverse(nodes.begin(), nodes.end());
    for (std::size_t o = 0; o < n; ++o) {
        wezel &w = nodes[o];
        swap_node_sides(w);
        w.odl = old.front().odl + old.back().odl - w.odl;
        if (o + 1 < n) {
            copy_segment(w, old[n - 2 - o]);
            turn_segment(w);
        } else {
            copy_segment(w, old[n - 1]);
        }
    }
}

// Each tank-like object of an inner node moves to the node before it, taking its name,
// comment, variables and record index along; its tank record follows. The object that
// stood there takes the freed place with its own name, comment and variables.
void move_tanks(uint16_t odc_nr)
{
    std::vector<wezel> &nodes = odcinki[odc_nr].wezly;
    for (std::size_t o = 1; o + 1 < nodes.size(); ++o) {
        if (!tank_like_for_reversal(nodes[o].obiekt))
            continue;
        const int16_t tank = znajdz_obiekt(odc_nr, uint16_t(o));
        if (tank >= 0)
            odcinki[odc_nr].osadniki[std::size_t(tank)].dane_dodatkowe.nr = nodes[o - 1].id;
        std::swap(nodes[o - 1].obiekt, nodes[o].obiekt);
        std::swap(nodes[o - 1].wez, nodes[o].wez);
        std::swap(nodes[o - 1].kom, nodes[o].kom);
        std::swap(nodes[o - 1].var, nodes[o].var);
        std::swap(nodes[o - 1].var2, nodes[o].var2);
        std::swap(nodes[o - 1].obiekt_idx, nodes[o].obiekt_idx);
    }
}

template <typename Annotation>
void turn_distances(std::vector<Annotation> &list)
{
    for (Annotation &a : list)
        a.odleglosc = -a.odleglosc;
}

template <typename Stretch>
void turn_stretches(std::vector<Stretch> &list)
{
    for (Stretch &a : list)
        a.odleglosc = -a.odleglosc - a.dlugosc;
}

void turn_annotations(odcinek &o)
{
    turn_distances(o.granice);
    for (granica_opis &g : o.granice)
        std::swap(g.opis_lewy, g.opis_prawy);
    turn_distances(o.rzedne);
    for (rzedne_npm &r : o.rzedne)
        std::swap(r.rzedna1, r.rzedna2);
    turn_stretches(o.opisy_terenu);
    turn_distances(o.kolizje);
    turn_stretches(o.oslonowe);
    turn_distances(o.przekroje);
}

} // namespace

bool tank_like_for_reversal(const QString &obiekt)
{
    const QString kind = obiekt.toLower();
    for (const char *code : {"osadn", "zloze", "separ"})
        if (kind.contains(blok_obiektu(QString::fromLatin1(code))))
            return true;
    return jest_obiekt2(obiekt, QStringLiteral("osadnikopodobne"));
}

void odwroc_kolejnosc(uint16_t odc_nr)
{
    if (odc_nr >= odcinki.size() || odcinki[odc_nr].wezly.empty())
        return;
    odcinek &o = odcinki[odc_nr];
    reverse_nodes(o.wezly);
    move_tanks(odc_nr);
    turn_annotations(o);
    o.pl2r_wart = o.pl2r_wart ? 0 : 1;
    if (odc_nr == aktywny_profil) {
        Form1.rb_FlowDirectionLR = o.pl2r_wart != 0;
        Form1.rb_FlowDirectionRL = o.pl2r_wart == 0;
    }
    // The annotations' cached chainages are refreshed before the recomputation too: the
    // terrain lines place the extra ordinates by them.
    odswiez_odl(odc_nr, u'a');
    przelicz(odc_nr, true, GridSlot::all());
    odswiez_odl(odc_nr, u'a');
}
