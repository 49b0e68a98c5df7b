/*
 * Loads and saves the shared list reguly_uzytkownika as a section of numbered keys. The block at
 * the end registers the two functions with the stage, group and modes they belong to. Reading
 * rebuilds the list from the settings document or, when the section is absent there, from the
 * language file.
 */
#include "files/settings_rules.h"
#include "files/settings_rules_language.h"
#include "files/user_rules.h"

namespace {

using M = SettingsMode;

const QString section_name = QStringLiteral("Rules_<lang>");

// The rules of keys 1, 2, ... up to the first missing key; values that do not convert
// are named in the reading's warning (prefixed with `source_name` when they come from
// the language file).
void read_rules(const platform::IniDocument &source, const QString &section, SettingsReadContext &context,
                const QString &source_name)
{
    for (int i = 1;; ++i) {
        const auto value = source.value(section, QString::number(i));
        if (!value)
            break;
        // An empty value does not end the list: with keys 1, 2 (empty) and 4, key 2 is passed
        // over, the missing 3 stops the loop and 4 is not read.
        if (value->isEmpty())
            continue;
        bool colour_valid = true;
        const auto rule = parse_rule_value(*value, &colour_valid);
        if (rule)
            reguly_uzytkownika.push_back(*rule);
        // A rule with only its colour invalid is both kept and reported.
        if (!rule || !colour_valid)
            context.report_malformed(source_name + section, QString::number(i));
    }
}

void read_user_rules(SettingsReadContext &context)
{
    reguly_uzytkownika.clear();
    const QString section = context.expand(section_name);
    if (context.has_section(section)) {
        read_rules(context.document(), section, context, QString());
    } else {
        LazyLanguageFile language;
        read_rules(language.document(), section, context, language.name() + QLatin1String(": "));
    }
    RefreshSag_Rules();
}

void write_user_rules(SettingsWriteContext &context)
{
    context.begin_list_section(section_name);
    // Numbering afresh leaves no gap for read_rules to stop at: rules read from keys 1 and 3 are
    // written as 1 and 2.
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
