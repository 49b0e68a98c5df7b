#include "drawing/writer/symbol_support.h"

#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/simple_entities.h"
#include "files/styles/drawing_styles.h"

#include <algorithm>

namespace symbole {

namespace {

const linia_def &klasa_def(int klasa)
{
    static const linia_def brak;
    if (klasa < 0 || std::size_t(klasa) >= definicje_linii.size())
        return definicje_linii.size() > std::size_t(klasa_koment) ? definicje_linii[klasa_koment] : brak;
    return definicje_linii[std::size_t(klasa)];
}

const Point3D os_ocs{0.0, 0.0, 1.0};

} // namespace

const odcinek &profil(uint16_t tab) { return odcinki[tab]; }

double fi_wezla(uint16_t tab, uint16_t wez)
{
    return std::max(fi(tab, int32_t(wez) - 1, QStringLiteral("s1")), fi(tab, wez, QStringLiteral("s1")));
}

bool jedna_linia() { return topcje.cb_1PipeLine; }

bool widok_przekroju() { return Form1.tb_PreviewCrossSection.Down || Form1.tb_PreviewSump.Down; }

void circle_of_class(DXF_Writer &w, Point3D c, double r, int klasa_koloru, int klasa_warstwy)
{
    c.z = 0.0;
    Circle_(os_ocs, c, r, klasa_def(klasa_koloru).kolor)
        .write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(klasa_def(klasa_warstwy).warstwa));
}

void circle_of_class(DXF_Writer &w, Point3D c, double r, int klasa) { circle_of_class(w, c, r, klasa, klasa); }

void arc_of_class(DXF_Writer &w, Point3D c, double r, double sa, double ea, int klasa)
{
    c.z = 0.0;
    Arc_(os_ocs, c, r, sa, ea, klasa_def(klasa).kolor).write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(klasa_def(klasa).warstwa));
}

void line_colour_layer(DXF_Writer &w, Point3D a, Point3D b, int klasa_koloru, int klasa_warstwy)
{
    a.z = 0.0;
    b.z = 0.0;
    Line_(a, b, klasa_def(klasa_koloru).kolor).write_to_DXF(w.IO_Chan, w.run.warstwa_dxf(klasa_def(klasa_warstwy).warstwa));
}

} // namespace symbole
