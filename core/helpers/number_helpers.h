#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// Number helpers used by every part of the program. "System separator" is
// platform::decimal_separator(), read at each call.

// x rounded to n decimals in the rounding mode in force (platform/rounding.h): upward
// while euro_rounding is on, to nearest with ties to even while it is off. x*10^n is first
// snapped to a nearby integer when it differs only by binary noise, so 1.1 stays 1.10.
// n < 0, a non-finite x, or |x*10^n| of 2^63 or more: x unchanged.
double zaokraglij_do(int n, double x);

// x as text with n decimals and the system separator: x is first written exactly with
// n + 2 decimals (ties away from zero), then that decimal value is rounded half toward +inf
// at n decimals: 1.245 -> "1.25", -1.245 -> "-1.24", 0.499999999 -> "0.50",
// 1234567.891 -> "1234567.89". Negative n rounds to half steps of 10^-k with k = |n| - 5
// decimals: n = -6 gives steps of 0.5 with 1 decimal, n = -7 steps of 0.05 with 2 decimals
// (1.03 -> "1.05", 1.02 -> "1.00"). Non-finite x gives "NAN", "INF" or "-INF".
QString formatuj_liczbe(int n, double x);

// x as a cell text with the precision of the list "0", "0.0", ... "0.00000", "0.5",
// "0.05", "0.005": 0 to 5 decimals as tekst_wyswietlany; 6 to 8 are rounding steps of 0.5,
// 0.05 and 0.005 (formatuj_liczbe with -precyzja). The system separator.
QString tekst_liczby(double x, uint8_t precyzja);

// A computed value as shown to the user with n decimals (n < 0 counts as 0) and the system
// separator: x is first taken to 12 significant digits, which drops the binary noise of a
// computation, and that decimal value is rounded half away from zero at n decimals. So
// 0.9500000000000123 and 0.9499999999999886 both show as "1.0", -0.95 as "-1.0", and
// 0.125 as "0.13". Non-finite x gives "NAN", "INF" or "-INF".
QString tekst_wyswietlany(double x, int n);
// The same with the given decimal separator ("." for the files of other programs).
QString tekst_wyswietlany(double x, int n, QChar separator);

// An amount in currency units as a digit text of hundredths ("0" first): "12,5" -> "01250",
// "12" -> "01200", "" -> "0" (with "," as the system separator). Either separator is
// accepted; at most two digits after it count, missing ones are zeros.
QString kwota_na_grosze(const QString &kwota);

// "0" followed by the ASCII digits of the text in their order.
QString tylko_cyfry(const QString &text);

// Every "." or "," that is not the system separator becomes the system separator.
QString popraw_separator(const QString &text);

// A number typed or stored with "." or "," as its decimal separator, whatever the system
// separator: platform::parse_number of the text after popraw_separator, so a text holding
// both ("1.000,5") is no number. Returns false for anything else; *out is then untouched.
bool parse_number_any_separator(const QString &text, double *out);

// Key filters of number fields: take the typed key and the field's current text and return
// the key to insert, or QChar(0) for a refused key (after the default beep through
// platform::ui().beep()).
// Numbers: Backspace (8), Enter (13), "-", "0".."9" and the system separator, which "." and
// "," are turned into and which is refused when the field already holds one.
QChar filtr_liczby(QChar key, const QString &field_text);
// Integers: Backspace (8), Enter (13), "-", "0".."9".
QChar filtr_calkowitej(QChar key);
