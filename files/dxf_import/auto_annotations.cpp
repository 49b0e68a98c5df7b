#include "files/dxf_import/auto_annotations.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/queries/plan_points.h"
#include "core/state/project_modified.h"
#include "core/state/topcje_state.h"
#include "files/dxf_import/segment_grid.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double none_value = 4294967295.0;
constexpr double same_place = 0.01 + 1e-9; // m; a crossing this close counts as the same one

bool agree_at_8_decimals(double a, double b) { return std::llround(a * 1e8) == std::llround(b * 1e8); }

struct Line {
    bool vertical;
    bool horizontal;
    double m = 0.0;
    double b = 0.0;
};

Line line_of(double px, double py, double kx, double ky)
{
    Line l{agree_at_8_decimals(px, kx), agree_at_8_decimals(py, ky)};
    if (!l.vertical) {
        l.m = (ky - py) / (kx - px);
        l.b = (py * kx - ky * px) / (kx - px);
    }
    return l;
}

bool within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Where the nodes lie for a search: their points in plan (m), or, in a project without
// them, their places in the last drawing of the network scheme (`dx`, `dy`, drawing units
// at the scheme's scale). Distances are metres rounded to 0.01. In plan, a node without a
// plan point (core/queries/plan_points.h) lies nowhere: `of` is asked of placed nodes.
class Positions {
public:
    Positions()
    {
        if (uses_plan_coordinates())
            return;
        scheme_ = true;
        // The scheme's X scale as the drawing used it: a cell that is no positive number
        // was drawn at 1:100.
        double scale = 0.0;
        if (!parse_number_any_separator(topcje.sag_DrawingProperties.cell(3, 1).trimmed(), &scale) || scale <= 0.0)
            scale = 100.0;
        const int unit = topcje.cb_jedn >= 0 && topcje.cb_jedn <= 6 ? topcje.cb_jedn : 0;
        metres_per_unit_ = scale * std::pow(10.0, unit) / 100000.0;
    }
    bool placed(const wezel &w) const { return scheme_ || has_plan_point(w); }
    Point2D of(const wezel &w) const { return scheme_ ? Point2D{w.dx, w.dy} : *w.wspl.point(); }
    double distance(Point2D a, Point2D b) const
    {
        return zaokraglij_do(2, std::hypot(b.x - a.x, b.y - a.y) * metres_per_unit_);
    }

private:
    bool scheme_ = false;
    double metres_per_unit_ = 1.0;
};

// Whether `list` of a profile already holds the crossing or boundary at `chainage` with
// the same link.
bool crossing_exists(const odcinek &o, double chainage, uint16_t link_profile, uint16_t link_node)
{
    return std::any_of(o.kolizje.begin(), o.kolizje.end(), [&](const kolizja &k) {
        return k.automat && k.pol_odcinek_id == link_profile && k.pol_wezel_id == link_node &&
               std::abs(k.pikieta_wezla + k.odleglosc - chainage) <= same_place;
    });
}

bool boundary_exists(const odcinek &o, double chainage)
{
    return std::any_of(o.granice.begin(), o.granice.end(), [&](const granica_opis &g) {
        return g.automat && std::abs(g.pikieta_wezla + g.odleglosc - chainage) <= same_place;
    });
}

template <typename T, typename Id>
Id next_entry_id(const std::vector<T> &list, Id T::*id)
{
    Id largest = 0;
    for (const T &e : list)
        largest = std::max(largest, e.*id);
    return Id(largest + 1);
}

// The medium and depth the DXF crossing import gives its crossings.
void apply_defaults(kolizja &k, const DxfCrossingDefaults &defaults)
{
    const qsizetype bar = defaults.medium.indexOf(u'|');
    k.medium = bar < 0 ? defaults.medium : defaults.medium.left(bar);
    double depth = 0.0;
    if (bar >= 0 && parse_number_any_separator(defaults.medium.mid(bar + 1).trimmed(), &depth)) {
        k.zaglebienie = depth;
        k.priorytet_zaglebienia = 1;
    }
    if (parse_number_any_separator(defaults.depth.trimmed(), &depth) && depth != 0.0) {
        k.zaglebienie = depth;
        k.priorytet_zaglebienia = 1;
    }
}

