#pragma once
#include <QChar>

namespace platform {

// The decimal separator of the user's locale, as the program sees it. Read from the
// system locale at start-up; tests set it to '.' or ',' explicitly.
QChar decimal_separator();
void set_decimal_separator(QChar separator);
// Takes the separator from the system locale (QLocale::system()).
void use_system_decimal_separator();

} // namespace platform
