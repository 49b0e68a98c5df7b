// Extension rings on a chamber or a tank shaft, and the drop pipe between two inverts.
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/objects/object_parameters.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/symbol_support.h"
#include "drawing/writer/writer_state.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

using namespace symbole;

namespace {

constexpr uint8_t jednostka_kpl = 90;

// A message pattern of "%f" (two decimals) and "%d" filled in order.
QString wypelnij(const QString &wzor, const QStringList &wartosci)
{
    QString w = wzor;
    // The values arrive already formatted as text, so a numeric placeholder would not fit them.
    w.replace(QLatin1String("%f"), QLatin1String("%s"));
    return fill_placeholders(w, wartosci);
}

} // namespace

// Draws the rings upwards from wspl_y, books them as one material entry and returns the number of
// rings after the limit. wys is in drawing units, wys_nadb_metrach and grub are in metres and
// dlug_nadb is in millimetres.
uint16_t DXF_Writer::nadbudowa(double wspl_x, double wspl_y, double wys, double fi, double wys_nadb_metrach,
                               uint16_t dlug_nadb, uint16_t odc_, int8_t maks_ilosc_nadb, double grub)
{
    const odcinek &o = in.profiles[run.rysowany_profil];
    const double h = in.view.tb_PreviewProfile.Down ? o.wezly[odc_].linia_a : run.wsp_poziomy;
    if (fi == 0.0)
        fi = dlug_nadb / 1000.0;
    const double H = run.wsp_pionowy != 0.0 ? wys / run.wsp_pionowy : 0.0;
    // Up to 5 mm of height, or a zero vertical scale, gives just the base line: no material is
    // booked and 0 is returned. The negated test also catches NaN.
    if (!(H > 0.005)) {
        line_of_class({wspl_x, wspl_y, 0}, {wspl_x + dlug_nadb / 1000.0 * h, wspl_y, 0}, klasa_obi);
        return 0;
    }
    // A ring height of 0 means a single ring as tall as the whole extension.
    const double pierscien = wys_nadb_metrach != 0.0 ? wys_nadb_metrach : H;
    // The count is a 16-bit number: rings lower than the height allows are capped there.
    const double potrzeba = std::ceil(H / pierscien);
    uint16_t n = potrzeba >= 65535.0 ? uint16_t(65535) : uint16_t(potrzeba);
    // Kept before the limit below is applied, so the long material name states the full count
    // needed.
    const uint16_t wszystkie = n;

    mat_stat m;
    // A length selects the rectangular description, otherwise the cylindrical one is used. This
    // has to run before dlug_nadb is filled in from fi further down.
    if (fi != 0.0 && dlug_nadb != 0)
        m.dane_glowne.nazwa = wypelnij(read_lang_msg(QStringLiteral("msg_MatLongExtender"),
                                                     QStringLiteral("Nadbudowa %f x %f m, wys. %f m (%d x %f m)")),
                                       {platform::format_f(fi), platform::format_f(dlug_nadb / 1000.0),
                                        platform::format_f(H), QString::number(wszystkie), platform::format_f(pierscien)});
    else
        m.dane_glowne.nazwa = wypelnij(
            read_lang_msg(QStringLiteral("msg_MatCylLongExtender"), QStringLiteral("Nadbudowa fi %f m, wys. %f m")),
            {platform::format_f(fi), platform::format_f(pierscien)});
    // The count is multiplied only when the section before this node is drainage. Testing odc_ > 0
    // first keeps odc_ - 1 from wrapping round at node 0.
    const double mnoznik = odc_ > 0 && czy_jest_drenaz(run.rysowany_profil, uint16_t(odc_ - 1), in.profiles, in.project) ? ile_koncowych_studz(in.view) : 1;

    double J = H;
    // A limit of 0 means no limit, and a negative one allows no rings at all. With H = 1.0, rings
    // of 0.3 and a limit of 2, the needed 4 rings become 2 and the drawn height J becomes 0.6.
    if (maks_ilosc_nadb != 0 && n > maks_ilosc_nadb) {
        n = maks_ilosc_nadb < 0 ? uint16_t(0) : uint16_t(maks_ilosc_nadb);
        J = std::min(H, n * pierscien);
    }
    m.dane_glowne.jednostka = jednostka_kpl;
    m.dane_dodatkowe.typ = QStringLiteral("s");
    m.dane_glowne.ilosc = mnoznik * n;
    // ilosc2 keeps the count for this node alone, without the multiplier.
    m.dane_glowne.ilosc2 = n;
    m.dane_dodatkowe.nazwa_wezla = o.wezly[odc_].wez;
    run.dodaj_material(run.rysowany_profil, m);

    if (dlug_nadb == 0)
        dlug_nadb = uint16_t(std::lround(fi * 1000.0));
    // In the cross-section preview any non-zero thickness gets double walls; elsewhere only one
    // above 0.05 m does.
    const bool grube = (in.view.tb_PreviewCrossSection.Down && grub != 0.0) || grub > 0.05;
    const double w = dlug_nadb / 1000.0 * h;
    const double t = grub * h;
    // With double walls the inner lines reach one wall thickness below the base, while the outer
    // ones start at the base.
    const double y0 = grube ? wspl_y - grub * run.wsp_pionowy : wspl_y;
    const double y1 = wspl_y + J * run.wsp_pionowy;
    line_of_class({wspl_x, y0, 0}, {wspl_x, y1, 0}, klasa_obi);
    if (grube)
        line_of_class({wspl_x - t, wspl_y, 0}, {wspl_x - t, y1, 0}, klasa_obi);
    line_of_class({wspl_x + w, y1, 0}, {wspl_x + w, y0, 0}, klasa_obi);
    if (grube)
        line_of_class({wspl_x + w + t, y1, 0}, {wspl_x + w + t, wspl_y, 0}, klasa_obi);
    const bool szeroko = in.view.tb_PreviewCrossSection.Down || grub > 0.05;
    for (uint16_t i = 0; i < n; ++i) {
        // Stops before a joint that would fall at or above the top, which can happen when rounding
        // makes the ring count one too high. For H = 1.0 and rings of 0.3 the joints lie at 0,
        // 0.3, 0.6 and 0.9.
        if (i >= 1 && !(pierscien < H - (i - 1) * pierscien))
            break;
        const double y = wspl_y + i * pierscien * run.wsp_pionowy;
        if (szeroko)
            line_of_class({wspl_x - t, y, 0}, {wspl_x + w + t, y, 0}, klasa_obi);
        else
            line_of_class({wspl_x, y, 0}, {wspl_x + w, y, 0}, klasa_obi);
    }
    return n;
}

