#include "core/creation/node_auto_fill.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double default_slope = 2.0;        // %
constexpr double default_diameter = 110.0;   // mm
constexpr double default_trench_width = 0.5; // m
constexpr double default_width_addition = 0.5; // m

// The value of an option text, or `fallback` when it is not a number or lies beyond the
// measures of a network (beyond_measures): the options dialog and the settings file refuse
// such a text, and an appended node never takes one.
double option_value(const QString &text, double fallback)
{
    double v = fallback;
    return platform::parse_number(text, &v) && !beyond_measures(v) ? v : fallback;
}

bool pair_empty(const dwie_wart &w) { return w.s1 == 0.0 && w.s2 == 0.0; }

// `width` in m rounded up to a tenth; a product that lies within 1e-9 of a whole number of
// tenths is that number, so that binary noise never adds a tenth.
double round_up_to_tenth(double width)
{
    const double tenths = width * 10.0;
    const double nearest = std::round(tenths);
    return (std::abs(tenths - nearest) < 1e-9 ? nearest : std::ceil(tenths)) / 10.0;
}

struct FillContext {
    const odcinek &profile;
    uint16_t index;
    bool takes_options; // a node alone in its profile, or forced
    const wezel *previous() const { return index > 0 ? &profile.wezly[index - 1] : nullptr; }
};

void fill_slope(wezel &w, const FillContext &c)
{
    if (topcje.Edit1.isEmpty() || !topcje.cb_Drop || w.spad != 0.0)
        return;
    if (topcje.rg_AutoDrop == 1 || c.takes_options)
        w.spad = option_value(topcje.Edit1, default_slope);
    else if (const wezel *p = c.previous())
        w.spad = p->spad;
}

void fill_material(wezel &w, const FillContext &c)
{
    if (!topcje.cb_Material || !w.mat.isEmpty())
        return;
    if (!topcje.cb_AutoFillMaterialLikePrevious || c.takes_options)
        w.mat = domyslny_material();
    else if (const wezel *p = c.previous())
        w.mat = p->mat;
}

void fill_diameter(wezel &w, const FillContext &c)
{
    if (topcje.e_AutoDiameter.isEmpty() || !topcje.cb_Diameter || !pair_empty(w.fi))
        return;
    if (topcje.rg_AutoDiameter == 1 || c.takes_options)
        w.fi = nwsta(option_value(topcje.e_AutoDiameter, default_diameter), w.fi);
    else if (const wezel *p = c.previous())
        w.fi = p->fi;
}

void fill_trench_width(wezel &w, const FillContext &c)
{
    if (!topcje.cb_TrenchWidth || !pair_empty(w.szer))
        return;
    switch (topcje.rg_AutoTrenchWidth) {
    case 0:
        if (const wezel *p = c.previous())
            w.szer = p->szer;
        break;
    case 1:
        if (!topcje.e_szer.isEmpty())
            w.szer = nwsta(option_value(topcje.e_szer, default_trench_width), w.szer);
        break;
    case 2:
        if (!topcje.e_AutoAdd2Diameter.isEmpty()) {
            const double addition = option_value(topcje.e_AutoAdd2Diameter, default_width_addition);
            const double diameter_m = std::max(w.fi.s1, w.fi.s2) / 1000.0;
            w.szer = nwsta(round_up_to_tenth(addition + diameter_m), w.szer);
        }
        break;
    default:
        break;
    }
}

} // namespace

QString domyslny_material()
{
    const QString &list = najczestsze_wartosci[0];
    const qsizetype end = list.indexOf(QChar(0x00A4));
    return end < 0 ? list : list.left(end);
}

void autouzupelnianie(uint16_t tab_, uint16_t wez_, GridSlot co_, bool force)
{
    if (tab_ >= odcinki.size() || wez_ >= odcinki[tab_].wezly.size())
        return;
    odcinek &profile = odcinki[tab_];
    const FillContext c{profile, wez_, force || profile.wezly.size() == 1};
    // Work on a copy: the context reads the previous node while the node is filled.
    wezel w = profile.wezly[wez_];
    if (edit_touches(co_, LogicalColumn::spad))
        fill_slope(w, c);
    if (edit_touches(co_, LogicalColumn::mat))
        fill_material(w, c);
    if (edit_touches(co_, LogicalColumn::fi))
        fill_diameter(w, c);
    if (edit_touches(co_, LogicalColumn::szer))
        fill_trench_width(w, c);
    profile.wezly[wez_] = w;
}
