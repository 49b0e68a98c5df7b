/*
 * Walks the nodes of one profile in order and adds the pits, beds and shafts of their objects to
 * the earthwork slots that the trench pass has already filled. At each node four rules run in turn
 * on one shared Context: tank, drainage, sand filter, manhole. Each rule returns at once when the
 * node, or for the sand filter the node after it, has no object of its kind. The slots must be
 * zeroed or filled before the walk, because nearly every quantity is added to what is there.
 * Counting a catalogue manhole also clears a flag in the project, so the order of nodes and
 * profiles decides which occurrence carries the height.
 */
#include "core/earthwork/object_earthworks.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_parameters.h"
#include "core/objects/osadniki_katalog.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {
constexpr double pi = std::numbers::pi;

// The members copy the global options when the struct is made. The pass makes one instance, so
// every node is computed with the same settings.
struct ObjectOptions {
    double d = opcja_przekroj_szerokosc_rozkopu; // working space beside a pit
    double grubosc = opcja_przekroj_grubosc_scianki;
    double rozstaw = opcja_rozstaw_drenow;
    double Hd = opcja_wys_drenaz_piasek + opcja_wys_drenaz_zwir;
    double podsypka = opcja_podsypka;
    double obsypka = opcja_obsypka;
    double nachylenie = opcja_nachylenie_skarpy;
    double dodatek = opcja_dodatek_do_szer_skarpy;
};

// Node u of the pass and the node t that receives its object: u itself, or for the last
// node the one before it (-1 in a one-node profile); c is 1 at either end, else 2.
struct PassPlace {
    uint16_t tab = 0;
    std::size_t u = 0;
    int t = -1;
    int c = 2;
    bool last = false;
};

// Holds references, so it must not outlive the loop turn that builds it. next() may be called only
// when at.last is false, and target() only when at.t is not negative; neither checks this itself.
struct Context {
    std::vector<odcinek> &profiles;
    projekt &project;
    PassPlace at;
    const std::vector<NodeObject> &objects;
    const EarthworkHandover &handover;
    const ObjectOptions &o;
    EarthworkObjectLookup &lookup;

    std::vector<wezel> &nodes() const { return profiles[at.tab].wezly; }
    wezel &node() const { return nodes()[at.u]; }
    wezel &next() const { return nodes()[at.u + 1]; }
    const NodeObject &object() const { return objects[at.u]; }
    segment_earthwork &target() const { return nodes()[static_cast<std::size_t>(at.t)].objetosci_odcinka; }
};

double larger(const dwie_wart &w) { return std::max(w.s1, w.s2); }
double smaller(const dwie_wart &w) { return std::min(w.s1, w.s2); }
// Diameters are kept in millimetres and the earthworks are in metres, hence the division.
double largest_diameter(const wezel &w) { return larger(w.fi) / 1000.0; }

bool tank_block(const QString &lower)
{
    return lower.contains(QStringLiteral("epurbloc")) || lower.contains(QStringLiteral("sl-fe")) ||
           lower.contains(QStringLiteral("sl-sg"));
}

// The record of a tank node: its object file's record in the profile, or the built-in
// model its text names; none when there is no such record.
std::optional<mat_osadnik> tank_record(const Context &x)
{
    // An object file's record takes precedence over the built-in models. The index is checked on
    // both sides, since a negative one means that no record was found.
    if (x.object().tank_like) {
        const int16_t idx = x.lookup.record_of(x.at.tab, static_cast<uint16_t>(x.at.u));
        const std::vector<mat_osadnik> &tanks = x.profiles[x.at.tab].osadniki;
        if (idx < 0 || std::size_t(idx) >= tanks.size())
            return std::nullopt;
        return tanks[std::size_t(idx)];
    }
    // The model is filled in by the call, and the name "nil" afterwards is the sign that the text
    // matched no built-in tank.
    mat_osadnik model;
    osadniki_sotra_dane(x.object().lower, model);
    if (model.dane_glowne.nazwa == u"nil")
        return std::nullopt;
    return model;
}

