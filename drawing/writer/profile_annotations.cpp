// The annotations of a profile on its sheet: crossings with other utilities, protective
// tubes, plot boundaries, the ends of terrain descriptions and the water-level symbol.
#include "drawing/writer/dxf_writer.h"

#include "core/queries/ordinates.h"
#include "core/records/oslonowa.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/block_entities.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/crossing_colours.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"
#include "templates/crossing_label.h"
#include "templates/tag_engine.h"

#include <cmath>
#include <utility>

namespace {

// The crossing-colour grid's "only existing" box when it is not ticked.
const QString nie_zaznaczone = QStringLiteral("\u00a8");

// The integer colour in column 2 of row `row` of the options' font grid.
uint16_t kolor_czcionki(const DrawingInputs &in, int row)
{
    // The number is clamped to 0..65535 before the cast, because a plain cast to uint16_t would
    // wrap: 70000 becomes 65535 here, not 4464.
    long long v = 0;
    platform::parse_int(in.options.sag_Fonts.cell(2, row).trimmed(), &v);
    return uint16_t(std::clamp<long long>(v, 0, 65535));
}

// The diameter (mm) of the pipe at node i of profile p.
double fi_(const DrawingInputs &in, uint16_t p, int32_t i) { return fi(p, i, QStringLiteral("s1"), in.profiles); }

// Callers pass half a diameter in metres times the scale of each axis, so a 200 mm pipe gets 0.1 *
// wx across and 0.1 * wp up, and unequal sheet scales stretch the symbol.
Insert_ kolizja_wstawka(const DrawingRun &run, Point3D c, double sx, double sy)
{
    const linia_def &k7 = run.klasa_linii(klasa_koment);
    return Insert_(Point3D{0, 0, 1}, c, Point3D{sx, sy, 1}, 0.0, k7.kolor, {}, QStringLiteral("KOLIZJA"));
}

} // namespace

