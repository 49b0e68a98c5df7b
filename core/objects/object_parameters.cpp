/*
 * Reads the dimensions written into node comments and combines them with inverts, terrain and pipe
 * diameters into pit widths, manhole heights, drops and ordinate jumps. wyc_kol turns a comment
 * into a number or a default for the kind, and the chamber width and the height of commented
 * manholes build on it. The node queries look the node up first and return their neutral result
 * when there is none.
 */
#include "core/objects/object_parameters.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/kept_choices.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

namespace {
bool is_parameter_char(QChar c)
{
    return (c >= QChar('0') && c <= QChar('9')) || c == QChar(',') || c == QChar('-') || c == QChar('.') ||
           c == QChar('/');
}

// The parameter text after the first "@"; empty when there is none.
QString comment_parameter(const QString &oryg)
{
    const qsizetype at = oryg.indexOf(QChar('@'));
    if (at < 0)
        return {};
    // The scan stops at the first foreign character or the end of the text: "A @1,2/98.5 x" gives
    // "1,2/98.5", and "@" alone gives an empty text.
    qsizetype end = at + 1;
    while (end < oryg.size() && is_parameter_char(oryg.at(end)))
        ++end;
    return oryg.mid(at + 1, end - at - 1);
}

double single_number(const QString &text)
{
    double value = 0.0;
    // Unreadable and infinite values become 0, which wyc_kol treats as not given.
    if (!parse_number_any_separator(text, &value) || !std::isfinite(value))
        return 0.0;
    return value;
}

double default_s1(const QString &obiekt)
{
    if (obiekt == u"rewizyjna" || obiekt == u"wodomierzowa")
        return 0.2;
    if (obiekt == u"rów")
        return 0.5;
    if (obiekt == u"hydrant nadz." || obiekt == u"hydrant podz.")
        return 80.0;
    if (obiekt == u"rynna")
        return 0.1;
    return 0.0;
}

double default_s2(const QString &obiekt)
{
    return obiekt == u"rewizyjna" || obiekt == u"wodomierzowa" ? 2000.0 : 0.0;
}
} // namespace

double wyc_kol(const QString &oryg, const QString &obiekt, const QString &co)
{
    const bool want_s1 = co == u"s1";
    const bool want_s2 = co == u"s2";
    double s1 = 0.0;
    double s2 = 0.0;
    const QString parameter = comment_parameter(oryg);
    // Without a slash the number is s1 alone, so a request for s2 gets the default. A lone "/"
    // leaves both at 0.
    if (!parameter.contains(QChar('/'))) {
        if (!parameter.isEmpty())
            s1 = single_number(parameter);
    } else if (parameter.size() > 1) {
        if (want_s1)
            s1 = wyciag(parameter, PairSide::s1);
        else if (want_s2)
            s2 = wyciag(parameter, PairSide::s2);
    }
    // Zero stands for missing, so a written zero cannot override a default: "@0" on "rów" gives
    // 0.5.
    if (want_s1)
        return s1 != 0.0 ? s1 : default_s1(obiekt);
    if (want_s2)
        return s2 != 0.0 ? s2 : default_s2(obiekt);
    return 0.0;
}

double manhole_pit_width(const mat_studzienka &s, double working_space)
{
    // The diameter is in millimetres and the thickness in ten-thousandths of a metre. Diameter
    // 1000, thickness 1000 and space 0.5 give 1.0 + 2 * (0.1 + 0.5) = 2.2 m.
    return s.diameter / 1000.0 + 2.0 * (s.thickness / 10000.0 + working_space);
}

double chamber_pit_width(const QString &kom, const QString &obiekt, double wall, double working_space)
{
    return wyc_kol(kom, obiekt, QStringLiteral("s1")) + 2.0 * working_space + 2.0 * wall;
}

double wys_studz(uint16_t tab, uint16_t i)
{
    const wezel *w = node_at(tab, i, odcinki);
    if (!w)
        return 0.0;
    const double a = wyc_kol(w->kom, w->obiekt, QStringLiteral("s2"));
    const double b = wyc_kol(w->kom, w->obiekt, QStringLiteral("s1"));
    const double lowest_invert = wyciag2(w->dno, PairSide::min);
    // With a lowest invert of 98.5, a comment bottom of 98.0 is used as it is, while the default
    // of 2000 is cut to 98.5. Terrain at 101.0 then gives a height of 3.0 or 2.5 m.
    const double bottom = std::min(a != b ? a : lowest_invert, lowest_invert);
    return std::max(0.0, wyciag2(w->terp_ef, PairSide::max) - bottom);
}

Point3D przepad(uint16_t tab, uint16_t i, double rz_auto, const std::vector<odcinek> &profiles, int8_t slope_sign)
{
    const wezel *w = node_at(tab, i, profiles);
    if (!w || w->obiekt != u"sump")
        return {};
    // The first node has no previous segment, so it goes straight to the outflow case.
    if (i > 0) {
        const wezel &previous = profiles[tab].wezly[i - 1u];
        // slope_sign decides which sign of spad counts as falling towards the node. An inflow
        // invert of 100.5 over a bottom of 100.0 gives a drop of 0.5 m.
        if (w->dno.s1 > rz_auto && slope_sign * previous.spad > 0.0)
            return {previous.fi.s1, w->dno.s1 - rz_auto, 0.0};
    }
    return {w->fi.s1, w->dno.s2 - rz_auto, 0.0};
}

bool jest_kaskada(uint16_t tab, uint16_t wez_, const std::vector<odcinek> &profiles, uint16_t active,
                  const Form1State &panel)
{
    const wezel *w = node_at(tab, wez_, profiles);
    if (!w)
        return false;
    const double m = kept_choices(tab, profiles, active, panel).reference;
    const QString s1 = QStringLiteral("s1");
    // The factor m / 2000 turns millimetres into metres and scales the diameter: for 200 mm, m = 0
    // adds nothing, 1 adds 0.1 m and 2 adds 0.2 m. The signed cast makes the index before node 0
    // equal to -1 instead of wrapping to a large one.
    const double inflow = fi(tab, int32_t(wez_) - 1, s1, profiles) * m / 2000.0 + w->dno.s1;
    const double outflow = fi(tab, wez_, s1, profiles) * m / 2000.0 + w->dno.s2;
    // Equal numbers have equal texts; only different ones are compared as rounded.
    return inflow != outflow && formatuj_liczbe(4, inflow) != formatuj_liczbe(4, outflow);
}

uint8_t ile_koncowych_studz(const Form1State &panel)
{
    // The clamp keeps the end of the counted range inside sg_LastSump and turns a negative amount
    // into 0.
    const int rows = std::clamp(panel.tb_DrainageTrenchAmount, 0, int(panel.sg_LastSump.size()));
    return static_cast<uint8_t>(std::count(panel.sg_LastSump.begin(), panel.sg_LastSump.begin() + rows, true));
}
