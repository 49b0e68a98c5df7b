/*
 * Helps the cost windows show values and report bad input: price factors come from the global
 * project data, shares are returned as text with a matching gauge value, and errors go straight to
 * the user interface.
 */
#include "costs/cost_window_values.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/standard_messages.h"
#include "core/model/value_pair_codec.h"
#include "core/records/kosztorysy.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <cmath>

double cost_price_factor(QChar kind)
{
    if (kind == QChar('m'))
        return kosztorysy_projektu.wsp_m;
    if (kind == QChar('s'))
        return kosztorysy_projektu.wsp_s;
    return 1.0;
}

QString share_percent(long double part, long double whole, int *gauge)
{
    if (whole == 0) {
        *gauge = 0;
        return QStringLiteral("0");
    }
    const double percent = double(part / whole * 100.0L);
    *gauge = int(std::lround(percent));
    return platform::format_fixed(percent, 1);
}

void report_bad_number(const QString &text) { platform::ui().error(number_format_error_text(text)); }

void report_out_of_range(const QString &text) { platform::ui().error(value_out_of_range_text(text)); }
