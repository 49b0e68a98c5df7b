#pragma once
#include "core/columns/column_model.h"
#include "files/settings/format/settings_block.h"

// The node table's column layout in the settings: the order (Dane, ind_<slot>), the
// widths (Dane_szer, width_<code>) and the decimals (Dane_prec, prec_<code>). The widths
// are written at exit only. The captions (Columns_<lang>) are a block of their own,
// read just before this one (files/rules/settings_rules_columns.h). Once the layout is read and
// the column maps rebuilt, the views are told (ProjectNotifier::column_layout_changed).

SettingsBlock column_layout_block(); // Dane, Dane_szer, Dane_prec
