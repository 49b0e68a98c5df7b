// The annotations of a profile on its sheet: crossings with other utilities, protective
// tubes, plot boundaries, the ends of terrain descriptions and the water-level symbol.
#include "drawing/writer/dxf_writer.h"

#include "annotations/table_editors.h"
#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/model/block_entities.h"
#include "drawing/writer/profile_details_state.h"
#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"
#include "templates/crossing_label.h"
#include "templates/tag_engine.h"

#include <cmath>

namespace {

constexpr int klasa_komentarza = 7;
constexpr int klasa_oslonowych = 10;
constexpr int klasa_symboli = 12;
// The crossing-colour grid's "only existing" box when it is not ticked.
const QString nie_zaznaczone = QStringLiteral("\u00a8");

// The integer colour in column 2 of row `row` of the options' font grid.
uint16_t kolor_czcionki(int row)
{
    long long v = 0;
    platform::parse_int(topcje.sag_Fonts.cell(2, row).trimmed(), &v);
    return uint16_t(std::clamp<long long>(v, 0, 65535));
}

// The diameter (mm) of the pipe at node i of profile p.
double fi_(uint16_t p, int32_t i) { return fi(p, i, QStringLiteral("s1")); }

Insert_ kolizja_wstawka(Point3D c, double sx, double sy)
{
    const linia_def &k7 = definicje_linii[klasa_komentarza];
    return Insert_(Point3D{0, 0, 1}, c, Point3D{sx, sy, 1}, 0.0, k7.kolor, {}, QStringLiteral("KOLIZJA"));
}

} // namespace

void DXF_Writer::poziom_wody(Point3D b, bool z_ogonkiem)
{
    const double jx = jedn_na_metr_x;
    const double jy = jedn_na_metr_y;
    b.z = 0.0;
    const Point3D l{b.x - 0.07 * jx, b.y + 0.09 * jy, 0};
    const Point3D r{b.x + 0.07 * jx, b.y + 0.09 * jy, 0};
    line_of_class(b, l, klasa_komentarza);
    line_of_class(b, r, klasa_komentarza);
    line_of_class(l, r, klasa_komentarza);
    if (!z_ogonkiem)
        return;
    const Point3D a{b.x - 0.03 * jx, b.y - 0.02 * jy, 0};
    const Point3D c{b.x + 0.03 * jx, b.y - 0.06 * jy, 0};
    line_of_class(b, a, klasa_komentarza);
    line_of_class(c, a, klasa_komentarza);
    line_of_class(c, {b.x - 0.03 * jx, b.y - 0.10 * jy, 0}, klasa_komentarza);
}
