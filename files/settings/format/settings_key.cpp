/*
 * Builds the entries of a settings table as pairs of closures. The read closure converts the text
 * found and stores the result, or the default, through a SettingsAccess; the write closure fetches
 * the current value through the same access and turns it into text. Most typed factories only
 * choose arguments for integer_key, real_key or text_key. The modifiers consume a finished key and
 * wrap or clear its closures, so their order in a chain matters. Closures made from a member or a
 * grid hold references, so these must outlive the key.
 */
#include "files/settings/format/settings_key.h"

#include "core/helpers/number_helpers.h"

#include <utility>

// Wraps the current reader, so `after` also runs when that reader stored a default. Order counts:
// then(f).kept_when_missing() skips f for a missing key, while kept_when_missing().then(f) still
// runs it.
SettingsKey SettingsKey::then(std::function<void()> after) &&
{
    // A null reader stays null; wrapping it would make the key look readable and call an empty
    // function.
    if (read) {
        read = [inner = std::move(read), after = std::move(after)](SettingsKeyValue &value) {
            inner(value);
            after();
        };
    }
    return std::move(*this);
}

SettingsKey SettingsKey::whole_file_only() &&
{
    // written_by() then accepts only SettingsTarget::whole_file; reading is unaffected.
    writers = Writers::whole_file_only;
    return std::move(*this);
}

SettingsKey SettingsKey::kept_when_missing() &&
{
    if (read) {
        read = [inner = std::move(read)](SettingsKeyValue &value) {
            // Only absence is skipped. A key present with an empty or bad value still reaches the
            // inner reader and gets that reader's usual default.
            if (value.text())
                inner(value);
        };
    }
    return std::move(*this);
}

SettingsKey SettingsKey::not_written() &&
{
    // written_by() tests this closure first, so the key is refused for both targets whatever
    // `writers` says.
    write = nullptr;
    return std::move(*this);
}

SettingsKey SettingsKey::not_read() &&
{
    read = nullptr;
    return std::move(*this);
}

SettingsAccess<QString> cell_access(StringGridState &grid, int col, int row)
{
    // The grid is captured by reference but the position by copy, so the key follows later changes
    // of the cell's content.
    return {[&grid, col, row] { return grid.cell(col, row); },
            [&grid, col, row](const QString &text) { grid.set_cell(col, row, text); }};
}

namespace {

// The integer of a present value within range; nullopt for a missing, bad or out-of-range one.
std::optional<long long> integer_in_range(const std::optional<QString> &text, IntRange range)
{
    if (!text)
        return std::nullopt;
    const auto value = parse_settings_integer(*text);
    // Both bounds are inclusive. The parser already refuses anything outside signed 32 bits, so a
    // wider range accepts no more than that.
    if (!value || !range.contains(*value))
        return std::nullopt;
    return value;
}

SettingsKey integer_key(const QString &key, SettingsAccess<long long> target, long long default_value,
                        IntRange range, bool warn)
{
    auto read = [target, default_value, range, warn](SettingsKeyValue &found) {
        const auto value = integer_in_range(found.text(), range);
        // A missing key is no error, hence the test of the text. With range 0 to 9 and the text
        // "12", value is nullopt: a count is reported, a plain integer is not, and both take the
        // default.
        if (!value && found.text() && warn)
            found.malformed();
        // The default is stored as given, without a check against the range.
        target.set(value ? *value : default_value);
    };
    auto write = [target] { return QString::number(target.get()); };
    return {key, std::move(read), std::move(write)};
}

// A real number converted by `parse`; a bad value is named in the warning.
SettingsKey real_key(const QString &key, SettingsAccess<double> target, double default_value, RealFormat format,
                     std::optional<double> (*parse)(const QString &))
{
    auto read = [target, default_value, parse](SettingsKeyValue &found) {
        std::optional<double> value;
        // Absence takes the default silently; only a present text that `parse` refuses is
        // reported.
        if (found.text()) {
            value = parse(*found.text());
            if (!value)
                found.malformed();
        }
        target.set(value ? *value : default_value);
    };
    auto write = [target, format] { return settings_real_text(target.get(), format); };
    return {key, std::move(read), std::move(write)};
}

// `number`: the text of a number, whose number beyond the measures of a network is named
// in the warning and gives the default.
SettingsKey text_key(const QString &key, SettingsAccess<QString> target, std::function<QString()> default_value,
                     int max_length, QString (*convert)(const QString &), bool number = false)
{
    auto read = [target, default_value, max_length, convert, number](SettingsKeyValue &found) {
        // A negative max_length means no limit. With max_length 5, "12345" fits and "123456" gives
        // the default without a warning, because the number check below is skipped for a text that
        // is already too long.
        bool fits = found.text() && (max_length < 0 || found.text()->size() <= max_length);
        if (fits && number && settings_number_text_beyond(*found.text())) {
            found.malformed();
            fits = false;
        }
        // default_value() is called only when needed and at reading time, so it may depend on
        // state that was not ready when the key was built. Its result passes through `convert` as
        // well.
        target.set(convert(fits ? *found.text() : default_value()));
    };
    auto write = [target] { return target.get(); };
    return {key, std::move(read), std::move(write)};
}

QString unchanged(const QString &text) { return text; }

// Wraps a constant default as a function, so that text_key handles fixed and computed defaults
// alike.
std::function<QString()> fixed(const QString &text)
{
    return [text] { return text; };
}

} // namespace