// Pit of a box-shaped (G > 0) or circular tank of width W, length G, height H and depth Z;
// returns its excavation.
double add_tank_pit(const Context &x, double W, double G, double H, double Z, double volume)
{
    // All quantities go to target(), so the caller must have checked that a receiving node exists.
    // The working space is added on both sides: a tank 2.0 m wide with 0.5 m of space gives Wp =
    // 3.0 m. The embankment is that width, plus its margins and slope, times the area handed over
    // from the trench pass.
    const ObjectOptions &o = x.o;
    const EarthworkHandover &h = x.handover;
    segment_earthwork &q = x.target();
    const double Wp = W + 2.0 * o.d;
    const double embankment = (Wp + 2.0 * o.dodatek + h.hf * o.nachylenie) * h.Af;
    double pit = 0.0;
    if (G != 0.0) {
        const double Gp = G + 2.0 * o.d;
        pit = Z * Wp * Gp;
        // The fill around a box is the whole pit up to the cover above the tank, less the tank's
        // own volume.
        q[slot::objetosc_obsypki] += (H + o.obsypka) * Wp * Gp - volume;
        q[slot::objetosc_podsypki] += Wp * o.podsypka * Gp;
        q[slot::objetosc_nasypow] += embankment;
        q[slot::powierzchnia_darni] += Wp * Gp;
        q[slot::powierzchnia_uzbrojenia] += G * W;
        q[slot::powierzchnia_scian] += 2.0 * (Z - o.podsypka) * Gp + 2.0 * (Z - o.podsypka) * Wp;
    } else {
        pit = Wp * Wp * Z * pi / 4.0;
        // The ring between pit and tank, pi/4 * ((W + 2d)² - W²), reduces to pi * d * (W + d).
        // With W = 2.0 and d = 0.5 both forms give 3.93 m². No tank volume is subtracted here
        // because the ring already leaves the tank out.
        q[slot::objetosc_obsypki] += (H + o.obsypka) * pi * o.d * (W + o.d);
        q[slot::objetosc_podsypki] += Wp * Wp * o.podsypka * pi / 4.0;
        q[slot::objetosc_nasypow] += embankment * 0.85;
        q[slot::powierzchnia_darni] += Wp * Wp * pi / 4.0;
        q[slot::powierzchnia_uzbrojenia] += W * W * pi / 4.0;
        q[slot::powierzchnia_scian] += Z * pi * Wp;
    }
    q[slot::objetosc_wykopow] += pit;
    // The pit is dug out and backfilled with sand: it counts as exchanged soil.
    q[slot::objetosc_wymiany] += pit;
    return pit;
}

void tank_rule(const Context &x)
{
    if (!x.object().tank)
        return;
    const std::optional<mat_osadnik> rec = tank_record(x);
    if (!rec)
        return;
    const wezel &w = x.node();
    // The last node has no successor, so its own left-hand terrain stands in for that of the next
    // node.
    const wezel &beyond = x.at.last ? w : x.next();
    // Pit depth is the mean terrain over the segment less the invert, plus the inlet's height
    // above the tank bottom and the bedding. With terrain 100.0 and 100.2, invert 99.1, inlet
    // height 1200 mm and bedding 0.1 it is 100.1 - 99.1 + 1.2 + 0.1 = 2.3 m.
    const double Z = (w.ter_ef.s2 + beyond.ter_ef.s1) / 2.0 - w.dno.s2 + rec->height_inlet_bottom / 1000.0 +
                     x.o.podsypka;
    const double volume = rec->volume / 1000.0;
    double pit = 0.0;
    // In a one-node profile there is no node to receive the pit. The tank's volume still enters
    // the profile total below, with an excavation of 0.
    if (x.at.t >= 0)
        pit = add_tank_pit(x, rec->width / 1000.0, rec->length / 1000.0, rec->height / 1000.0, Z, volume);
    odcinek &profile = x.profiles[x.at.tab];
    profile.objetosc_osadnikow += volume;
    profile.objetosc_wykopu_osadnikow += pit;
}

int clamped(int value, Form1State::SpinRange range) { return range.clamp(value); }