// One crossing point of segment s of R with segment u of P.
struct Hit {
    uint16_t r;
    std::size_t s;
    uint16_t p;
    std::size_t u;
    Point2D x;
};

kolizja crossing_at(const Positions &at, const odcinek &own, std::size_t s, const odcinek &other, std::size_t u,
                    Point2D x, double kat)
{
    kolizja k;
    const wezel &a = own.wezly[s];
    k.wezel_id = a.id;
    k.pikieta_wezla = a.odl;
    k.odleglosc = at.distance(at.of(a), x);
    k.srednica = other.wezly[u].fi.s1;
    k.projektowana = 1;
    k.automat = 1;
    k.kat = kat;
    return k;
}

// A segment of profile R (node s to s + 1) that may cross segment u of profile P.
struct Candidate {
    uint16_t p;
    uint32_t s;
    uint32_t u;
    auto operator<=>(const Candidate &) const = default;
};

// Calls `hit` for every crossing point of each project profile with each profile that
// `pairs` accepts, every pair of profiles once, in the order of R, P, R's segment and P's
// segment. Only the segments whose boxes meet are intersected, found through a grid.
template <typename Accept, typename OnHit>
void for_each_crossing(const Positions &at, Accept pairs, OnHit hit)
{
    for (odcinek &o : odcinki)
        o.lista_robocza.clear();
    if (odcinki.size() < 2)
        return;
    // A node that lies nowhere takes the place of a placed node of its profile in the grid,
    // which so stays as small as the plan; the segments at it cross nothing. A profile
    // without a placed node is no line.
    std::vector<std::vector<Point2D>> lines(odcinki.size());
    std::vector<std::vector<char>> placed(odcinki.size());
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        const auto first = std::find_if(nodes.begin(), nodes.end(), [&](const wezel &w) { return at.placed(w); });
        if (nodes.size() < 2 || first == nodes.end())
            continue;
        Point2D stand_in = at.of(*first);
        for (const wezel &w : nodes) {
            placed[p].push_back(at.placed(w));
            if (placed[p].back())
                stand_in = at.of(w);
            lines[p].push_back(stand_in);
        }
    }
    const auto segment_placed = [&](std::size_t p, std::size_t s) { return placed[p][s] && placed[p][s + 1]; };
    const SegmentGrid grid(lines);
    const QString sep = QStringLiteral("¤");
    std::vector<char> paired(odcinki.size());
    std::vector<Candidate> candidates;
    for (std::size_t r = 0; r < odcinki.size(); ++r) {
        if (odcinki[r].przed_importem != 1)
            continue;
        odcinki[r].lista_robocza = sep;
        std::fill(paired.begin(), paired.end(), 0);
        bool any = false;
        for (std::size_t p = 0; p < odcinki.size(); ++p) {
            if (p == r || !pairs(odcinki[r], odcinki[p]) ||
                odcinki[p].lista_robocza.contains(sep + QString::number(odcinki[r].idp) + sep))
                continue;
            odcinki[r].lista_robocza += QString::number(odcinki[p].idp) + sep;
            paired[p] = !lines[r].empty() && !lines[p].empty();
            any = any || paired[p];
        }
        if (!any)
            continue;
        const std::vector<Point2D> &rn = lines[r];
        candidates.clear();
        for (uint32_t s = 0; s + 1 < rn.size(); ++s)
            grid.near(rn[s], rn[s + 1], [&](const SegmentGrid::Segment &g) {
                if (paired[g.line])
                    candidates.push_back({uint16_t(g.line), s, g.index});
            });
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (const Candidate &c : candidates) {
            if (!segment_placed(r, c.s) || !segment_placed(c.p, c.u))
                continue;
            const std::vector<Point2D> &pn = lines[c.p];
            const Point2D a = rn[c.s], b = rn[c.s + 1], d0 = pn[c.u], d1 = pn[c.u + 1];
            const Point3D x = punkt_przec_dwoch_odc(a.x, a.y, b.x, b.y, d0.x, d0.y, d1.x, d1.y);
            if (x.z == 1.0)
                hit(Hit{uint16_t(r), c.s, c.p, c.u, {x.x, x.y}});
        }
    }
}

