#pragma once
#include <clocale>
#include <string>

// Puts a C locale whose decimal separator is the comma (Polish) in force for its lifetime,
// as a Qt application does with the user's locale at start-up; the test programs
// themselves run under "C.UTF-8", where printf-style conversions write a point. The locale
// comes from the package locales-all (scripts/setup-deps installs it).
class ScopedCommaLocale {
public:
    ScopedCommaLocale()
    {
        const char *current = std::setlocale(LC_ALL, nullptr);
        previous_ = current ? current : "C";
        active_ = std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr && *std::localeconv()->decimal_point == ',';
    }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    ScopedCommaLocale(const ScopedCommaLocale &) = delete;
    ScopedCommaLocale &operator=(const ScopedCommaLocale &) = delete;

    bool active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};
