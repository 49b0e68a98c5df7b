#pragma once
#include <QChar>

namespace platform {

// The decimal separator of the user's locale, as the program sees it. Read from the
// system locale at start-up; tests set it to '.' or ',' explicitly.
QChar decimal_separator();
void set_decimal_separator(QChar separator);
// Takes the separator from the system locale (QLocale::system()).
void use_system_decimal_separator();

// Sets the separator for the lifetime of the object and restores the previous one (tests).
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(QChar separator) : previous_(decimal_separator())
    {
        set_decimal_separator(separator);
    }
    ~ScopedDecimalSeparator() { set_decimal_separator(previous_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator &) = delete;
    ScopedDecimalSeparator &operator=(const ScopedDecimalSeparator &) = delete;

private:
    QChar previous_;
};

} // namespace platform
