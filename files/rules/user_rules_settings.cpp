/*
 * Connects the user rule list to the settings reader and writer as a custom block, one numbered
 * key per rule. Reading replaces the list and then refreshes the dialog's grid; writing stores the
 * rules in list order.
 */
#include "files/rules/user_rules_settings.h"

#include "files/language/settings_rules_language.h"
#include "files/rules/user_rules.h"

namespace {

using M = SettingsMode;

const QString rules_section = QStringLiteral("Rules_<lang>");

void read_user_rules(SettingsReadContext &context)
{
    // Cleared first, so a second read does not append the rules again.
    reguly_uzytkownika.clear();
    read_numbered_rows(context, rules_section, parse_rule_value,
                       [](const rule_def &rule) { reguly_uzytkownika.push_back(rule); });
    RefreshSag_Rules();
}

void write_user_rules(SettingsWriteContext &context)
{
    context.begin_list_section(rules_section);
    // Incremented before use, so the keys start at 1.
    int key = 0;
    for (const rule_def &rule : reguly_uzytkownika)
        context.entry(QString::number(++key), rule_value_text(rule));
}

} // namespace

SettingsBlock user_rules_block()
{
    return SettingsBlock::custom("user rules", read_user_rules, write_user_rules)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}