void tell_result(const char *key, const char *default_text, int count)
{
    platform::ui().status_hint(read_lang_msg(QLatin1String(key), QString::fromUtf8(default_text))
                                   .replace(QLatin1String("%d"), QString::number(count)));
}

// The end of a search or removal that changed `count` entries: the project is modified
// and the grid (its crossing column) shows it.
void changed_entries(int count)
{
    if (count > 0) {
        mark_project_modified();
        project_notifier().notify(&ProjectNotifier::nodes_changed, aktywny_profil, false);
    }
}

} // namespace

Point3D punkt_przec_dwoch_odc(double o1px, double o1py, double o1kx, double o1ky, double o2px, double o2py,
                              double o2kx, double o2ky)
{
    Point3D out{none_value, none_value, 0.0};
    const Line l1 = line_of(o1px, o1py, o1kx, o1ky);
    const Line l2 = line_of(o2px, o2py, o2kx, o2ky);
    // A segment of no length has no direction: it would pass as vertical and horizontal
    // at once, and the snapping would give a point off the other segment.
    if ((l1.vertical && l1.horizontal) || (l2.vertical && l2.horizontal))
        return out;
    if (l1.vertical && !l2.vertical) {
        out.x = o1px;
        out.y = l2.m * out.x + l2.b;
    } else if (!l1.vertical && l2.vertical) {
        out.x = o2px;
        out.y = l1.m * out.x + l1.b;
    } else if (!l1.vertical && !l2.vertical && l1.m != l2.m) {
        out.x = (l2.b - l1.b) / (l1.m - l2.m);
        out.y = l1.m * out.x + l1.b;
    } else {
        return out;
    }
    if (out.x == none_value || out.y == none_value)
        return out;
    if (l1.horizontal)
        out.y = o1py;
    if (l2.horizontal)
        out.y = o2py;
    if (l1.vertical)
        out.x = o1px;
    if (l2.vertical)
        out.x = o2px;
    const bool on_both = within(out.x, o1px, o1kx) && within(out.x, o2px, o2kx) && within(out.y, o1py, o1ky) &&
                         within(out.y, o2py, o2ky);
    out.z = on_both ? 1.0 : 0.0;
    return out;
}

bool uses_plan_coordinates()
{
    if (odcinki.size() < 2)
        return false;
    for (const odcinek &o : odcinki)
        if (o.wezly.size() >= 2)
            for (const wezel &w : o.wezly)
                if (has_plan_point(w))
                    return true;
    return false;
}

int auto_dodaj_kolizje(bool z_dxf, const DxfCrossingDefaults &defaults)
{
    int count = 0;
    const auto accept = [z_dxf](const odcinek &r, const odcinek &p) {
        return p.networktype != r.networktype && (!z_dxf || p.przed_importem == 0);
    };
    const Positions at;
    for_each_crossing(at, accept, [&](const Hit &h) {
        odcinek &r = odcinki[h.r];
        odcinek &p = odcinki[h.p];
        const double kat = kat_skalarny(at.of(r.wezly[h.s]), h.x, at.of(p.wezly[h.u]), -1);
        kolizja own = crossing_at(at, r, h.s, p, h.u, h.x, kat);
        if (z_dxf) {
            apply_defaults(own, defaults);
        } else {
            own.pol_odcinek_id = p.idp;
            own.pol_wezel_id = p.wezly[h.u].id;
            own.pol_odleglosc = at.distance(at.of(p.wezly[h.u]), h.x);
        }
        bool added = false;
        if (!crossing_exists(r, own.pikieta_wezla + own.odleglosc, own.pol_odcinek_id, own.pol_wezel_id)) {
            own.kolizja_id = next_entry_id(r.kolizje, &kolizja::kolizja_id);
            r.kolizje.push_back(own);
            added = true;
        }
        if (!z_dxf) {
            kolizja linked = crossing_at(at, p, h.u, r, h.s, h.x, kat);
            linked.pol_odcinek_id = r.idp;
            linked.pol_wezel_id = r.wezly[h.s].id;
            linked.pol_odleglosc = own.odleglosc;
            if (!crossing_exists(p, linked.pikieta_wezla + linked.odleglosc, linked.pol_odcinek_id,
                                 linked.pol_wezel_id)) {
                linked.kolizja_id = next_entry_id(p.kolizje, &kolizja::kolizja_id);
                p.kolizje.push_back(linked);
                added = true;
            }
        }
        if (added)
            ++count;
    });
    changed_entries(count);
    tell_result("msg_CrossingsAdded", "Ilość kolizji dodanych we wszystkich profilach: %d", count);
    return count;
}