// Draws the vertical pipe joining two inverts at wspl_x, with optional level marks. Levels are in
// metres and diameters in millimetres. The result is 0 on every path, so it tells the caller
// nothing about whether a drop was drawn.
uint16_t DXF_Writer::zetka(uint16_t wez_, bool, int8_t kota_rz_przed, int8_t kota_rz_za, double wspl_x,
                           double fi_przed, double fi_za, double, double rz_przed, double rz_za)
{
    const double d = rz_przed - rz_za;
    if (d == 0.0)
        return 0;
    // dl belongs to the pipe with the lower invert and du to the one with the higher, whichever
    // side they are on.
    const double dl = rz_za <= rz_przed ? fi_za : fi_przed;
    const double du = rz_za <= rz_przed ? fi_przed : fi_za;
    const double r0 = std::min(rz_przed, rz_za);
    const double k = in.view.rg_PipeOrdinateMode;
    const odcinek &o = run.rysowany();
    const double z0 = run.poziom_porownawczy;
    const double a = o.wezly[wez_].linia_a;
    const double v = run.wsp_pionowy;
    const double j = run.jedn_na_metr_x;

    const auto kota = [&](int8_t q, double rz, double f) {
        if (q == 0)
            return;
        // k picks the height that is marked: 0 the invert, 1 the axis, 2 the crown. The label
        // below adds the same offset but leaves out the reference level.
        const double y = (rz - z0 + k * f / 2000.0) * v;
        // The sign of q picks the side. For 1 the mark starts 0.01 j beyond the right wall and is
        // 0.2 j long; for -1 it is 0.8 j long and ends 0.01 j short of the left wall. Both use
        // fi_za because the drop is drawn with that diameter.
        const double x1 = 0.41 * q * j + (wspl_x - 0.4 * j) + q * fi_za / 2000.0 * a;
        const double x2 = 0.5 * j + x1 - 0.3 * q * j;
        line_of_class({x1, y, 0}, {x2, y, 0}, klasa_koment);
        symb_rzedna(float(x1), float(y), platform::format_f(rz + f * k / 2000.0), true, true, false);
    };
    kota(kota_rz_przed, rz_przed, fi_przed);
    kota(kota_rz_za, rz_za, fi_za);

    const double ad = std::abs(d);
    if (jedna_linia(in)) {
        line_of_class({wspl_x, (r0 - z0 + k * dl / 2000.0) * v, 0}, {wspl_x, (r0 - z0 + ad + k * du / 2000.0) * v, 0},
                      klasa_rura);
        return 0;
    }
    // s places the walls so that each pipe gets an opening. With levels 101 before and 100 after,
    // both 200 mm, the left wall runs from 100.0 to 101.0 and the right one from 100.2 to 101.2.
    // That leaves the top left and bottom right open.
    const double s = d > 0 ? 1.0 : -1.0;
    const double f = fi_za;
    line_of_class({wspl_x - f * s / 2000.0 * a, (r0 - z0) * v, 0}, {wspl_x - f * s / 2000.0 * a, (r0 - z0 + ad) * v, 0},
                  klasa_rura);
    line_of_class({wspl_x + f * s / 2000.0 * a, (r0 - z0 + dl / 1000.0) * v, 0},
                  {wspl_x + f * s / 2000.0 * a, (r0 - z0 + ad + du / 1000.0) * v, 0}, klasa_rura);
    line_of_class({wspl_x + f / 2000.0 * a, (r0 - z0) * v, 0}, {wspl_x - f / 2000.0 * a, (r0 - z0) * v, 0}, klasa_rura);
    const double yg = (r0 - z0 + du / 1000.0 + ad) * v;
    line_of_class({wspl_x + f / 2000.0 * a, yg, 0}, {wspl_x - f / 2000.0 * a, yg, 0}, klasa_rura);
    double od = 0.0;
    // The axis needs its line class switched on and a readable minimum diameter in the options; an
    // empty or malformed minimum means no axis.
    if (run.klasa_wlaczona(klasa_os_rury, run.rysowany_profil) && platform::parse_number(in.options.e_DrawAxisFrom.trimmed(), &od) &&
        fi_za >= od)
        line_of_class({wspl_x, (r0 - z0 + dl / 2000.0) * v, 0}, {wspl_x, (r0 - z0 + ad + du / 2000.0) * v, 0},
                      klasa_os_rury);
    return 0;
}
