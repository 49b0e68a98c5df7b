/*
 * Draws circles, arcs and lines for the node symbols and answers small questions about the profile
 * and view. The drawing helpers set z to 0, look up colour and layer through klasa_def, and write
 * a temporary entity to the writer's IO_Chan.
 */
#include "drawing/writer/symbol_support.h"

#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "files/styles/drawing_styles.h"

#include <algorithm>

namespace symbole {

namespace {

// An index outside the table falls back to klasa_koment, or to a default linia_def when the table
// is too short for that too; brak is static so the returned reference outlives the call.
const linia_def &klasa_def(const DrawingRun &run, int klasa)
{
    static const linia_def brak;
    if (klasa < 0 || std::size_t(klasa) >= run.in.line_classes.size())
        return run.in.line_classes.size() > std::size_t(klasa_koment) ? run.klasa_linii(klasa_koment) : brak;
    return run.klasa_linii(std::size_t(klasa));
}

// With the extrusion along +z, the object coordinates of circles and arcs equal the drawing's own
// x and y.
const Point3D os_ocs{0.0, 0.0, 1.0};

} // namespace

const odcinek &profil(const DrawingInputs &in, uint16_t tab) { return in.profiles[tab]; }

double fi_wezla(const DrawingInputs &in, uint16_t tab, uint16_t wez)
{
    // Segment wez - 1 arrives and segment wez leaves; node 0 passes -1, as the subtraction is
    // signed.
    return std::max(fi(tab, int32_t(wez) - 1, QStringLiteral("s1"), in.profiles), fi(tab, wez, QStringLiteral("s1"), in.profiles));
}

bool jedna_linia(const DrawingInputs &in) { return in.options.cb_1PipeLine; }

bool widok_przekroju(const DrawingInputs &in) { return in.view.tb_PreviewCrossSection.Down || in.view.tb_PreviewSump.Down; }

void circle_of_class(DXF_Writer &w, Point3D c, double r, int klasa_koloru, int klasa_warstwy)
{
    const DrawingInputs &in = w.in;
    c.z = 0.0;
    Circle_(os_ocs, c, r, klasa_def(w.run, klasa_koloru).kolor)
        .write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(klasa_def(w.run, klasa_warstwy).warstwa));
}

void circle_of_class(DXF_Writer &w, Point3D c, double r, int klasa) { circle_of_class(w, c, r, klasa, klasa); }

void arc_of_class(DXF_Writer &w, Point3D c, double r, double sa, double ea, int klasa)
{
    const DrawingInputs &in = w.in;
    c.z = 0.0;
    Arc_(os_ocs, c, r, sa, ea, klasa_def(w.run, klasa).kolor).write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(klasa_def(w.run, klasa).warstwa));
}

void line_colour_layer(DXF_Writer &w, Point3D a, Point3D b, int klasa_koloru, int klasa_warstwy)
{
    const DrawingInputs &in = w.in;
    a.z = 0.0;
    b.z = 0.0;
    Line_(a, b, klasa_def(w.run, klasa_koloru).kolor).write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(klasa_def(w.run, klasa_warstwy).warstwa));
}

} // namespace symbole
