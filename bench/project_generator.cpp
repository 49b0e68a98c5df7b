#include "bench/project_generator.h"

#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/startup/program_state.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {
constexpr int max_profiles_per_type = 80;
constexpr int nodes_per_profile_hint = 500;
constexpr double degrees = 3.14159265358979323846 / 180.0;
const std::vector<double> pipe_sizes = {200, 250, 315, 400, 500};

class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(engine_); }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine_); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

private:
    std::mt19937 engine_;
};

struct RoutePoint {
    double x = 0.0;
    double y = 0.0;
};

// A gentle surface: a few metres of relief over a kilometre, falling at most about 1.2 %.
double terrain_at(RoutePoint p)
{
    return 100.0 + 4.0 * std::sin(p.x / 900.0) + 3.0 * std::cos(p.y / 700.0) + 0.3 * std::sin((p.x + p.y) / 150.0);
}

// The routes run from the origin of the network's plan; the nodes' points are measured from
// a corner 1000 m south-west of it, so that every node stands in plan (a coordinate of 0 is
// one not given).
constexpr double plan_corner = 1000.0;

PlanPoint plan_point_of(RoutePoint p) { return PlanPoint::of(plan_corner + p.x, plan_corner + p.y); }

// A node's point as its route gave it.
RoutePoint route_point(const wezel &w)
{
    const Point2D p = *w.wspl.point();
    return {p.x - plan_corner, p.y - plan_corner};
}

double centimetres(double v) { return std::round(v * 100.0) / 100.0; }

// Where a branch ends: a node of an earlier profile of its network; none for a main
// collector.
struct Joint {
    bool exists = false;
    std::size_t profile = 0;
    std::size_t node = 0;
};

struct ProfilePlan {
    QChar type;
    int rank = 0;          // position among the profiles of its type
    int nodes = 0;
    bool outlet_last = true; // sewers end at their last node, water mains at node 0
    Joint joint;
};

// A route of `count` points from `start` in segments of 15 to 60 m, turning gently.
std::vector<RoutePoint> walk(Rng &rng, RoutePoint start, double heading, int count)
{
    std::vector<RoutePoint> points{start};
    for (int i = 1; i < count; ++i) {
        heading += rng.uniform(-20.0, 20.0) * degrees;
        const double step = rng.uniform(15.0, 60.0);
        const RoutePoint &last = points.back();
        points.push_back({last.x + step * std::cos(heading), last.y + step * std::sin(heading)});
    }
    return points;
}

std::vector<RoutePoint> route(Rng &rng, const ProfilePlan &plan, int type_index)
{
    if (!plan.joint.exists)
        return walk(rng, {0.0, type_index * 20000.0}, 0.0, plan.nodes);
    const wezel &at = odcinki[plan.joint.profile].wezly[plan.joint.node];
    std::vector<RoutePoint> points = walk(rng, route_point(at), rng.uniform(0.0, 360.0) * degrees, plan.nodes);
    if (plan.outlet_last)
        std::reverse(points.begin(), points.end());
    return points;
}

QString node_name(const ProfilePlan &plan, int i)
{
    const int outlet = plan.outlet_last ? plan.nodes - 1 : 0;
    if (plan.joint.exists && i == outlet)
        return odcinki[plan.joint.profile].wezly[plan.joint.node].wez;
    return QStringLiteral("%1%2_%3").arg(plan.type).arg(plan.rank).arg(i);
}

void place_nodes(odcinek &o, const ProfilePlan &plan, const std::vector<RoutePoint> &points)
{
    o.wezly.assign(points.size(), wezel{});
    for (std::size_t i = 0; i < points.size(); ++i) {
        wezel &w = o.wezly[i];
        w.id = static_cast<uint16_t>(i + 1);
        w.wez = node_name(plan, static_cast<int>(i));
        w.wspl = plan_point_of(points[i]);
        if (i + 1 < points.size())
            w.dlug = std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
        w.odl = i == 0 ? 0.0 : o.wezly[i - 1].odl + o.wezly[i - 1].dlug;
        const bool entered = i % 3 == 0 || i + 1 == points.size();
        const double ter = entered ? centimetres(terrain_at(points[i])) : double(opcja_zero);
        w.ter = {ter, ter};
        w.terp = {double(opcja_zero), double(opcja_zero)};
    }
}

// Diameters grow towards the outlet; the main collectors are the largest.
void fill_diameters(odcinek &o, const ProfilePlan &plan, Rng &rng)
{
    const std::size_t base = plan.joint.exists ? static_cast<std::size_t>(rng.integer(0, 2)) : 3;
    const std::size_t n = o.wezly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool downstream_half = plan.outlet_last ? i >= n / 2 : i < n / 2;
        const double fi = pipe_sizes[base + (downstream_half ? 1 : 0)];
        o.wezly[i].fi = {fi, fi};
    }
}

