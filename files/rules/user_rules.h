#pragma once
#include "core/records/rule_def.h"

#include <QString>

#include <optional>
#include <vector>

// The user check rules, in list order: read from section Rules_<lang> of the settings file
// (the language file's section of that name when the settings file has none), edited in
// the options dialog, checked against every node by the main window's check action.
extern std::vector<rule_def> reguly_uzytkownika;
void reset_user_rules();

// One rule as its settings value: on ("1"/"0"), colour (a colour name or "$00BBGGRR"),
// message, condition and network filter, joined by "¤".
QString rule_value_text(const rule_def &rule);

// The colour a rule whose colour does not convert gets: clRed.
inline constexpr colour_value rule_fallback_colour = 0x000000FFu;

// The rule of a non-empty settings value; nullopt when the value has fewer than five
// fields. A colour that is neither a colour name nor a number gives the fallback colour
// and clears *colour_valid. A message holding "¤" is read whole: the fields after it are
// the last two.
std::optional<rule_def> parse_rule_value(const QString &value, bool *colour_valid = nullptr);

// Fills the options dialog's rule grid topcje.sag_Rules from reguly_uzytkownika: one row
// per rule from row 1 (at least one row), column 1 "ţ"/"¨", column 3 the message,
// column 4 the condition; an unused row 1 gets "¨" and empty columns 3 to 5.
void RefreshSag_Rules();
