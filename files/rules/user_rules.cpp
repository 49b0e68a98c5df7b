/*
 * Holds the global list of user rules, converts a rule to and from its settings text, and mirrors
 * the list into the options dialog's grid. The grid is a copy: code that changes the list has to
 * call RefreshSag_Rules() afterwards, as the reset does.
 */
#include "files/rules/user_rules.h"

#include "core/state/topcje_state.h"
#include "files/language/settings_rules_language.h"
#include "platform/colour_text.h"

#include <algorithm>

std::vector<rule_def> reguly_uzytkownika;

void reset_user_rules()
{
    reguly_uzytkownika.clear();
    RefreshSag_Rules();
}

QString rule_value_text(const rule_def &rule)
{
    const QStringList fields{rule.aktywna ? QStringLiteral("1") : QStringLiteral("0"),
                             platform::colour_to_text(rule.kolor), rule.komunikat, rule.warunek, rule.media};
    return fields.join(settings_list_separator());
}

std::optional<rule_def> parse_rule_value(const QString &value, bool *colour_valid)
{
    // Two fields are taken from the front and two from the back, and the rest is the message:
    // "1¤clRed¤a¤b¤c¤d" gives message "a¤b", condition "c" and filter "d".
    const auto fields = split_fields(value, 2, 2);
    if (!fields)
        return std::nullopt;
    const auto colour = platform::colour_from_text((*fields)[1]);
    // Left untouched when the split has failed, so read it only after a rule was returned.
    if (colour_valid)
        *colour_valid = colour.has_value();
    rule_def rule;
    // Any text other than "1" switches the rule off.
    rule.aktywna = (*fields)[0] == QLatin1String("1") ? 1 : 0;
    rule.kolor = colour.value_or(rule_fallback_colour);
    rule.komunikat = (*fields)[2];
    rule.warunek = (*fields)[3];
    rule.media = (*fields)[4];
    return rule;
}

void RefreshSag_Rules()
{
    StringGridState &grid = topcje.sag_Rules;
    const int rules = static_cast<int>(reguly_uzytkownika.size());
    // Rule i sits in row i + 1: two rules need 3 rows, and an empty list still gets 2.
    grid.set_row_count(std::max(rules + 1, 2));
    for (int i = 0; i < rules; ++i) {
        const rule_def &rule = reguly_uzytkownika[size_t(i)];
        grid.set_cell(1, i + 1, QString(rule.aktywna ? TopcjeState::check_on : TopcjeState::check_off));
        grid.set_cell(3, i + 1, rule.komunikat);
        grid.set_cell(4, i + 1, rule.warunek);
    }
    // Row 1 remains without rules, so its old contents have to be blanked.
    if (rules == 0) {
        grid.set_cell(1, 1, QString(TopcjeState::check_off));
        for (int col = 3; col <= 5; ++col)
            grid.set_cell(col, 1, QString());
    }
}