// Grades of a sewer, %: the usual range, and the steepest slope of a plain pipe.
constexpr double min_sewer_slope = 0.3;
constexpr double max_sewer_slope = 1.0;
constexpr double max_pipe_slope = 5.0;
// Deeper than this a sewer is lifted by a pump station back to its usual depth, m.
constexpr double max_gravity_depth = 4.0;

// The invert line of a profile, graded as a designer would from its first node on: a
// water main follows the terrain at a constant cover; a sewer falls at least at the
// minimum grade and, where the terrain falls faster than the usual grades, takes a drop
// at a manhole (or a steeper pipe between manholes), and is pumped up at the first
// manhole where the minimum grade would take it too deep. Inverts before (s1) and after (s2) each node, m; slopes
// of the segments, %.
struct Grading {
    std::vector<dwie_wart> inverts;
    std::vector<double> slopes;
    std::vector<bool> pumps;
};

Grading grade(const odcinek &o, const std::vector<double> &terrain, double depth, bool gravity)
{
    const std::size_t n = o.wezly.size();
    Grading g{std::vector<dwie_wart>(n), std::vector<double>(n, 0.0), std::vector<bool>(n, false)};
    const double first = centimetres(terrain[0] - depth);
    g.inverts[0] = {first, first};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double length = o.wezly[i].dlug;
        const double target = terrain[i + 1] - depth;
        double slope = length > 0.0 ? (g.inverts[i].s2 - target) / length * 100.0 : 0.0;
        if (gravity && length > 0.0) {
            const bool manhole = o.wezly[i].obiekt == u"sump";
            if (slope > max_sewer_slope && manhole) {
                g.inverts[i].s2 = centimetres(target + max_sewer_slope * length / 100.0);
                slope = max_sewer_slope;
            } else if (slope > max_pipe_slope) {
                slope = max_pipe_slope;
            } else if (slope < min_sewer_slope) {
                const double deepest = terrain[i + 1] - (g.inverts[i].s2 - min_sewer_slope * length / 100.0);
                if (deepest > max_gravity_depth && manhole) {
                    // The pump sump lifts the sewer back to its usual depth: its outgoing
                    // invert stands above the incoming one, as the bill of materials and
                    // the exports recognise a pump station.
                    g.pumps[i] = true;
                    g.inverts[i].s2 = centimetres(terrain[i] - depth);
                }
                slope = min_sewer_slope;
            }
        }
        slope = centimetres(slope);
        g.slopes[i] = slope;
        const double next = g.inverts[i].s2 - slope * length / 100.0;
        g.inverts[i + 1] = {next, next};
    }
    return g;
}

// Inverts kept by slope (most profiles), by invert or by depth; each way the same line.
void fill_inverts(odcinek &o, const ProfilePlan &plan, Rng &rng)
{
    o.stala = plan.rank % 5 == 3 ? 0 : plan.rank % 7 == 5 ? 1 : 2;
    o.rzedna = plan.rank % 4 == 1 ? 1 : 0;
    const std::size_t n = o.wezly.size();
    std::vector<double> terrain(n);
    for (std::size_t i = 0; i < n; ++i)
        terrain[i] = centimetres(terrain_at(route_point(o.wezly[i])));
    const bool gravity = plan.type != u'w';
    // A ditch node measures its depth from the ditch bottom: none where depths are kept.
    if (o.stala == 1)
        for (wezel &w : o.wezly)
            if (w.obiekt == u"rów")
                w.obiekt.clear();
    const Grading g = grade(o, terrain, centimetres(rng.uniform(1.6, 2.2)), gravity);
    for (std::size_t i = 0; i < n; ++i) {
        wezel &w = o.wezly[i];
        w.spad = g.slopes[i];
        w.dno = g.inverts[i];
        w.zag = {terrain[i] - w.dno.s1, terrain[i] - w.dno.s2};
        w.pompa = g.pumps[i] ? 1 : 0;
        if (rng.chance(0.02) && w.dlug > 0.0)
            w.rad = (rng.chance(0.5) ? 1.0 : -1.0) * centimetres(w.dlug * 0.75 + 1.0);
    }
}

void fill_objects(odcinek &o, Rng &rng)
{
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        wezel &w = o.wezly[i];
        w.flow = centimetres(rng.uniform(0.1, 2.0));
        if (i % 4 == 0)
            w.obiekt = QStringLiteral("sump");
        else if (rng.chance(0.01))
            w.obiekt = QStringLiteral("rów");
    }
}

// Crossings every 30 nodes and an extra terrain ordinate every 20 nodes.
void add_annotations(odcinek &o)
{
    for (std::size_t i = 0; i + 1 < o.wezly.size(); ++i) {
        const wezel &w = o.wezly[i];
        if (i % 30 == 7) {
            kolizja k;
            k.wezel_id = w.id;
            k.odleglosc = 3.0;
            k.medium = QStringLiteral("gaz");
            o.kolizje.push_back(k);
        }
        if (i % 20 == 11) {
            rzedne_npm r;
            r.linia = rzedne_npm::existing_terrain;
            r.wezel_id = w.id;
            r.pikieta_wezla = w.odl;
            r.odleglosc = w.dlug / 2.0;
            r.rzedna1 = r.rzedna2 = centimetres(terrain_at(route_point(w)) + 0.3);
            o.rzedne.push_back(r);
        }
    }
}

