/*
 * Computes the labels, sketch sizes and red warnings of the treatment-plant page and applies the
 * corrections its controls make. It works directly on `Form1` and on the global bed count
 * `ilosc_zloz`, which both the drainage and the filter code write. A new required length first
 * sets `drainage_beds_minimum`, then the beds control, then `ilosc_zloz`; the drainage figures
 * read these values, so they have to be computed after such a change.
 */
#include "mainwindow/treatment/treatment_plant.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/state/form1_state.h"
#include "core/state/option_controls.h"
#include "core/state/option_globals.h"
#include "files/language/option_copy_links.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

int drainage_beds_minimum = 1;

// Only the lower limit goes back to 1; the beds control and `ilosc_zloz` keep their values.
void reset_treatment_plant_state() { drainage_beds_minimum = 1; }

namespace {

int within(int value, const Form1State::SpinRange &range) { return std::clamp(value, range.min, range.max); }

} // namespace

bool drainage_fails()
{
    const int n = Form1.tb_DrainageTrenchAmount;
    const int d = Form1.tb_DrainageTrenchLength;
    const double s = opcja_rozstaw_drenow;
    const int c = Form1.cb_DrainageEndBar ? 1 : 0;
    // The end bar spans the n - 1 gaps between the lines and is added once, while the lines repeat
    // in each bed: 3 lines of 16 m, spacing 1.5 and 2 beds give 3 + 96 = 99 m. A length equal to
    // the minimum passes, and so does a line of exactly 25 m.
    const double length = c * s * (n - 1) + double(n) * d * ilosc_zloz;
    return length < Form1.se_DrainageMinLength || d > 25;
}

DrainageFigures drainage_figures(int row_height)
{
    const int n = Form1.tb_DrainageTrenchAmount;
    const int d = Form1.tb_DrainageTrenchLength;
    const int E = Form1.cb_IsEndBar ? 0 : 1;
    const double s = opcja_rozstaw_drenow;
    DrainageFigures f;
    f.dimensions = QStringLiteral("%1x%2 m").arg(n).arg(d);
    f.shape_height = n * 8 - 5;
    f.shape_width = d * 5 - 2 + 3 * E;
    f.grids_height = n * (row_height + 1);
    // Taking 3 * E out again puts the grid at d * 5 - 1 with or without the end bar: for lines of
    // 16 m the shape is 81 or 78 wide, and the grid starts at 79 in both cases.
    f.last_grid_left = f.shape_width - 3 * E + 1;
    const int e = Form1.cb_IsEndBar && Form1.cb_DrainageEndBar ? 1 : 0;
    const double real = (double(n) * d + e * (n - 1) * s) * ilosc_zloz;
    f.real_length = read_lang_msg(QStringLiteral("msg_DrainageRealLength"),
                                  QString::fromUtf8("Rzeczywista długość całkowita [mb]: %.1f"))
                        .replace(QStringLiteral("%.1f"), platform::format_fixed(real, 1));
    f.red = drainage_fails();
    return f;
}

void drainage_beds_changed(int beds)
{
    // The control is clamped before it is copied, so `ilosc_zloz` gets the corrected count and not
    // the one passed in.
    Form1.se_DrainageBedsAmount = std::clamp(beds, drainage_beds_minimum,
                                             Form1State::se_DrainageBedsAmount_range.max);
    ilosc_zloz = uint8_t(Form1.se_DrainageBedsAmount);
}

void drainage_min_length_changed(const QString &text)
{
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    if (text.trimmed().isEmpty() || !ok)
        return;
    Form1.se_DrainageMinLength = within(m, Form1State::se_DrainageMinLength_range);
    // For a positive M this is M / 120 rounded up: 120 gives 1 and 121 gives 2. It has to be
    // stored before drainage_beds_changed runs, because that clamps to it. With M = 130 the
    // nearest count is 1, but the minimum makes it 2.
    const int minimum = within((Form1.se_DrainageMinLength - 1) / 120 + 1, Form1State::se_DrainageBedsAmount_range);
    drainage_beds_minimum = minimum;
    const int rounded = int(std::nearbyint(Form1.se_DrainageMinLength / 120.0));
    drainage_beds_changed(std::max(rounded, minimum));
}