SettingsKey settings_switch(const QString &key, SettingsAccess<bool> target, bool default_value)
{
    auto read = [target, default_value](SettingsKeyValue &found) {
        // An unreadable switch takes the default without a warning. "2" reads as on and is later
        // written as "1".
        const auto value = found.text() ? parse_settings_switch(*found.text()) : std::nullopt;
        target.set(value.value_or(default_value));
    };
    auto write = [target] { return settings_switch_text(target.get()); };
    return {key, std::move(read), std::move(write)};
}

SettingsKey settings_switch(const QString &key, uint8_t &member, bool default_value)
{
    // Adapts the byte to the bool access: any non-zero byte is written as on, but setting it
    // stores exactly 1 or 0.
    SettingsAccess<bool> target{[&member] { return member != 0; },
                                [&member](const bool &on) { member = on ? 1 : 0; }};
    return settings_switch(key, std::move(target), default_value);
}

SettingsKey settings_integer(const QString &key, SettingsAccess<long long> target, long long default_value,
                             IntRange range)
{
    return integer_key(key, std::move(target), default_value, range, false);
}

SettingsKey settings_index(const QString &key, int &member, int default_value, int item_count)
{
    // Three items accept indexes 0 to 2. With no items the range is 0 to -1, which contains
    // nothing, so the default is stored.
    return settings_integer(key, member, default_value, IntRange{0, item_count - 1});
}

SettingsKey settings_count(const QString &key, SettingsAccess<long long> target, long long default_value,
                           IntRange range)
{
    return integer_key(key, std::move(target), default_value, range, true);
}

SettingsKey settings_text(const QString &key, SettingsAccess<QString> target, const QString &default_value,
                          int max_length)
{
    return text_key(key, std::move(target), fixed(default_value), max_length, &unchanged);
}

SettingsKey settings_text(const QString &key, SettingsAccess<QString> target, std::function<QString()> default_value)
{
    // -1 lifts the length limit; the default function is passed on uncalled.
    return text_key(key, std::move(target), std::move(default_value), -1, &unchanged);
}

SettingsKey settings_decimal_text(const QString &key, SettingsAccess<QString> target,
                                  const QString &default_value, int max_length)
{
    // The size and number checks in text_key see the text as found in the file; the separator is
    // converted only afterwards.
    return text_key(key, std::move(target), fixed(default_value), max_length, &popraw_separator, true);
}

SettingsKey settings_number_text(const QString &key, SettingsAccess<QString> target, const QString &default_value,
                                 int max_length)
{
    return text_key(key, std::move(target), fixed(default_value), max_length, &unchanged, true);
}

SettingsKey settings_real(const QString &key, SettingsAccess<double> target, double default_value,
                          RealFormat format)
{
    return real_key(key, std::move(target), default_value, format, &parse_settings_real);
}

SettingsKey settings_decimal_real(const QString &key, SettingsAccess<double> target, double default_value,
                                  RealFormat format)
{
    return real_key(key, std::move(target), default_value, format, &parse_settings_decimal_real);
}

SettingsKey settings_colour(const QString &key, SettingsAccess<QColor> target, platform::ColourCode default_value)
{
    // Stores a QColor but parses and writes a ColourCode, so the default is converted on the same
    // path as a value found.
    auto read = [target, default_value](SettingsKeyValue &found) {
        std::optional<platform::ColourCode> code;
        if (found.text()) {
            code = parse_settings_colour(*found.text());
            if (!code)
                found.malformed();
        }
        target.set(platform::colour_to_qcolor(code ? *code : default_value));
    };
    auto write = [target] { return settings_colour_text(platform::qcolor_to_colour(target.get())); };
    return {key, std::move(read), std::move(write)};
}

SettingsKey settings_key(const QString &key, std::function<void(SettingsKeyValue &)> read,
                         std::function<QString()> write)
{
    return {key, std::move(read), std::move(write)};
}
