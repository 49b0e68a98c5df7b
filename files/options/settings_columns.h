#pragma once
#include "core/columns/column_model.h"
#include "files/settings/format/settings_block.h"

#include <functional>

// The node table's column layout in the settings: the order (Dane, ind_<slot>), the
// widths (Dane_szer, width_<code>) and the decimals (Dane_prec, prec_<code>). The widths
// are written at exit only. The captions (Columns_<lang>) are a block of their own,
// read just before this one (files/rules/settings_rules_columns.h).

SettingsBlock column_layout_block(); // Dane, Dane_szer, Dane_prec

// The main window's layout of its grid and side panel (przypisz_kolumny), run after the
// layout was read and the column maps rebuilt; null: none (tests, no window).
void set_column_layout_listener(std::function<void()> listener);
