/*
 * Works out the layout values a drawing run needs before its writer starts: automatic bands, title
 * column, gap and horizontal scale. Each step feeds the next: mark_automatic_bands decides which
 * titles title_column_width measures, the column's width enters profile_gap, and both enter
 * fit_to_page. The functions read the options as global state and partly write back to it: the
 * band flags, the lowered opcja_odstep and the scale cell change in place.
 */
#include "mainwindow/drawing/drawing_layout.h"

#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_variables.h"
#include "core/queries/lookups.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/option_globals.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "files/styles/data_bands.h"
#include "platform/number_format.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

double FontTitleMeasure::text_width(const QString &text, int point_size) const
{
    QFont font;
    // A size of 0, which grid_integer gives for a cell without a number, keeps the default face's
    // own size.
    if (point_size > 0)
        font.setPointSize(point_size);
    return QFontMetricsF(font).horizontalAdvance(text);
}

namespace {

// The first profile, in order, for which test holds marks the band of key.
template <typename Test>
void mark_when_any(const QString &key, Test test)
{
    // The test takes a 16-bit index, so profiles past UINT16_MAX are left out rather than wrapping
    // round to the first ones.
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p)
        if (test(uint16_t(p))) {
            const int band = TitleNr(key, QString());
            if (band != no_band)
                wiersze_pod_profilem[std::size_t(band)].znacznik = 1;
            return;
        }
}

void mark_when_data(const QString &kind)
{
    mark_when_any(kind, [&kind](uint16_t p) { return czy_sa_dane(p, 0, kind, odcinki); });
}

QString combo_item(const QStringList &items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

int grid_integer(int col, int row)
{
    QString text = topcje.sag_Fonts.cell(col, row);
    // Without a percent sign the count is 0 and nothing is removed; "80%" becomes "80". Text that
    // is still no number gives 0, and a fraction is cut off.
    text.remove(text.indexOf(u'%'), text.contains(u'%') ? 1 : 0);
    double value = 0.0;
    return platform::parse_number(text.trimmed(), &value) ? int(value) : 0;
}

// 10^k for the options' drawing unit k ("mm" when none is chosen).
double unit_power() { return std::pow(10.0, std::max(0, topcje.cb_jedn)); }

bool drawn_with_nodes(const odcinek &o) { return o.rysuj != 0 && !o.wezly.empty(); }

// Paper millimetres of the drawn profiles at the scale in the options' cell (their drawing
// positions worked out at it).
double scaled_profiles_length(std::vector<odcinek> &profiles)
{
    // Fills dlugosc_skala from the scale cell, so set_profile_scale has to come before this call
    // for a new scale to count.
    oblicz_dlugosci(profiles, QStringLiteral("dlugosci_ze_skala"));
    double sum = 0.0;
    for (const odcinek &o : profiles)
        if (drawn_with_nodes(o))
            sum += o.dlugosc_skala * unit_power() / 100.0;
    // A building at the end of the last profile stands out beyond its last node.
    const std::size_t last = profiles.size() - 1;
    // With no profiles last has wrapped round to a huge index; the empty test stands first so that
    // it is never used.
    if (!profiles.empty() && drawn_with_nodes(profiles[last])) {
        const std::size_t node = profiles[last].wezly.size() - 1;
        if (jest_obiekt2(profiles[last].wezly[node].obiekt, QStringLiteral("budynkopodobne"))) {
            // A value of -1.5 counts as a length of 1.5; zero and the other negative values add
            // nothing.
            const double v = object_variable_number(2, uint16_t(last), uint16_t(node), 1, profiles);
            if (v == -1.5 || v > 0.0)
                sum += std::fabs(v) * profiles[last].wezly[node].linia_a * unit_power() / 100.0;
        }
    }
    return sum;
}

void set_profile_scale(const QString &text)
{
    if (topcje.sag_DrawingProperties.col_count() > 1 && topcje.sag_DrawingProperties.row_count() > 1)
        topcje.sag_DrawingProperties.set_cell(1, 1, text);
}

} // namespace