// Length of the underground part of the high ventilation (m); an empty field counts 0.
double vent_length()
{
    const QString &text = Form1.e_VentLength;
    double value = 0.0;
    // Text that does not parse and values that are not finite count 0 as well, so they cannot
    // spread through the sums.
    if (text.isEmpty() || !parse_number_any_separator(text, &value) || !std::isfinite(value))
        return 0.0;
    return value;
}

// Mean depth of the invert below the existing terrain along the node's segment.
double mean_depth(const Context &x)
{
    // Averages the two sides that face the segment, the right of this node and the left of the
    // next, so it must not be called for the last node.
    return (x.node().zag_ter.s2 + x.next().zag_ter.s1) * 0.5;
}

// Computes N parallel trenches of length Ld joined by cross trenches over the N - 1 gaps between
// them. The trench pass leaves the segment of a drainage run to this rule, so its excavation is
// not counted twice. The last node starts no segment and is skipped.
void drainage_rule(const Context &x)
{
    if (x.at.last || !x.object().drainage)
        return;
    const ObjectOptions &o = x.o;
    const EarthworkHandover &h = x.handover;
    const wezel &w = x.node();
    const double N = clamped(Form1.tb_DrainageTrenchAmount, Form1State::tb_DrainageTrenchAmount_range);
    const double Ld = clamped(Form1.tb_DrainageTrenchLength, Form1State::tb_DrainageTrenchLength_range);
    const double e = Form1.cb_DrainageEndBar ? 1.0 : 0.0;
    // Both widths are held to at least 0.5 m, even if the handover is empty or the trench is
    // narrower.
    const double Bw = std::max(h.Bref, 0.5);
    const double Bs = std::max(w.szer.s1, 0.5);
    const double zm = mean_depth(x);
    const double Dd = w.fi.s2 / 1000.0;
    const double vent = vent_length();
    // The bed reaches below the invert by the height of the drain layers less the pipe: 0.8 + 0.4
    // - 0.1 = 1.1 m.
    const double bed_depth = zm + o.Hd - Dd;
    segment_earthwork &q = x.node().objetosci_odcinka;
    q[slot::objetosc_wykopow] += std::max(0.0, N * Bw * (Ld - 1.0) * bed_depth);
    // Cross trench at the near end, 0.5 m wide: three trenches spaced 1.5 m apart need 2 * 1.5 =
    // 3.0 m of it.
    q[slot::objetosc_wykopow] += std::max(0.0, (N - 1.0) * 0.5 * o.rozstaw * w.zag_ter.s2);
    // Cross trench at the far end. It goes down to the bottom of the bed only with an end bar (e =
    // 1); otherwise it stops at the invert depth.
    q[slot::objetosc_wykopow] +=
        std::max(0.0, (N - 1.0) * Bw * o.rozstaw * (e * (o.Hd - Dd) + x.next().zag_ter.s1));
    q[slot::objetosc_wykopow] += vent * 0.25;
    q[slot::objetosc_nasypow] += ((N - 1.0) * o.rozstaw + 0.5 + 2.0 * o.dodatek + h.hf * o.nachylenie) *
                                 (2.0 * h.hf * o.dodatek + h.Af);
    // Two cross trenches plus N trenches, each shortened by 1 m. With N = 3, Ld = 10, spacing 1.5
    // and Bs = 0.5 this is (6 + 27) * 0.5 = 16.5 m².
    const double area = ((N - 1.0) * o.rozstaw * 2.0 + N * (Ld - 1.0)) * Bs;
    q[slot::powierzchnia_darni] += area;
    q[slot::powierzchnia_uzbrojenia] += area;
    q[slot::powierzchnia_scian] += vent * 0.5 * 2.0 + bed_depth * N * Ld * 2.0 +
                                   zm * (N - 1.0) * o.rozstaw * 2.0 + e * (N - 1.0) * o.rozstaw * (o.Hd - Dd) * 2.0;
    // This slot is assigned, not added to, and must be set before the exchanged soil, which reads
    // it on the next line.
    q[slot::dlugosc_drenazu] = (N * Ld + e * (N - 1.0) * o.rozstaw) * ilosc_zloz;
    q[slot::objetosc_wymiany] += q[slot::dlugosc_drenazu] * o.Hd * Bs;
}

