#include "platform/number_format.h"

#include "platform/locale.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {
QString with_separator(QString text)
{
    const QChar sep = decimal_separator();
    if (sep != QChar('.'))
        text.replace(QChar('.'), sep);
    return text;
}

QString printf_dot(const char *format, double value, int digits)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, digits, value);
    return QString::fromLatin1(buffer);
}
} // namespace

QString format_fixed_dot(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::fromLatin1(std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
    if (decimals < 0)
        decimals = 0;
    return printf_dot("%.*f", value, decimals);
}

QString format_fixed(double value, int decimals) { return with_separator(format_fixed_dot(value, decimals)); }

QString format_general_dot(double value)
{
    if (!std::isfinite(value))
        return QString::fromLatin1(std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
    return printf_dot("%.*g", value, 15);
}

QString format_general(double value) { return with_separator(format_general_dot(value)); }

QString format_g10(double value) { return with_separator(printf_dot("%.*g", value, 10)); }

QString format_padded(long long value, int digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*lld", digits, value);
    return QString::fromLatin1(buffer);
}

bool parse_number(const QString &text, double *out)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QChar sep = decimal_separator();
    if (sep != QChar('.')) {
        if (t.contains(QChar('.')))
            return false;
        t.replace(sep, QChar('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool parse_int(const QString &text, long long *out)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    *out = v;
    return true;
}

} // namespace platform