// Draws the crossing's symbol, level line and ordinate; an `old` crossing ends there. Others go on
// to the dimension, the second outline, the removal cross, the description and the figures in the
// bands. Those figures are placed by wpisz_wartosc_pod_profil, which works on run.rysowany_profil
// and not on nr_tab, so the two must be the same profile.
void DXF_Writer::kolizje(float wspl_x, float wspl_y, double rzedna, double fi, uint16_t nr, uint16_t nr_tab,
                         bool old)
{
    if (nr_tab >= in.profiles.size())
        return;
    const odcinek &o = in.profiles[nr_tab];
    if (!old && nr >= o.kolizje.size())
        return;
    // Gives k something to refer to when `old` is set, since nr is not range-checked then. None of
    // its fields is read on that path: the test of k.wysokosc is short-circuited and the method
    // returns before the rest.
    static const kolizja bez_rekordu;
    const kolizja &k = old ? bez_rekordu : o.kolizje[nr];
    const double wx = run.wsp_x_rysunku(o);
    const double wp = run.wsp_pionowy;
    const double x = wspl_x;
    const double y = wspl_y;
    // The size of the symbol and all offsets below derive from fi, so a diameter of zero, or one
    // equal to the ordinate passed in, is replaced by 40 mm to keep the symbol visible.
    if (rzedna == fi || fi == 0.0)
        fi = 40.0;
    const linia_def &k7 = run.klasa_linii(klasa_koment);
    const QString warstwa_symboli = run.warstwa_dxf(run.klasa_linii(klasa_obi_symb).warstwa);
    // wspl_y is the bottom of the crossing while the symbol is placed by its centre, hence the
    // lift of half a diameter: 0.1 m times wp for 200 mm.
    const Point3D C{x, y + fi / 2000.0 * wp, 0};
    // Without a height of its own the crossing is drawn as the block, otherwise as a box fi wide
    // and k.wysokosc high. The box is not centred on C: with fi = 200 and a height of 300 its
    // offset is 0.1 - 0.3 = -0.2 m, so it spans -0.2 to 0.1 m about C.
    if (old || k.wysokosc == 0.0)
        kolizja_wstawka(run, C, wx * fi / 2000.0, wp * fi / 2000.0).write_to_DXF(IO_Chan, warstwa_symboli);
    else
        rect(float((fi / 2000.0 - k.wysokosc / 1000.0) * wp), float(-fi / 2000.0 * wx), float(k.wysokosc / 1000.0 * wp),
             float(fi / 1000.0 * wx), C, k7.kolor, run.klasa_linii(klasa_obi_symb).warstwa, QStringLiteral("1111"));

    if (old) {
        line_of_class({x, y, 0}, {x + 0.4 * wx, y, 0}, klasa_koment);
        if (in.options.cb_CrossingOrdinate)
            symb_rzedna(wspl_x, wspl_y, platform::format_f(rzedna), true, true, false);
        return;
    }

    const double H = k.h_pionowe;
    // With the dynamic option and a negative H, the level line, the dimension and the ordinate all
    // move from the bottom of the crossing to its top, so yr must be used for all three.
    const bool od_gory = H < 0 && in.options.cb_DynamicCrossingOrdinate;
    const double yr = od_gory ? y + fi / 1000.0 * wp : y;
    line_of_class({x, yr, 0}, {x + 0.4 * wx, yr, 0}, klasa_koment);
    if (in.options.cb_DimensionBetweenCrossingAndPipe && H != 0.0) {
        // For a negative H measured from the bottom, the crossing's own diameter is added so that
        // the dimension ends at the same level either way. With fi = 200 and H = -0.5 it is 0.2 +
        // 0.5 = 0.7 m from the bottom, or 0.5 m from the top.
        const double off = H < 0 && !od_gory ? fi / 1000.0 : 0.0;
        wymiar({x, yr, 0}, off - H, true, true, true, 100);
    }
    if (in.options.cb_CrossingOrdinate) {
        // The written ordinate has to follow the raised line: a bottom at 100.00 with fi = 200 is
        // written as 100.20.
        if (od_gory)
            symb_rzedna(wspl_x, float(yr), platform::format_f(rzedna + fi / 1000.0), true, true, true);
        else
            symb_rzedna(wspl_x, float(yr), platform::format_f(rzedna), true, true, false);
    }
    // The second diameter gives an outline around the same centre. For a box, both the offset and
    // the height change so that it grows equally at both ends: fi = 200, D = 300 and a height of
    // 300 give an offset of -0.25 m and a height of 0.4 m, 0.05 m more on each side.
    const double D = k.srednica2;
    if (D > 0) {
        if (k.wysokosc == 0.0)
            kolizja_wstawka(run, C, wx * D / 2000.0, wp * D / 2000.0).write_to_DXF(IO_Chan, warstwa_symboli);
        else
            rect(float(((fi / 2000.0 - k.wysokosc / 1000.0) - (D - fi) / 2000.0) * wp), float(-D / 2000.0 * wx),
                 float((D - fi + k.wysokosc) * wp / 1000.0), float(D * wx / 1000.0), C, k7.kolor,
                 run.klasa_linii(klasa_obi_symb).warstwa, QStringLiteral("1111"));
    }
    // Two diagonals cross at the centre of the symbol. They run from half a diameter below the
    // bottom to half a diameter above the top, so they stick out of the symbol vertically but keep
    // to its width.
    if (k.do_usuniecia) {
        line_of_class({x - fi / 2000.0 * wx, y - fi / 2000.0 * wp, 0}, {x + fi / 2000.0 * wx, y + 1.5 * fi / 1000.0 * wp, 0},
                      klasa_koment);
        line_of_class({x - fi / 2000.0 * wx, y + 1.5 * fi / 1000.0 * wp, 0}, {x + fi / 2000.0 * wx, y - fi / 2000.0 * wp, 0},
                      klasa_koment);
    }

    const QString opis = in.view.cb_CrossingDescLikeInEditor
                             ? uzupelnij_opis_kolizji(k.opis, nr, nr_tab, run.projekt_tagow)
                             : wypelnij_linie(in.view.e_CrossingDescription, QStringLiteral("txt"), run.tagi(nr_tab, nr, 0, -1));
    uint16_t c = kolor_czcionki(in, k.projektowana ? 5 : 4);
    if (in.options.cb_CrossingsColorByMediumType) {
        const int r = crossing_colour_row(k.medium, in.crossing_media, in.crossing_media_of_other_languages);
        // A designed crossing takes the colour of its medium only if the row's "only existing" box
        // is not ticked; an existing one takes it whenever a row is found. If the cell holds no
        // number, the colour from the font grid stays.
        if (r > 0 && (!k.projektowana || in.options.sag_CrossingsFonts.cell(1, r) == nie_zaznaczone)) {
            long long v = 0;
            if (platform::parse_int(in.options.sag_CrossingsFonts.cell(2, r).trimmed(), &v))
                c = uint16_t(std::clamp<long long>(v, 0, 65535));
        }
    }
    // This letter marks the description and every band figure of the crossing as designed or
    // existing, so texts of the two sorts can be told apart later.
    const QChar e = k.projektowana ? QLatin1Char('l') : QLatin1Char('k');
    // The text is only handed over with its anchor point and is not drawn here, unlike the band
    // texts, which are drawn at once with the style that teksty returns.
    tekst t;
    t.tresc = opis;
    t.pozycja = x;
    t.pozycja_2 = y;
    t.rodzaj_elementu = e;
    t.kolor_tekstu = c;
    if (!opis.isEmpty())
        run.teksty(t, k.projektowana ? QStringLiteral("t_kolp") : QStringLiteral("t_kol"));

    const uint16_t cb = in.options.cb_TextColorInTableLikeForType ? c : kolor_czcionki(in, 1);
    // Chainage of the crossing along the profile. wpisz_wartosc_pod_profil writes nothing when it
    // falls on a node, whose column already has its figures, or when the band is absent or hidden.
    const double s = k.pikieta_wezla + k.odleglosc;
    if (in.options.cb_CrossingDistance)
        wpisz_wartosc_pod_profil(s, s, s, QStringLiteral("odleglosc"), QString(e), cb);
    if (in.options.cb_CrossingPipeOrdinate || in.options.cb_CrossingPipeDepth) {
        const double a = in.options.cb_AlwaysShowBottomPipe ? 0.0 : 1.0;
        // The answer is packed into a point: x is the invert ordinate and y the index of the node,
        // which is why y is rounded to an integer.
        const Point3D P = rzedna_dna(s, nr_tab, in.profiles, in.slope_sign);
        const int32_t i = int32_t(std::lround(P.y));
        // Outside the pipe there is no ordinate to write nor a depth to measure.
        const bool jest_rura = P.x != no_ordinate;
        if (in.options.cb_CrossingPipeOrdinate && jest_rura) {
            // o.rzedna counts half diameters above the invert, and a = 0 forces the bottom. An
            // invert of 100.00 with a 200 mm pipe gives 100.00, 100.10 or 100.20 for 0, 1 or 2.
            const double v = P.x + fi_(in, nr_tab, i) * o.rzedna * a / 2000.0;
            wpisz_wartosc_pod_profil(s, v, v, QStringLiteral("dno"), QString(e), cb);
        }
        if (in.options.cb_CrossingPipeDepth && jest_rura) {
            // Item 0 measures the depth from the designed terrain for all crossings, item 1 only
            // for designed crossings; any other item uses the existing terrain.
            const int item = in.options.rg_CrossingEditorCalculateDepthToProjGroundLevel;
            const bool proj = item == 0 || (item == 1 && k.projektowana);
            const double G = proj ? rzedna_terenu_proj(s, nr_tab, in.profiles) : rzedna_terenu(s, nr_tab, in.profiles);
            // Depths have their own switch, in.zaglebienie, in place of a. With terrain at 102.50,
            // an invert at 100.00, a 200 mm pipe, o.rzedna = 2 and a factor of 1, q is 0.20 and
            // the depth 2.30. A node index out of range counts as diameter 0.
            const double q = (i >= 0 && size_t(i) < o.wezly.size() ? o.wezly[size_t(i)].fi.s1 : 0.0) * o.rzedna *
                             in.zaglebienie / 2000.0;
            if (G != no_ordinate)
                wpisz_wartosc_pod_profil(s, G - P.x - q, G - P.x - q, QStringLiteral("zaglebienie"), QString(e), cb);
            // This band is always measured from the designed terrain, whatever the option chose
            // for G, and is left out on its own when that terrain has no ordinate here.
            const double Tp = rzedna_terenu_proj(s, nr_tab, in.profiles);
            if (Tp != no_ordinate)
                wpisz_wartosc_pod_profil(s, Tp - P.x - q, Tp - P.x - q, QStringLiteral("zaglebienie_terp"), QString(e),
                                         cb);
        }
    }
}