odcinek make_profile(const ProfilePlan &plan, int type_index, Rng &rng, std::size_t index)
{
    odcinek o;
    o.nazwa = QStringLiteral("%1%2").arg(plan.type).arg(plan.rank);
    o.networktype = plan.type;
    o.idp = static_cast<uint16_t>(index + 1);
    o.przed_importem = 1;
    o.main_typosz_id = plan.outlet_last ? 1 : 2;
    place_nodes(o, plan, route(rng, plan, type_index));
    fill_diameters(o, plan, rng);
    fill_objects(o, rng);
    fill_inverts(o, plan, rng);
    add_annotations(o);
    return o;
}

// A branch of profile `rank` of its type ends at an inner node of an earlier profile.
Joint pick_joint(Rng &rng, const std::vector<std::size_t> &earlier)
{
    if (earlier.empty())
        return {};
    const std::size_t parent = earlier[static_cast<std::size_t>(rng.integer(0, int(earlier.size()) - 1))];
    const int inner = static_cast<int>(odcinki[parent].wezly.size()) - 2;
    return {true, parent, static_cast<std::size_t>(rng.integer(1, std::max(1, inner)))};
}

void add_pipe_system(int id, const char *name, const char *material, const QStringList &sizes)
{
    mat_rura_typosz s;
    s.dane_glowne.indeks = id;
    s.dane_glowne.nazwa = QString::fromUtf8(name);
    s.dane_dodatkowe.material = QString::fromUtf8(material);
    s.srednice = sizes;
    biezacy_projekt.typoszeregi.push_back(s);
}

void set_options()
{
    topcje.cb_jedn = 3;
    topcje.sag_DrawingProperties.set_cell(1, 1, QStringLiteral("500"));
    topcje.rg_AutoTrenchWidth = 2;
    topcje.e_AutoAdd2Diameter = QStringLiteral("0.5");
    topcje.cb_AutoTrenchSlope = true;
    topcje.e_AutoTrenchSlope = QStringLiteral("0.5");
    topcje.cb_CalculateInvertsAccordToMainSection = true;
    topcje.cb_CalculateTerrainAccordToMainSection = true;
}

// The panel shows the active profile.
void show_active_profile()
{
    const odcinek &o = odcinki[aktywny_profil];
    Form1.rg_ManuallyValue = o.stala;
    Form1.rg_ManuallyValueDistance = o.stala_odleglosci;
    Form1.rg_PipeOrdinateMode = o.rzedna;
}

std::vector<int> node_counts(int total, int profiles)
{
    std::vector<int> counts(static_cast<std::size_t>(profiles), total / profiles);
    for (int k = 0; k < total % profiles; ++k)
        ++counts[static_cast<std::size_t>(k)];
    return counts;
}
} // namespace

int profiles_per_type(const ProjectShape &shape)
{
    const int types = std::max<int>(1, static_cast<int>(shape.network_types.size()));
    int m = shape.profiles_per_type > 0 ? shape.profiles_per_type
                                        : std::clamp(shape.nodes / nodes_per_profile_hint, 2, max_profiles_per_type);
    if (!shape.beyond_profile_limit)
        m = std::min(m, max_profiles / types);
    return std::max(1, std::min(m, shape.nodes / (3 * types)));
}

void generate_project(const ProjectShape &shape)
{
    platform::set_decimal_separator('.');
    reset_program_state();
    set_options();
    odcinki.clear();
    add_pipe_system(1, "PVC-U lite", "PVC-U", {"200", "250", "315", "400", "500"});
    add_pipe_system(2, "PE100 SDR17", "PE", {"110", "160", "200", "250", "315", "400", "500"});
    Rng rng(shape.seed);
    const int m = profiles_per_type(shape);
    const int types = static_cast<int>(shape.network_types.size());
    const std::vector<int> counts = node_counts(std::max(shape.nodes, 3 * m * types), m * types);
    for (int t = 0; t < types; ++t) {
        std::vector<std::size_t> earlier;
        const QChar type = shape.network_types[t];
        for (int rank = 0; rank < m; ++rank) {
            ProfilePlan plan{type, rank, counts[static_cast<std::size_t>(t * m + rank)], type != u'w',
                             pick_joint(rng, earlier)};
            earlier.push_back(odcinki.size());
            odcinki.push_back(make_profile(plan, t, rng, odcinki.size()));
        }
    }
    biezacy_projekt.glowny_profil = 0;
    aktywny_profil = 0;
    show_active_profile();
    tPipeSystem.odswiez();
    tPipeSystem.odswiez_idx_w_odc(-1, -1);
}

bool write_generated_project(int nodes, const QString &path)
{
    ProjectShape shape;
    shape.nodes = nodes;
    generate_project(shape);
    return write_project_file(path).ok;
}
