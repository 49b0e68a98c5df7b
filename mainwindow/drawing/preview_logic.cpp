/*
 * Supplies the drawing preview with its coordinate text, its zoom limits and the menu of bands
 * under the profile. The menu items follow the order of wiersze_pod_profilem, so an item's index
 * is also the band's index when it is toggled.
 */
#include "mainwindow/drawing/preview_logic.h"

#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/settings/settings_writer.h"
#include "files/styles/data_bands.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

namespace {

QString coordinate_text(double v)
{
    // The limit is tested on the rounded value: 99999999.96 rounds to 100000000 and so takes the
    // exponent form.
    const double rounded = platform::format_significant_dot(v, 8).toDouble(); // QString reads "." always
    if (std::fabs(rounded) >= 1e8)
        return platform::format_significant(v, 8);
    return platform::format_fixed(rounded, 3);
}

} // namespace

QString coordinates_text(Point2D p)
{
    return QStringLiteral(" x: ") + coordinate_text(p.x) + QStringLiteral("\r y: ") + coordinate_text(p.y);
}

// No choice (-1) gives 10^0 = 1, and indexes above 6 count as 6.
double drawing_unit_factor() { return std::pow(10.0, std::clamp(topcje.cb_jedn, 0, 6)); }

// With unit index 3 the factor is 1000, so an xscale of 500000 counts as 500 and may still grow.
bool zoom_in_allowed(double xscale) { return xscale / drawing_unit_factor() < 1000.0; }

bool zoom_out_allowed(double xscale) { return xscale / drawing_unit_factor() > 0.00001; }

QString ostatni_przycisk_podgladu;

std::vector<BandMenuItem> pm_TableContentItems()
{
    std::vector<BandMenuItem> items;
    for (const dane_pod_profil &band : wiersze_pod_profilem)
        items.push_back({band.opis, band.widoczny != 0});
    return items;
}

bool pm_TableContentToggle(int index)
{
    if (index < 0 || std::size_t(index) >= wiersze_pod_profilem.size())
        return false;
    dane_pod_profil &band = wiersze_pod_profilem[std::size_t(index)];
    band.widoczny = band.widoczny ? 0 : 1;
    zapisz_opcje(current_settings_file(), QStringLiteral("close"));
    return true;
}