void sand_filter_rule(const Context &x)
{
    // The filter belongs to the segment before the collecting manhole, so the text of the next
    // node is tested. The check for the last node must come first, as it keeps the index in range.
    if (x.at.last || !x.objects[x.at.u + 1].lower.contains(QStringLiteral("sl-rcolv")))
        return;
    const ObjectOptions &o = x.o;
    const EarthworkHandover &h = x.handover;
    const double Wf = clamped(Form1.tb_SandFilterWidth, Form1State::tb_SandFilterWidth_range);
    const double Lf = clamped(Form1.tb_SandFilterLength, Form1State::tb_SandFilterLength_range);
    const double zm = mean_depth(x);
    segment_earthwork &q = x.node().objetosci_odcinka;
    // The filter is dug 1 m below the mean invert depth. A 4 by 5 m filter at 0.6 m gives 1.6 * 20
    // = 32 m³, and walls of 1.6 * 9 * 2 = 28.8 m².
    q[slot::objetosc_wykopow] += (zm + 1.0) * Wf * Lf;
    q[slot::objetosc_nasypow] +=
        (Wf + 0.5 + 2.0 * o.dodatek + h.hf * o.nachylenie) * (2.0 * h.hf * o.dodatek + h.Af);
    q[slot::powierzchnia_darni] += Wf * Lf;
    q[slot::powierzchnia_uzbrojenia] += Wf * Lf;
    q[slot::powierzchnia_scian] += (zm + 1.0) * (Wf + Lf) * 2.0;
}

// A manhole pit: diameter Dp (m), bottom ordinate zb, ordinate zw from which the walls
// are measured, and height Hm (m).
struct Pit {
    double Dp = 0.0;
    double zb = 0.0;
    double zw = 0.0;
    double Hm = 0.0;
};

// An inspection or water-meter chamber described by its comment.
Pit chamber_pit(const wezel &w, const ObjectOptions &o)
{
    Pit p;
    p.Dp = chamber_pit_width(w.kom, w.obiekt, o.grubosc, o.d);
    const double s2 = wyc_kol(w.kom, w.obiekt, QStringLiteral("s2"));
    const double lowest_invert = smaller(w.dno);
    // The ordinate s2 from the comment is used only when the comment holds an '@' and the lookup
    // did not answer 2000; otherwise the lowest invert serves.
    p.zw = s2 == 2000.0 || !w.kom.contains(QChar('@')) ? lowest_invert : s2;
    // The bottom is never above the lowest invert. With inverts 98.2 and 98.0, an s2 of 97.5 gives
    // zw = zb = 97.5, while 98.5 gives zw = 98.5 and zb = 98.0.
    p.zb = std::min(p.zw, lowest_invert);
    p.Hm = std::max(0.0, larger(w.ter_ef) - p.zb);
    return p;
}

