/*
 * Keeps the decimal separator in one function-local static, filled from the system locale on first
 * use. Setting it or rereading the locale overwrites that value, so every later read sees the
 * change.
 */
#include "platform/locale.h"

#include <QLocale>

namespace platform {

namespace {
QChar &separator_store()
{
    static QChar separator = QLocale::system().decimalPoint().isEmpty()
                                 ? QChar('.')
                                 : QLocale::system().decimalPoint().at(0);
    return separator;
}
} // namespace

QChar decimal_separator() { return separator_store(); }

void set_decimal_separator(QChar separator) { separator_store() = separator; }

void use_system_decimal_separator()
{
    const QString point = QLocale::system().decimalPoint();
    separator_store() = point.isEmpty() ? QChar('.') : point.at(0);
}

} // namespace platform