void sump_grid_click(bool first_grid, int row)
{
    // A row outside the six, -1 included, is dropped before the index becomes unsigned.
    if (row < 0 || row >= 6)
        return;
    auto &grid = first_grid ? Form1.sg_FirstSump : Form1.sg_LastSump;
    const bool marked = grid[std::size_t(row)];
    if (first_grid)
        grid.fill(false);
    grid[std::size_t(row)] = first_grid ? true : !marked;
}

void electr_length_exit()
{
    if (Form1.e_ElectrLength.isEmpty())
        Form1.e_ElectrLength = QStringLiteral("0");
}

FilterFigures filter_changed(FilterBar focus)
{
    // A bar runs its change again only when its position changes, so the correction ends
    // after one more pass.
    // Only the user's move of a bar corrects: showing the figures changes nothing.
    for (int pass = 0; pass < 3 && Form1.cb_SandFilterAutoCorrect && focus != FilterBar::None; ++pass) {
        ilosc_zloz = 1;
        const int w = Form1.tb_SandFilterWidth;
        const int l = Form1.tb_SandFilterLength;
        const double area = Form1.se_SandFilterMinArea;
        int new_w = w, new_l = l;
        // The bar in focus stays as the user set it and the other one is derived, so the second
        // pass finds nothing to change and ends the loop. Rounding goes to the nearest metre and
        // may land under the required area: 50 m2 at length 16 gives width 3, range permitting,
        // which is 48 m2 and shows red.
        if (focus == FilterBar::Length)
            new_w = within(int(std::nearbyint(area / (double(l) * ilosc_zloz))), Form1State::tb_SandFilterWidth_range);
        if (focus == FilterBar::Width)
            new_l = within(int(std::nearbyint(area / (double(new_w) * ilosc_zloz))),
                           Form1State::tb_SandFilterLength_range);
        if (new_w == w && new_l == l)
            break;
        Form1.tb_SandFilterWidth = new_w;
        Form1.tb_SandFilterLength = new_l;
    }
    const int w = Form1.tb_SandFilterWidth;
    const int l = Form1.tb_SandFilterLength;
    FilterFigures f;
    f.dimensions = QStringLiteral("%1m x%2m").arg(w).arg(l);
    f.shape_height = w * 8 + 4;
    f.shape_width = l * 6 + 1;
    f.red = Form1.se_SandFilterMinArea > w * l;
    f.real_area = fill_placeholders(read_lang_msg(QStringLiteral("msg_SandFilterRealArea"),
                                                  QString::fromUtf8("Rzeczywista powierzchnia całkowita [m2]: %d")),
                                    {QString::number(w * l)});
    return f;
}

void drainage_edit_exit()
{
    GlobalOptionLinks links;
    contr2var(links);
}

std::span<const PlantNumberField> plant_number_fields()
{
    using F = Form1State;
    // Static storage keeps the returned span valid after the call.
    static constexpr PlantNumberField fields[] = {
        {"e_DistanceBetweenPipes", &F::e_DistanceBetweenPipes},
        {"e_SandLayerHeight", &F::e_SandLayerHeight},
        {"e_GravelLayerHeight", &F::e_GravelLayerHeight},
        {"e_VentLength", &F::e_VentLength},
        {"e_ElectrLength", &F::e_ElectrLength},
    };
    return fields;
}

void take_plant_controls(const std::function<void()> &take)
{
    // The old texts are copied before `take` overwrites them, in the order of
    // plant_number_fields(), so the same index finds the same field below.
    std::vector<QString> before;
    for (const PlantNumberField &field : plant_number_fields())
        before.push_back(Form1.*field.text);
    take();
    for (std::size_t i = 0; i < before.size(); ++i) {
        QString &text = Form1.*plant_number_fields()[i].text;
        double value = 0.0;
        // Only a text that parses and is too large is put back; one that does not parse stays as
        // typed.
        if (parse_number_any_separator(text.trimmed(), &value) && beyond_measures(value)) {
            // `text` refers to the field itself, so the message is built before the old text
            // replaces the refused one.
            platform::ui().error(number_format_error_text(text));
            text = before[i];
        }
    }
}
