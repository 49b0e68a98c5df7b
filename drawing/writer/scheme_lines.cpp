/*
 * Draws what the scheme lays along one segment: a text that follows its direction, and a line that
 * loses its middle when the segment is longer than the trim length. Both take their scale from the
 * profile the run is drawing, so run.rysowany_profil has to be set before a call. With that index
 * out of range the text loses its distance from the line, and the line is not drawn at all.
 * Entities go straight to the output channel, so the order of calls is their order in the drawing.
 */
#include "drawing/writer/dxf_writer.h"

#include "core/queries/bends.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "geometry/point3d.h"

#include <cmath>

namespace {

double odleglosc_2d(Point3D a, Point3D b) { return std::hypot(b.x - a.x, b.y - a.y); }

int obrot_calkowity(double g)
{
    const double r = std::round(g);
    return int(std::abs(g - std::trunc(g)) == 0.5 ? 2.0 * std::round(g / 2.0) : r);
}

} // namespace

void DXF_Writer::tekst_ukosny(Point3D p1, Point3D p2, tekst tekt_, bool nad_linia)
{
    // A segment whose ends have no place (lengths beyond any measure) gets no text: its
    // angle would be no number, and so would the text's rotation.
    if (tekt_.tresc.trimmed().isEmpty() ||
        !(std::isfinite(p1.x) && std::isfinite(p1.y) && std::isfinite(p2.x) && std::isfinite(p2.y)))
        return;
    const double u = run.jedn_na_metr_x;
    const double u_y = run.jedn_na_metr_y;
    const double f = run.rysowany_profil < in.profiles.size() ? run.wsp_x_rysunku(in.profiles[run.rysowany_profil]) : 0.0;
    const double side = nad_linia ? 1.0 : -1.0;
    const double o = nad_linia ? tekt_.odstep_od : tekt_.odstep_do;
    const Point3D M = przesun_punkt(p1, p2, odleglosc_2d(p1, p2) / 2.0, false);
    const double vx = p2.x - p1.x;
    const double vy = p2.y - p1.y;
    // The angle stays within -90 to 90, so the text reads the same way whichever end comes first.
    // Ends that share x to a millionth count as vertical, which also avoids dividing by zero.
    double g = 90.0;
    if (std::round(vx * 1e6) != 0.0)
        g = std::atan(vy / vx) * 180.0 / M_PI;
    const double w = run.miara().text_width(tekt_.tresc) * tekt_.szerokosc / 100.0;
    const double gr = g * M_PI / 180.0;
    const Point3D S{M.x - w * std::cos(gr) * u, M.y - w * std::sin(gr) * u_y, 0.0};
    // The offset is taken at right angles to the exact angle g; only the rotation written with the
    // text is rounded.
    const Point3D P = wspl_obrot(S, Point3D{S.x + o * f, S.y, 0.0}, side * 90.0 + g);
    Text_(Point3D{0, 0, 1}, P, Point3D{0, 0, 1}, tekt_.tresc, tekt_.wysokosc * u, tekt_.szerokosc, tekt_.kolor_tekstu,
          0, obrot_calkowity(g))
        .write_to_DXF(IO_Chan, run.warstwa_dxf(tekt_.warstwa_tekstu));
}

// p1 and p2 are the ends of the line to draw, while the two node positions fix where the cut
// falls. sec1 and sec2 choose the visible halves and count only for a cut segment: an arc or a
// short segment is drawn whole.
void DXF_Writer::broken_line(Point3D p1, Point3D p2, Point3D pStartNode, Point3D pEndNode, double offset_,
                             uint8_t line_nr, uint16_t odc_nr, bool sec1, bool sec2)
{
    if (run.rysowany_profil >= in.profiles.size() || odc_nr >= in.profiles[run.rysowany_profil].wezly.size())
        return;
    const odcinek &o = in.profiles[run.rysowany_profil];
    const double f = run.wsp_x_rysunku(o);
    const double T = in.trim_length;
    const size_t klasa = line_nr < run.in.line_classes.size() ? line_nr : klasa_koment;
    const linia_def &def = run.klasa_linii(klasa);
    const auto linia = [&](Point3D a, Point3D b) {
        Line_(a, b, def.kolor).write_to_DXF(IO_Chan, run.warstwa_dxf(def.warstwa));
    };

    p1.z = 0.0;
    p2.z = 0.0;
    if (in.options.cb_AddZOrdinateOnScheme) {
        p1.z = o.wezly[odc_nr].dno.s2;
        if (odc_nr + 1u < o.wezly.size())
            p2.z = o.wezly[odc_nr + 1u].dno.s1;
    }
    // A horizontal bend is its arc block, in the colour and layer of the same line class.
    if (arc_is_valid(run.rysowany_profil, odc_nr, 'h', in.profiles)) {
        linia_jako_luk(p1, p2, odc_nr, uint8_t(klasa), true, false, in.view.tb_PreviewProfile.Down);
        return;
    }
    if (T >= o.wezly[odc_nr].dlug) {
        linia(p1, p2);
        return;
    }
    // With T = 10 each half reaches 4.8 m from its node. Measuring from the nodes keeps the cut
    // centred even when p1 and p2 are shortened unequally.
    const double h = (T / 2.0 - 0.2) * f;
    Point3D b1 = przesun_punkt(pStartNode, pEndNode, h, false);
    Point3D b2 = przesun_punkt(pEndNode, pStartNode, h, false);
    if (offset_ != 0.0) {
        // b1 and b2 lie on the line between the nodes and move aside by |offset_|; p1 and p2 stay
        // as passed. Both helper points lie further along from start to end, so one angle puts
        // both on the same side.
        const double obrot = offset_ > 0 ? 90.0 : -90.0;
        b1 = wspl_obrot(b1, przesun_punkt(pStartNode, b1, std::abs(offset_), true), obrot);
        b2 = wspl_obrot(b2, przesun_punkt(b2, pEndNode, std::abs(offset_), false), obrot);
    }
    const auto kreska = [&](Point3D b, Point3D t) {
        // The closing bar is square to the line and runs the length from b to t to each side, 0.28
        // m in all.
        line_of_class(wspl_obrot(b, t, 90.0), wspl_obrot(b, t, -90.0), klasa_koment);
    };
    if (sec1) {
        linia(p1, b1);
        kreska(b1, przesun_punkt(b1, p1, 0.14 * f, false));
    }
    if (sec2) {
        linia(b2, p2);
        kreska(b2, przesun_punkt(p2, b2, 0.14 * f, true));
    }
}
