#pragma once
#include <QChar>
#include <QString>

// What the cost windows share when they show values and take typed ones.

// The correction factor a price of the kind is shown with: `wsp_m` for material, `wsp_s`
// for equipment, 1 for labour.
double cost_price_factor(QChar kind);
// A share of `whole` in percent with one decimal, and in *gauge rounded; "0" (gauge 0)
// when `whole` is 0.
QString share_percent(long double part, long double whole, int *gauge);
// The error messages of a typed text that is no number, or a number out of its range.
void report_bad_number(const QString &text);
void report_out_of_range(const QString &text);
