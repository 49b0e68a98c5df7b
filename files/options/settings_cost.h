#pragma once
#include "files/settings/format/settings_block.h"

// The cost keys of section calc and the summary sections calc_r, calc_m and calc_s, kept
// in `kosztorysy_projektu`. install_settings_blocks() registers them.

SettingsBlock calc_flag_block();         // calc: SaveCalcParamsInTRS, latched on before every block
SettingsBlock calc_files_block();        // calc: cost files and printing
SettingsBlock calc_parameters_block();   // calc: rates, factors, calculation mode, VAT
SettingsBlock calc_summaries_block();    // calc_r, calc_m, calc_s (written only)
SettingsBlock calc_project_flag_block(); // calc: SaveCalcParamsInTRS, written with the project

// Whether the cost parameters are read and written in `mode`: always with the settings
// file ("opcje"); with the project file ("plik") while parametry_w_projekcie is on, with
// each estimate file ("koszt") while it is off; never in the other modes.
bool cost_parameters_in(SettingsMode mode);

// The JobRate text as a rate in hundredths: the number × 100, rounded in the rounding
// mode in force; nullopt for a text that is no number or a rate beyond 32 bits.
std::optional<int32_t> job_rate_from_text(const QString &text);
// The rate in hundredths as JobRate is written ("%.2f" of the rate / 100).
QString job_rate_text(int32_t stawka_rg);