// A catalogue manhole; its height counts once per run, a second occurrence has height 0.
std::optional<Pit> catalogue_pit(const Context &x)
{
    const wezel &w = x.node();
    // The whole text must be "sump" here, whereas the dispatch in manhole_pit accepts any text
    // containing it.
    if (w.obiekt.compare(QStringLiteral("sump"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const int16_t idx = x.lookup.record_of(x.at.tab, static_cast<uint16_t>(x.at.u));
    if (idx < 0 || std::size_t(idx) >= x.project.studzienki.size())
        return std::nullopt;
    mat_studzienka &s = x.project.studzienki[std::size_t(idx)];
    Pit p;
    p.Dp = manhole_pit_width(s, x.o.d);
    // A bottom not yet computed is no ordinate: the walls are then measured from the inverts.
    p.zb = p.zw = s.rzedna_dna == manhole_bottom_not_computed ? smaller(w.dno) : s.rzedna_dna;
    p.Hm = s.do_objetosci ? s.wysokosc_obliczona / 1000.0 : 0.0;
    // Must follow the reading of the height above; cleared earlier, the flag would give every
    // manhole height 0.
    s.do_objetosci = 0;
    return p;
}

std::optional<Pit> manhole_pit(const Context &x)
{
    const QString &lower = x.object().lower;
    if (lower.contains(QStringLiteral("rewizyjna")) || lower.contains(QStringLiteral("wodomierzowa")))
        return chamber_pit(x.node(), x.o);
    if (lower.contains(QStringLiteral("sump")))
        return catalogue_pit(x);
    return std::nullopt;
}

// Footprint of the manhole, less the pipes inside it, which the trench already counts.
void add_manhole_footprint(const Context &x, double inner)
{
    // An inner node shares the circle between the segments on its two sides, and each share loses
    // half a manhole length of pipe. For an inner diameter of 1.0 m and 0.2 m pipes each side gets
    // 0.785 / 2 - 0.1 = 0.293 m². An end node gives the whole circle to one segment, 0.785 - 0.1 =
    // 0.685 m². Index t - 1 is valid because c is 2 only for nodes with a predecessor.
    std::vector<wezel> &nodes = x.nodes();
    const std::size_t t = static_cast<std::size_t>(x.at.t);
    const double F = inner * inner * pi / 4.0;
    if (x.at.c == 1) {
        nodes[t].objetosci_odcinka[slot::powierzchnia_uzbrojenia] += F;
    } else {
        nodes[t].objetosci_odcinka[slot::powierzchnia_uzbrojenia] += F / 2.0;
        nodes[t - 1].objetosci_odcinka[slot::powierzchnia_uzbrojenia] +=
            F / 2.0 - largest_diameter(nodes[t - 1]) * inner / 2.0;
    }
    nodes[t].objetosci_odcinka[slot::powierzchnia_uzbrojenia] -= largest_diameter(nodes[t]) * inner / 2.0;
}

// The part of a pit wider than the trench (Bav wide, Bref the trench the pass handed over).
void add_wide_pit(const Context &x, const Pit &p, double Bav, double wall_height)
{
    const ObjectOptions &o = x.o;
    const EarthworkHandover &h = x.handover;
    const wezel &w = x.node();
    segment_earthwork &q = x.target();
    const double c = x.at.c;
    const double R = p.Dp / 2.0;
    // Half the angle that the pit's arc spans beyond one trench wall. A trench 1.0 m wide through
    // a pit of 2.0 m gives arccos(0.5 / 1.0) = 60 degrees.
    const double alpha = kat_wycinka_kola(h.Bref / 2.0, R);
    const double ar = alpha * pi / 180.0;
    // Sseg is the part of the circle the trench already covers, and Sx the rest. With alpha = 60,
    // R = 1 and Bav = 1.0 a middle node (c = 2) has Sseg = 1.913 and Sx = 1.228 m². At an end node
    // (c = 1) the trench enters from one side, so Sseg halves to 0.957 and Sx grows to 2.185 m².
    const double Sseg = (std::sin(ar) * R * Bav + R * R * pi * (1.0 - 4.0 * alpha / 360.0)) / 2.0 * c;
    const double Sx = std::max(0.0, pi * R * R - Sseg);
    q[slot::objetosc_wykopow] += std::max(0.0, (p.Hm + o.podsypka) * Sx);
    q[slot::objetosc_podsypki] += Sx * o.podsypka;
    // The ring around the shaft, of thickness d, counts only for its share outside the trench. For
    // alpha = 60 that is 240 / 360 at a middle node and (60 + 240) / 360 at an end node.
    q[slot::objetosc_obsypki] += std::max(0.0, ((360.0 - 4.0 * alpha) / 2.0 * (2.0 - c) + 4.0 * alpha) / 360.0 *
                                                   pi * p.Hm / 4.0 *
                                                   (p.Dp * p.Dp - (p.Dp - 2.0 * o.d) * (p.Dp - 2.0 * o.d)));
    if (w.terp_ef.s2 - w.ter_ef.s2 >= 0.0)
        q[slot::objetosc_nasypow] += (2.0 * o.dodatek + p.Dp + h.hf * o.nachylenie) * h.Af * 0.85;
    if (w.szer.s1 < p.Dp)
        q[slot::powierzchnia_darni] += Sx;
    add_manhole_footprint(x, p.Dp - 2.0 * o.d);
    // On each side the pit replaces a straight piece of trench wall, the chord, by an arc, so only
    // the difference is added. With alpha = 60 and R = 1 that is 2 * (2.094 - 1.732) = 0.725 m²
    // per metre of height.
    q[slot::powierzchnia_scian] +=
        2.0 * std::max(0.0, (alpha * 2.0 / 360.0 * 2.0 * pi * R - p.Dp * std::sin(ar)) * wall_height);
    // The whole pit is exchanged soil, less the surround and bedding layers that the trench pass
    // already counted over Sseg.
    q[slot::objetosc_wymiany] += (p.Hm + o.podsypka) * pi * R * R -
                                 (w.fi.s1 / 1000.0 + o.obsypka + o.podsypka) * Sseg;
}

void manhole_rule(const Context &x)
{
    const std::optional<Pit> pit = manhole_pit(x);
    // In a one-node profile nothing is added, although the manhole's height flag has been cleared
    // by then.
    if (!pit || x.at.t < 0)
        return;
    const wezel &target = x.nodes()[static_cast<std::size_t>(x.at.t)];
    // Averages the receiving node's mean width with the handed-over one: widths 1.0 and 0.8 with
    // Bref = 1.1 give 1.0 m.
    const double Bav = std::max(0.0, ((target.szer.s1 + target.szer.s2) / 2.0 + x.handover.Bref) / 2.0);
    const double wall_height = larger(x.node().ter_ef) - pit->zw;
    if (pit->Dp > Bav)
        add_wide_pit(x, *pit, Bav, wall_height);
    // Applies to narrow pits too: the shaft below the level where the walls start adds its full
    // perimeter. With Hm = 3.0, wall height 2.4 and Dp = 1.5 this is 0.6 * pi * 1.5 = 2.83 m². A
    // repeated manhole has Hm = 0 and adds nothing for a positive wall height.
    if (pit->Hm > wall_height)
        x.target()[slot::powierzchnia_scian] += std::max(0.0, (pit->Hm - wall_height) * pi * pit->Dp);
}
} // namespace

double kat_wycinka_kola(double odleglosc, double promien)
{
    // Written as a negation so that a NaN radius also gives 0.
    if (!(promien > 0.0))
        return 0.0;
    return std::acos(std::clamp(odleglosc / promien, -1.0, 1.0)) * 180.0 / pi;
}

// Entry i describes node i, and both passes index the result by node number, so it must be rebuilt
// when nodes are added or removed. A profile index out of range gives an empty list.
std::vector<NodeObject> node_objects(const std::vector<odcinek> &profiles, uint16_t tab, EarthworkObjectLookup &lookup)
{
    std::vector<NodeObject> objects;
    if (tab >= profiles.size())
        return objects;
    const std::vector<wezel> &nodes = profiles[tab].wezly;
    objects.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        NodeObject &o = objects[i];
        o.lower = nodes[i].obiekt.toLower();
        o.tank_like = jest_obiekt2(o.lower, QStringLiteral("osadnikopodobne"));
        o.tank = o.tank_like || tank_block(o.lower);
        o.drainage = lookup.czy_jest_drenaz(tab, static_cast<uint16_t>(i));
    }
    return objects;
}

void object_earthworks(std::vector<odcinek> &profiles, projekt &project, uint16_t tab, const EarthworkHandover &handover,
                       const std::vector<NodeObject> &objects, EarthworkObjectLookup &lookup)
{
    // A list made for a different number of nodes would be indexed out of range, so nothing is
    // added in that case.
    if (tab >= profiles.size() || objects.size() != profiles[tab].wezly.size())
        return;
    const ObjectOptions options;
    const std::size_t n = profiles[tab].wezly.size();
    for (std::size_t u = 0; u < n; ++u) {
        PassPlace at;
        at.tab = tab;
        at.u = u;
        at.last = u + 1 == n;
        // For three nodes, u = 0, 1, 2 gives t = 0, 1, 1 and c = 1, 2, 1. A single node gives t =
        // -1 and c = 1.
        at.t = at.last ? static_cast<int>(u) - 1 : static_cast<int>(u);
        at.c = u == 0 || at.last ? 1 : 2;
        const Context x{profiles, project, at, objects, handover, options, lookup};
        tank_rule(x);
        drainage_rule(x);
        sand_filter_rule(x);
        manhole_rule(x);
    }
}
