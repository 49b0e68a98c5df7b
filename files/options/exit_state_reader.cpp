/*
 * Restores at start what the exit writer stored: one read of the file fills shared globals (its
 * encoding, the recent menus, two folders), while the window's bounds go back to the caller. A
 * value that is missing takes a fallback, so the first start needs no file. The folder fallbacks
 * are built from katalog_dokumentow, which must therefore be set before the call.
 */
#include "files/options/exit_state_reader.h"

#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/settings/format/settings_values.h"
#include "platform/ini_file.h"

#include <limits>

namespace {

int integer_or(const platform::IniDocument &file, const char *key, int fallback)
{
    const auto text = file.value(QStringLiteral("inne"), QString::fromLatin1(key));
    const auto value = text ? parse_settings_integer(*text) : std::nullopt;
    // The range is tested before the cast, so a text such as 3000000000 gives the fallback rather
    // than a wrapped number.
    return value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max()
               ? static_cast<int>(*value)
               : fallback;
}

void read_recent(const platform::IniDocument &file, const QString &section, Form1State::RecentMenu &menu)
{
    // Keys count from 1, so plik1 fills Hints[0]; a missing key empties its entry.
    for (std::size_t i = 0; i < menu.Hints.size(); ++i)
        menu.Hints[i] = file.value(section, QStringLiteral("plik%1").arg(i + 1), QString());
}

} // namespace

MainWindowBounds read_start_window_settings(QSize screen)
{
    const platform::IniFile file = platform::read_ini_file(default_settings_file());
    kodowanie_ustawien = file.exists ? file.encoding : platform::TextEncoding::Utf8;
    const platform::IniDocument &ini = file.document;
    read_recent(ini, QStringLiteral("pliki"), Form1.PM_rec);
    read_recent(ini, QStringLiteral("pliki_metryka"), Form1.pm_rec_metryka);
    read_recent(ini, QStringLiteral("pliki_skojarzone"), Form1.pm_rec_skojarzone);
    katalog_projektow = ini.value("inne", "usertrsdir", katalog_dokumentow + QStringLiteral("projects/"));
    katalog_kosztorysow = ini.value("inne", "usercalcdir", katalog_dokumentow + QStringLiteral("calculations/"));

    MainWindowBounds bounds;
    bounds.maximized = integer_or(ini, "window_state_max", 1) != 0;
    bounds.Left = integer_or(ini, "window_pos_x", 0);
    bounds.Top = integer_or(ini, "window_pos_y", 0);
    bounds.Width = integer_or(ini, "window_width", screen.width());
    bounds.Height = integer_or(ini, "window_height", screen.height());
    return bounds;
}
