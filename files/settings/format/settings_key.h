#pragma once
#include "core/state/string_grid_state.h"
#include "files/settings/format/settings_read_context.h"
#include "files/settings/format/settings_values.h"
#include "files/settings/format/settings_write_context.h"

#include <QColor>
#include <QString>

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

// One key of a section table: its name, how the value found in the file (or its absence)
// is applied, and the text the writers write. A table lists each key once; the reader and
// both writers take it from there. Build keys with the settings_... functions below.

// The value found for a key, handed to the key's reader.
class SettingsKeyValue {
public:
    SettingsKeyValue(std::optional<QString> text, SettingsReadContext &context, QString section, QString key)
        : text_(std::move(text)), context_(context), section_(std::move(section)), key_(std::move(key))
    {
    }
    // nullopt when the key is missing; a present key without a value is the empty text.
    const std::optional<QString> &text() const { return text_; }
    SettingsReadContext &context() { return context_; }
    // Names the key in the warning at the end of the reading; the reader then stores the
    // key's default.
    void malformed() { context_.report_malformed(section_, key_); }

private:
    std::optional<QString> text_;
    SettingsReadContext &context_;
    QString section_;
    QString key_;
};

// How a key reaches the place its value lives: a global, a control-state member, a grid
// cell. access(member) covers the plain case.
template <class T>
struct SettingsAccess {
    std::function<T()> get;
    std::function<void(const T &)> set;
};

template <class T>
SettingsAccess<T> access(T &member)
{
    return {[&member] { return member; }, [&member](const T &value) { member = value; }};
}

// A cell of a grid that is the working store of its values.
SettingsAccess<QString> cell_access(StringGridState &grid, int col, int row);

// The values an integer key accepts; anything outside gives the default.
struct IntRange {
    long long min;
    long long max;
    template <std::integral T>
    static constexpr IntRange of()
    {
        return {static_cast<long long>(std::numeric_limits<T>::min()),
                static_cast<long long>(std::numeric_limits<T>::max())};
    }
    constexpr bool contains(long long value) const { return value >= min && value <= max; }
};

template <std::integral T>
SettingsAccess<long long> integer_access(T &member)
{
    return {[&member] { return static_cast<long long>(member); },
            [&member](const long long &value) { member = static_cast<T>(value); }};
}

struct SettingsKey {
    enum class Writers : uint8_t {
        both,            // the whole-file writer and the key-by-key update
        whole_file_only, // left as it is in the file by the key-by-key update
    };

    QString key; // may hold "<lang>"
    // Applies the value found (or the default for a missing or bad one); null: not read.
    std::function<void(SettingsKeyValue &)> read;
    // The text to write; null: no writer writes the key (another routine does, or none).
    std::function<QString()> write;
    Writers writers = Writers::both;

    // The key with `after` run once it has been read (values derived from it).
    SettingsKey then(std::function<void()> after) &&;
    SettingsKey whole_file_only() &&;
    // A missing key leaves the value as it is instead of setting the default.
    SettingsKey kept_when_missing() &&;
    // Read only: no writer of the framework writes it.
    SettingsKey not_written() &&;
    // Written only.
    SettingsKey not_read() &&;

    bool written_by(SettingsTarget target) const
    {
        return write && (target == SettingsTarget::whole_file || writers == Writers::both);
    }
};

// Switch: "1"/"0"; read as an integer, non-zero = on; a bad value gives the default.
SettingsKey settings_switch(const QString &key, SettingsAccess<bool> target, bool default_value);
inline SettingsKey settings_switch(const QString &key, bool &member, bool default_value)
{
    return settings_switch(key, access(member), default_value);
}
// A switch kept in a byte global as 1 or 0.
SettingsKey settings_switch(const QString &key, uint8_t &member, bool default_value);

// Integer in decimal; read also as "$hex" or "0xhex". A bad value or one outside `range`
// gives the default, without a message.
SettingsKey settings_integer(const QString &key, SettingsAccess<long long> target, long long default_value,
                             IntRange range);
template <std::integral T>
SettingsKey settings_integer(const QString &key, T &member, long long default_value,
                             IntRange range = IntRange::of<T>())
{
    return settings_integer(key, integer_access(member), default_value, range);
}
// The item index of a drop-down list or radio group with `item_count` items.
SettingsKey settings_index(const QString &key, int &member, int default_value, int item_count);

// Count stored as text ("count (s)"): as an integer key, but a bad value or one outside
// `range` is named in the reading's warning.
SettingsKey settings_count(const QString &key, SettingsAccess<long long> target, long long default_value,
                           IntRange range);
template <std::integral T>
SettingsKey settings_count(const QString &key, T &member, long long default_value,
                           IntRange range = IntRange::of<T>())
{
    return settings_count(key, integer_access(member), default_value, range);
}

// Text taken unchanged. With max_length >= 0 a longer text gives the default.
SettingsKey settings_text(const QString &key, SettingsAccess<QString> target, const QString &default_value,
                          int max_length = -1);
inline SettingsKey settings_text(const QString &key, QString &member, const QString &default_value,
                                 int max_length = -1)
{
    return settings_text(key, access(member), default_value, max_length);
}
// Text whose default is known only when reading (a folder, a text of the language file).
SettingsKey settings_text(const QString &key, SettingsAccess<QString> target,
                          std::function<QString()> default_value);
// Number kept as text ("text (n)"): "." and "," become the system separator, in the
// value and in the default ("2.00"). A number beyond the measures of a network
// (settings_number_text_beyond) is named in the warning and gives the default; a text that
// is no number is kept.
SettingsKey settings_decimal_text(const QString &key, SettingsAccess<QString> target,
                                  const QString &default_value, int max_length = -1);
inline SettingsKey settings_decimal_text(const QString &key, QString &member, const QString &default_value,
                                         int max_length = -1)
{
    return settings_decimal_text(key, access(member), default_value, max_length);
}

// Number kept as text taken unchanged ("text" of a number: a diameter, a scale), held to
// the measures of a network as settings_decimal_text() holds it.
SettingsKey settings_number_text(const QString &key, SettingsAccess<QString> target, const QString &default_value,
                                 int max_length = -1);
inline SettingsKey settings_number_text(const QString &key, QString &member, const QString &default_value,
                                        int max_length = -1)
{
    return settings_number_text(key, access(member), default_value, max_length);
}

// Real number with the system separator ("real (s)"); a bad value is named in the warning.
SettingsKey settings_real(const QString &key, SettingsAccess<double> target, double default_value,
                          RealFormat format = RealFormat::general);
inline SettingsKey settings_real(const QString &key, double &member, double default_value,
                                 RealFormat format = RealFormat::general)
{
    return settings_real(key, access(member), default_value, format);
}
// Real number in which "." and "," both stand for the separator ("real (n)").
SettingsKey settings_decimal_real(const QString &key, SettingsAccess<double> target, double default_value,
                                  RealFormat format = RealFormat::general);
inline SettingsKey settings_decimal_real(const QString &key, double &member, double default_value,
                                         RealFormat format = RealFormat::general)
{
    return settings_decimal_real(key, access(member), default_value, format);
}

// Colour: a name ("clWhite") or "$00BBGGRR"; a bad value is named in the warning.
SettingsKey settings_colour(const QString &key, SettingsAccess<QColor> target, platform::ColourCode default_value);

// Any other key: its own reader and writer (either may be null).
SettingsKey settings_key(const QString &key, std::function<void(SettingsKeyValue &)> read,
                         std::function<QString()> write);
