/*
 * Fills the placeholders of a pipe description from one node's data. The text passes through the
 * replacements in turn, and the ordinates are worked out once, after the material and diameters,
 * to serve both the invert and the depth.
 */
#include "core/queries/node_lookup_description.h"

#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "platform/number_format.h"

namespace {

void replace_first(QString &text, const QString &placeholder, const QString &value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
}

double invert_at(const std::vector<odcinek> &profiles, int8_t slope_sign, const wezel &w, uint16_t tab, double odl_wez,
                 bool is_sump, bool lewa)
{
    // Exactly at the node the invert can differ on its two sides, so lewa picks one; away from it
    // the value is computed at the shifted chainage.
    if (!is_sump && odl_wez != 0.0)
        return rzedna_dna(w.odl + odl_wez, tab, profiles, slope_sign).x;
    return lewa ? w.dno.s1 : w.dno.s2;
}

} // namespace

QString uzupelnij_opis(const QString &opis, int32_t nr, int32_t nr_tab, double odl_wez, bool is_sump, bool lewa,
                       const std::vector<odcinek> &profiles, int8_t slope_sign)
{
    if (nr_tab < 0 || std::size_t(nr_tab) >= profiles.size() || nr < 0 ||
        std::size_t(nr) >= profiles[std::size_t(nr_tab)].wezly.size())
        return opis;
    const uint16_t tab = uint16_t(nr_tab);
    const wezel &w = profiles[tab].wezly[std::size_t(nr)];
    QString text = opis;
    replace_first(text, QStringLiteral("@m"), w.mat);
    // Segments are stored at their start node, so the one before this node is found under nr - 1.
    const double diameter = lewa ? fi(tab, nr - 1, QStringLiteral("s1"), profiles) : w.fi.s1;
    replace_first(text, QStringLiteral("@d"), platform::format_general(diameter));
    if (w.fi.s1 != w.fi.s2)
        replace_first(text, QStringLiteral("@o"), platform::format_general(w.fi.s2));
    const double t = rzedna_terenu(w.odl + odl_wez, tab, profiles);
    const double b = invert_at(profiles, slope_sign, w, tab, odl_wez, is_sump, lewa);
    if (b != no_ordinate)
        replace_first(text, QStringLiteral("@r"), platform::format_f(b));
    // Depth needs both ordinates: terrain 102.50 and invert 100.25 give 2.25.
    if (b != no_ordinate && t != no_ordinate)
        replace_first(text, QStringLiteral("@z"), platform::format_f(t - b));
    return text;
}