namespace {

// A protective tube on the profile being drawn (p): its start xa (the smaller chainage
// end), length L and diameter D (mm), its pipe's comparison level `poziom`; along
// segment i the drawn x of d metres after node i, and the drawn y of the tube's bottom
// over an invert `dno` (the tube centred on the pipe).
struct OslonowaRys {
    // oslonowe fills this struct by position, so the order of the fields must match its
    // initialiser; swapping two of the doubles would still compile.
    DXF_Writer &wr;
    const odcinek &o;
    uint16_t p;
    double wp, zs, L, D, xa, poziom;

    // d may be negative or longer than the segment: the point then lies on the segment's line
    // extended, which tubes reaching past the profile's ends rely on.
    double x_po(size_t i, double d) const { return wr.run.przesuniecie_x(o) + o.wezly[i].linia_b + d * o.wezly[i].linia_a; }
    // Half the difference of the diameters goes below the invert. With D = 300, a 200 mm pipe, an
    // invert of 100.00 and a comparison level of 95.00 the bottom is drawn at 4.95 * wp.
    double y_rury(double dno, size_t i) const { return (dno - (D - fi_(wr.in, p, int32_t(i))) / 2000.0 - poziom) * wp; }
};

// Where the tube's lines were drawn: from `poczatek` to `koniec`, its first piece on
// segment wezel_pierwszego; nothing drawn when `narysowana` is false.
struct PrzebiegOslonowej {
    bool narysowana = false;
    Point3D poczatek{}, koniec{};
    size_t wezel_pierwszego = 0;
};

// The tube's two lines, piece by piece over the segments from its start: the first piece
// from the invert at the start (extrapolated before the first node or after the last),
// the others from their segment's invert.
PrzebiegOslonowej linie_oslonowej(const OslonowaRys &r)
{
    const std::vector<wezel> &w = r.o.wezly;
    const double wp = r.wp, zs = r.zs, L = r.L, D = r.D, xa = r.xa;
    const Point3D P = rzedna_dna(xa, r.p, r.wr.in.profiles, r.wr.in.slope_sign);
    double R = P.x;
    size_t i = size_t(std::clamp<long>(std::lround(P.y), 0, long(w.size()) - 1));
    if (R == no_ordinate) {
        if (xa < w.front().odl) {
            i = 0;
            // The pieces below drop by zs * spad percent going forward, so going back from the
            // first node adds the same amount: 2 m before it at 1.5 % and zs = 1 gives 0.03 m
            // more. After the last node the sign is reversed.
            R = w[0].dno.s1 + std::abs(xa - w[0].odl) * w[0].spad * zs / 100.0;
        } else {
            i = w.size() - 1;
            R = w.back().dno.s2 - std::abs(xa - w.back().odl) * w.back().spad * zs / 100.0;
        }
    }
    double off = xa - w[i].odl;
    double rem = L;
    bool pierwszy = true;
    PrzebiegOslonowej out;
    out.wezel_pierwszego = i;
    bool ostatni_kawalek = false;
    while (rem > 0 && i < w.size() && !ostatni_kawalek) {
        // The last node starts no segment, so a tube beginning there is drawn on the line of the
        // segment before, with its offset counted from that segment's node: 2 m past a 30 m
        // segment gives off = 32. With a single node there is no line to follow and nothing is
        // drawn.
        if (i + 1 == w.size()) {
            if (i == 0)
                break;
            i -= 1;
            off += w[i].dlug;
            ostatni_kawalek = true;
        }
        const wezel &n = w[i];
        double xs, xe, y1, y2, zuzyte;
        if (pierwszy) {
            out.wezel_pierwszego = i;
            xs = r.x_po(i, off);
            y1 = r.y_rury(R, i);
            // The first piece is cut at the segment's end only if another segment follows. On the
            // last segment it runs on for the whole remaining length, past the end of the profile
            // if need be.
            if (off + rem > n.dlug && i + 2 < w.size()) {
                xe = r.x_po(i, n.dlug);
                y2 = y1 - zs * n.spad * 0.01 * (n.dlug - off) * wp;
            } else {
                xe = r.x_po(i, off + rem);
                y2 = y1 - zs * n.spad * 0.01 * L * wp;
            }
            zuzyte = std::min(rem, n.dlug - off);
        } else {
            xs = r.x_po(i, 0);
            // Each later piece starts afresh from its own node's invert instead of continuing y2,
            // so a step in the invert at a node shows as a step in the tube.
            y1 = r.y_rury(n.dno.s2, i);
            const double dl = std::min(rem, n.dlug);
            xe = r.x_po(i, dl);
            y2 = rem > n.dlug && i + 1 < w.size() - 1 ? y1 - zs * n.spad * 0.01 * n.dlug * wp
                                                      : y1 - zs * n.spad * 0.01 * rem * wp;
            zuzyte = dl;
        }
        r.wr.line_of_class({xs, y1, 0}, {xe, y2, 0}, klasa_oslon);
        r.wr.line_of_class({xs, y1 + D / 1000.0 * wp, 0}, {xe, y2 + D / 1000.0 * wp, 0}, klasa_oslon);
        if (pierwszy)
            out.poczatek = {xs, y1, 0};
        out.koniec = {xe, y2, 0};
        pierwszy = false;
        out.narysowana = true;
        // A piece that takes nothing more would repeat itself.
        if (!(zuzyte > 0))
            break;
        rem -= zuzyte;
        i += 1;
    }
    return out;
}

// The tube's description, collected for the arrangement of descriptions: at its start,
// its middle or its end as the options say.
void opis_oslonowej(const OslonowaRys &r, const PrzebiegOslonowej &b, const oslonowa &osl_, uint16_t nr_osl)
{
    const DrawingInputs &in = r.wr.in;
    const std::vector<wezel> &w = r.o.wezly;
    const double L = r.L, xa = r.xa;
    Point3D etykieta = b.poczatek;
    const int miejsce = in.options.cb_ProtectingTubesDescPlace;
    if (miejsce == 1) {
        // A tube no longer than its first segment is labelled halfway between its drawn ends. A
        // longer one may bend at nodes, where that midpoint could lie off the tube, so the invert
        // at its middle chainage is looked up instead.
        if (L <= w[b.wezel_pierwszego].dlug) {
            etykieta = {(b.poczatek.x + b.koniec.x) / 2.0, (b.poczatek.y + b.koniec.y) / 2.0, 0};
        } else {
            const Point3D Q = rzedna_dna(xa + L / 2.0, r.p, in.profiles, in.slope_sign);
            const size_t j = size_t(std::clamp<long>(std::lround(Q.y), 0, long(w.size()) - 1));
            etykieta = {r.x_po(j, xa + L / 2.0 - w[j].odl), r.y_rury(Q.x, j), 0};
        }
    } else if (miejsce == 2) {
        etykieta = b.koniec;
    }
    const QString opis =
        in.view.cb_ProtectingPipeDescLikeInEditor
            ? uzupelnij_opis(osl_.opis, osl_)
            : wypelnij_linie(in.view.e_ProtectingPipeDescription, QStringLiteral("txt"), r.wr.run.tagi(r.p, nr_osl, 0, -1));
    if (opis.isEmpty())
        return;
    tekst t;
    t.tresc = opis;
    t.pozycja = etykieta.x;
    t.pozycja_2 = etykieta.y;
    t.rodzaj_elementu = QLatin1Char('o');
    r.wr.run.teksty(t, QStringLiteral("t_osl"));
}

// The tube's chainages and pipe ordinates at its two ends in the bands, as the options ask.
void wartosci_oslonowej(const OslonowaRys &r)
{
    const DrawingInputs &in = r.wr.in;
    DXF_Writer &wr = r.wr;
    const double L = r.L, xa = r.xa;
    const uint16_t kolor = kolor_czcionki(in, 6);
    const QString o_ = QStringLiteral("o");
    if (in.options.cb_ProtTubesDistance)
        wr.wpisz_wartosc_pod_profil(xa, xa, xa, QStringLiteral("odleglosc"), o_, kolor);
    if (in.options.cb_ProtTubesEndDistance)
        wr.wpisz_wartosc_pod_profil(xa + L, xa + L, xa + L, QStringLiteral("odleglosc"), o_, kolor);
    const double a = in.options.cb_AlwaysShowBottomPipe ? 0.0 : 1.0;
    // Follows the same rule as the pipe ordinate of a crossing. An end outside the pipe gets no
    // figure, although the tube's lines are extrapolated there.
    const auto rzedna_w = [&](double s) {
        const Point3D Q = rzedna_dna(s, r.p, in.profiles, in.slope_sign);
        if (Q.x == no_ordinate)
            return;
        const double v = Q.x + fi_(in, r.p, int32_t(std::lround(Q.y))) * r.o.rzedna * a / 2000.0;
        wr.wpisz_wartosc_pod_profil(s, v, v, QStringLiteral("dno"), o_, kolor);
    };
    if (in.options.cb_ProtTubesOrdinate)
        rzedna_w(xa);
    if (in.options.cb_ProtTubesEndOrdinate)
        rzedna_w(xa + L);
}

} // namespace

