#include "mainwindow/drawing/preview_logic.h"

#include "core/model/project_state.h"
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

double drawing_unit_factor() { return std::pow(10.0, std::clamp(topcje.cb_jedn, 0, 6)); }

bool zoom_in_allowed(double xscale) { return xscale / drawing_unit_factor() < 1000.0; }

bool zoom_out_allowed(double xscale) { return xscale / drawing_unit_factor() > 0.00001; }

int64_t tens_of_millions(double coordinate)
{
    if (!(std::fabs(coordinate) > 1e7) || !std::isfinite(coordinate))
        return 0;
    // The integer text without its last seven digits; the sign stays with the rest.
    const QString text = platform::format_fixed_dot(coordinate, 0);
    bool ok = false;
    const qlonglong head = text.left(text.size() - 7).toLongLong(&ok);
    return ok ? head : 0;
}

SchemeCoordinateReduction::SchemeCoordinateReduction(bool scheme_view)
{
    if (!scheme_view || odcinki.empty() || odcinki[0].wezly.empty())
        return;
    const PlanPoint &first = odcinki[0].wezly[0].wspl;
    hx_ = tens_of_millions(first.number(PlanAxis::x));
    hy_ = tens_of_millions(first.number(PlanAxis::y));
    reduce();
}

SchemeCoordinateReduction::~SchemeCoordinateReduction() { restore(); }

void SchemeCoordinateReduction::reduce()
{
    if (!reduced())
        return;
    const double dx = -double(hx_) * 1e7;
    const double dy = -double(hy_) * 1e7;
    kept_.resize(odcinki.size());
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        std::vector<PlanPoint> &kept = kept_[p];
        kept.reserve(odcinki[p].wezly.size());
        for (wezel &w : odcinki[p].wezly) {
            kept.push_back(w.wspl);
            w.wspl = w.wspl.shifted(dx, dy);
        }
    }
}

void SchemeCoordinateReduction::restore()
{
    if (!reduced())
        return;
    const double dx = -double(hx_) * 1e7;
    const double dy = -double(hy_) * 1e7;
    // A point still as the reduction left it takes back what it was; any other (a node the
    // make added or moved, none expected) is shifted back.
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        std::vector<wezel> &w = odcinki[p].wezly;
        for (std::size_t n = 0; n < w.size(); ++n) {
            const PlanPoint *was = p < kept_.size() && n < kept_[p].size() ? &kept_[p][n] : nullptr;
            w[n].wspl = was && w[n].wspl == was->shifted(dx, dy) ? *was : w[n].wspl.shifted(-dx, -dy);
        }
    }
}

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