void mark_automatic_bands()
{
    if (wiersze_pod_profilem.empty())
        return;
    if (topcje.cb_AutoProjGroundLevel)
        mark_when_data(QStringLiteral("teren_proj"));
    if (topcje.cb_AutoTerrainDesc)
        mark_when_any(QStringLiteral("teren_opis"), [](uint16_t p) { return !odcinki[p].opisy_terenu.empty(); });
    if (topcje.cb_AutoLine) {
        mark_when_data(QStringLiteral("linia"));
        mark_when_data(QStringLiteral("linia2"));
    }
    if (topcje.cb_AutoAngle)
        mark_when_data(QStringLiteral("kat"));
    mark_when_data(QStringLiteral("skala"));
}

QString band_title_text(const QString &opis)
{
    QString text = opis;
    text.replace(QStringLiteral("@slope_unit"), QStringLiteral("%"));
    const QString flow = combo_item(TopcjeState::cb_FlowUnitV_items(), topcje.cb_FlowUnitV) + u'/' +
                         combo_item(TopcjeState::cb_FlowUnitT_items(), topcje.cb_FlowUnitT);
    text.replace(QStringLiteral("@flow_unit"), flow);
    return text;
}

float title_column_width(const TitleMeasure &measure, float *width_factor)
{
    *width_factor = float(grid_integer(4, 1)) / 100.0f;
    if (opcja_TableTitleColumnWidth != 0)
        return float(opcja_TableTitleColumnWidth) / 10.0f;
    const int size = grid_integer(1, 1);
    double widest = 0.0;
    for (const dane_pod_profil &band : wiersze_pod_profilem) {
        // A band shown only automatically counts through znacznik, so mark_automatic_bands must
        // have run before the measuring.
        if (!(band.widoczny || band.znacznik) || band.klucz == QLatin1String("hekto"))
            continue;
        const QString printed = title_with_pipe_word(
            band_title_shown(band), band_pipe_word(band.klucz, topcje, odcinki, Form1.rg_PipeOrdinateMode));
        widest = std::max(widest, measure.text_width(band_title_text(printed), size) * *width_factor);
    }
    // 480 pixels give 6 cm; 200 pixels give 2.5, raised to 4, which is also the width when no band
    // is drawn.
    return std::clamp(float(widest * 0.0125), 4.0f, 12.0f);
}

int profile_gap(float title_column_cm)
{
    opcja_odstep = std::min<uint8_t>(opcja_odstep, 100);
    int gap = opcja_odstep;
    // The column is turned from centimetres into whole millimetres: a gap of 20 with a column of
    // 4.26 cm gives 20 + 43 = 63.
    if (topcje.cb_TitleColumnBeforeEveryProfile)
        gap += int(std::nearbyint(10.0 * title_column_cm));
    return gap;
}

bool fit_to_page(std::vector<odcinek> &profiles, double page_width_mm, float title_column_cm, int gap_mm)
{
    // Written as a negation so that a width that is not a number is refused too.
    if (!(page_width_mm > 0.0))
        return false;
    const int drawn = int(std::count_if(profiles.begin(), profiles.end(), drawn_with_nodes));
    double krok = 0.0;
    platform::parse_number(topcje.e_skala_krot, &krok);
    double step = krok;
    // The paper that no scale can shrink: a 6 cm column, three drawn profiles and a gap of 20 take
    // 60 + 5 + 40 = 105 mm.
    const double fixed = 10.0 * title_column_cm + 5.0 + (drawn - 1) * gap_mm;
    // A step of zero or less would never reach 5000 and the loop would not end.
    if (fixed / page_width_mm < 1.0 && krok > 0.0) {
        double sum = 10000.0;
        while (step <= 5000.0) {
            const double scale = step;
            set_profile_scale(platform::format_general(scale));
            sum = scaled_profiles_length(profiles);
            // Advanced before the test, so a run through all scales leaves step above 5000: with a
            // step of 100 the last try is 5000 and step ends at 5100, which leads to the "500"
            // below. If the loop was skipped, step is still the option's own value.
            step += krok;
            if ((fixed + sum) / page_width_mm <= 1.0)
                return true;
        }
    }
    if (step >= 5000.0) {
        set_profile_scale(QStringLiteral("500"));
        // The positions in profiles still belong to the last scale tried and are worked out again
        // for "500".
        oblicz_dlugosci(profiles, QStringLiteral("dlugosci_ze_skala"));
    }
    return false;
}