void DXF_Writer::oslonowe(const oslonowa &osl_, double poziom, uint16_t nr_osl)
{
    const uint16_t p = run.rysowany_profil;
    // linie_oslonowej takes the first and last node without checking, so a profile without nodes
    // must be turned away here.
    if (p >= in.profiles.size() || in.profiles[p].wezly.empty())
        return;
    const double x1 = osl_.pikieta_wezla + osl_.odleglosc;
    // A negative length means the tube runs back from its reference point. With x1 = 50 and
    // dlugosc = -8 the tube starts at 42 and L is 8, so the rest of the code deals only with
    // forward tubes.
    const OslonowaRys r{*this,
                        in.profiles[p],
                        p,
                        run.wsp_pionowy,
                        double(in.slope_sign),
                        std::abs(osl_.dlugosc),
                        double(osl_.srednica),
                        std::min(x1, x1 + osl_.dlugosc),
                        poziom};
    const PrzebiegOslonowej b = linie_oslonowej(r);
    // A tube of zero length never enters the drawing loop, and it then gets neither a description
    // nor band figures.
    if (!b.narysowana)
        return;
    opis_oslonowej(r, b, osl_, nr_osl);
    wartosci_oslonowej(r);
}

void DXF_Writer::granice(const granica_opis &gro_, uint16_t nr_tab)
{
    if (nr_tab >= in.profiles.size())
        return;
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const double s = gro_.pikieta_wezla + gro_.odleglosc;
    const double T = rzedna_terenu(s, nr_tab, in.profiles);
    // The mark floats 0.8 * jx above the drawn terrain. Without a terrain ordinate it falls back
    // to y = 0, the comparison level, and is still drawn.
    const double yT = T != no_ordinate ? (T - run.poziom_porownawczy) * run.wsp_pionowy + 0.8 * jx : 0.0;
    const double gx = x_pikiety(run, nr_tab, s);
    line_of_class({gx, yT - 0.05 * jy, 0}, {gx, yT + 0.95 * jy, 0}, klasa_koment);
    // Draws one side of the boundary: an arm pointing away from the mark with a single slanted
    // stroke at its tip, and the description turned by 90 degrees. A side without a description
    // gets no arm either.
    const auto strona = [&](const QString &opis, double kier, bool lewy) {
        if (opis.isEmpty())
            return;
        line_of_class({gx, yT, 0}, {gx + kier * 0.4 * jx, yT, 0}, klasa_koment);
        line_of_class({gx + kier * 0.2 * jx, yT - 0.05 * jy, 0}, {gx + kier * 0.4 * jx, yT, 0}, klasa_koment);
        tekst t;
        t.tresc = opis;
        // The gaps and the text height used for P come from the style, so teksty has to run before
        // the point is worked out.
        t = run.teksty(t, QStringLiteral("t_pro"));
        const Point3D P{lewy ? gx + t.odstep_do * jx : gx - t.odstep_od * jx, yT + 0.02 * jy, 0};
        text_of(t, P, P, t.wysokosc * jx, 0, 90);
    };
    strona(gro_.opis_lewy, -1.0, true);
    strona(gro_.opis_prawy, 1.0, false);
    wpisz_wartosc_pod_profil(s, s, s, QStringLiteral("odleglosc"), QStringLiteral("g"), kolor_czcionki(in, 1));
}

// Only writes the chainages of the start and end of the stretch. Its dividing lines and text are
// drawn by the terrain description band, pasmo_opisow_terenu.
void DXF_Writer::opisy_terenu(const teren_opis &teo_, uint16_t)
{
    const double s = teo_.pikieta_wezla + teo_.odleglosc;
    const uint16_t kolor = kolor_czcionki(in, 1);
    wpisz_wartosc_pod_profil(s, s, s, QStringLiteral("odleglosc"), QStringLiteral("g"), kolor);
    const double e = s + teo_.dlugosc;
    wpisz_wartosc_pod_profil(e, e, e, QStringLiteral("odleglosc"), QStringLiteral("g"), kolor);
}

