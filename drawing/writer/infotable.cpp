/*
 * Draws the title block as frames and texts hung from the point tabel. Field positions are
 * measured from min_l and min_t, turned from pixels into metres and then into drawing units. Texts
 * have their tags filled, take the style "t_opi" and go out through text_of, while the frames go
 * through rect.
 */
#include "drawing/writer/dxf_writer.h"

#include "core/state/info_table_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"
#include "files/open_save/info_table_file.h"
#include "files/styles/drawing_styles.h"
#include "templates/tag_engine.h"

namespace {

// Divides the fields' pixel sizes: 100 pixels make 4 m, which jx and jy then turn into drawing
// units.
constexpr double pikseli_na_metr = 25.0;

} // namespace

void DXF_Writer::write_infotable(Point3D tabel, std::optional<uint16_t> profil)
{
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    const int min_l = last_busy(QStringLiteral("min_l"), in.title_block);
    const int min_t = last_busy(QStringLiteral("min_t"), in.title_block);
    const bool ramki = run.klasa_wlaczona(klasa_metryka);
    const linia_def &kl = run.klasa_linii(klasa_metryka);
    tabel.z = 0.0;
    // The tags read the scales as this run found them, and the profile shown.
    TagProject projekt = run.projekt_tagow;
    if (profil)
        projekt.active_profile = *profil;
    const TagContext tagi{.scales_differ = run.result.scales_differ, .project = projekt};

    for (const auto &[numer, pole] : metryka_rysunku(in.title_block, in.options)) {
        const double top = (pole.Top - min_t) / pikseli_na_metr;
        const double left = (pole.Left - min_l) / pikseli_na_metr;
        const double width = pole.Width / pikseli_na_metr;
        const double height = pole.Height / pikseli_na_metr;
        // Switching the class off drops only the frames; the texts are still written.
        if (ramki)
            rect(float(top * jy), float(left * jx), float(height * jy), float(width * jx), tabel, kl.kolor, kl.warstwa,
                 QStringLiteral("1111"));
        const auto wiersz = [&](const QString &tresc, const auto &y) {
            tekst t;
            t.tresc = tresc;
            t = run.teksty(t, QStringLiteral("t_opi"));
            // y gives the distance down from the top edge, so it is subtracted. It needs the text
            // height, so the style has to be set first.
            const Point3D p{tabel.x + (left + t.odstep_do) * jx, tabel.y - y(t.wysokosc) * jy, 0};
            text_of(t, p, run.os_ocs, t.wysokosc * jx, 0, 0);
        };
        if (pole.lista) {
            const QString t = wypelnij_linie(pole.tekst, QStringLiteral("htm"), tagi);
            // The text's point lies half a text height under the middle of the field: height 2,
            // top 0 and w 0.2 give 1.1.
            wiersz(t, [&](double w) { return height / 2 + top + w / 2; });
            continue;
        }
        const qsizetype n = pole.linie.size();
        const double skok = n > 1 ? height / double(n) : height;
        for (qsizetype j = 0; j < n; ++j) {
            QString linia = pole.linie[j];
            linia.replace(QLatin1Char('\t'), QString(10, QLatin1Char(' ')));
            const QString t = wypelnij_linie(linia, QStringLiteral("htm"), tagi);
            wiersz(t, [&](double w) { return (skok / 2 + w / 2) * double(j + 1) + top; });
        }
    }
}
