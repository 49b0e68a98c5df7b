#pragma once
#include "core/column_model.h"
#include "files/settings_block.h"

#include <functional>

// The node table's column layout in the settings: the user's captions (section
// Columns_<lang>, under each column's language key), the order (Dane, ind_<slot>), the
// widths (Dane_szer, width_<code>) and the decimals (Dane_prec, prec_<code>).
// install_settings_blocks() registers both blocks; the widths are written at exit only.

SettingsBlock column_captions_block(); // Columns_<lang>
SettingsBlock column_layout_block();   // Dane, Dane_szer, Dane_prec

// The main window's layout of its grid and side panel (przypisz_kolumny), run after the
// layout was read and the column maps rebuilt; null: none (tests, no window).
void set_column_layout_listener(std::function<void()> listener);
