/*
 * Converts modes to and from text by position in one table; matching is exact, so "Plik" gives
 * nullopt.
 */
#include "files/settings/format/settings_mode.h"

#include <array>

namespace {
// The order must match SettingsMode, because an index is cast to the enum and back.
const std::array<const char *, 7> mode_names = {"opcje", "plik", "lang", "koszt", "koszt_opcje", "opcje_koszt",
                                                "close"};
}

std::optional<SettingsMode> settings_mode_from_text(const QString &text)
{
    for (std::size_t i = 0; i < mode_names.size(); ++i)
        if (text == QLatin1String(mode_names[i]))
            return static_cast<SettingsMode>(i);
    return std::nullopt;
}

QString settings_mode_text(SettingsMode mode) { return QLatin1String(mode_names[static_cast<std::size_t>(mode)]); }