int auto_dodaj_granice(bool)
{
    int count = 0;
    const auto accept = [](const odcinek &, const odcinek &p) { return p.przed_importem == 0; };
    const Positions at;
    for_each_crossing(at, accept, [&](const Hit &h) {
        odcinek &r = odcinki[h.r];
        const wezel &a = r.wezly[h.s];
        granica_opis g;
        g.wezel_id = a.id;
        g.pikieta_wezla = a.odl;
        g.odleglosc = at.distance(at.of(a), h.x);
        g.automat = 1;
        g.kat = kat_skalarny(at.of(a), h.x, at.of(odcinki[h.p].wezly[h.u]), -1);
        if (boundary_exists(r, g.pikieta_wezla + g.odleglosc))
            return;
        g.granica_id = next_entry_id(r.granice, &granica_opis::granica_id);
        r.granice.push_back(g);
        ++count;
    });
    changed_entries(count);
    tell_result("msg_BoundariesAdded", "Ilość granic działek dodanych we wszystkich profilach: %d", count);
    return count;
}

int remove_automatic_annotations(AutoAnnotationKind kind, bool whole_project)
{
    struct Texts {
        const char *question_key, *question, *result_key, *result;
    };
    const bool crossings = kind == AutoAnnotationKind::crossings;
    const Texts t = crossings
        ? (whole_project ? Texts{"msg_AutoCrossingsDeleteQuestion",
                                 "Czy na pewno usunąć wszystkie automatycznie dodane kolizje?", "msg_CrossingsDeleted",
                                 "Ilość kolizji usuniętych we wszystkich profilach: %d"}
                         : Texts{"msg_AutoCrossingsDeleteFromProfileQuestion",
                                 "Czy na pewno usunąć wszystkie automatycznie dodane kolizje z bieżącego profilu?",
                                 "msg_CurrentProfileCrossingsDeleted", "Ilość kolizji usuniętych z bieżącego profilu: %d"})
        : (whole_project
               ? Texts{"msg_AutoBoundariesDeleteQuestion",
                       "Czy na pewno usunąć wszystkie automatycznie dodane granice działek?", "msg_BoundariesDeleted",
                       "Ilość granic działek usuniętych we wszystkich profilach: %d"}
               : Texts{"msg_AutoBoundariesDeleteFromCurrentProfileQuestion",
                       "Czy na pewno usunąć z bieżącego profilu automatycznie dodane granice działek?",
                       "msg_CurrentProfileBoundariessDeleted", "Ilość granic działek usuniętych w bieżącym profilu: %d"});
    if (platform::ui().ask(read_lang_msg(QLatin1String(t.question_key), QString::fromUtf8(t.question)),
                           platform::Buttons::YesNo) != platform::Answer::Yes)
        return 0;
    int removed = 0;
    for (std::size_t i = 0; i < odcinki.size(); ++i) {
        if (!whole_project && i != aktywny_profil)
            continue;
        odcinek &o = odcinki[i];
        const auto automatic = [](const auto &e) { return e.automat != 0; };
        if (crossings) {
            removed += int(std::erase_if(o.kolizje, automatic));
        } else {
            removed += int(std::erase_if(o.granice, automatic));
        }
    }
    changed_entries(removed);
    if (removed > 0)
        tell_result(t.result_key, t.result, removed);
    return removed;
}
