/*
 * Compares the two sides of active user rules at the nodes of the profiles they apply to, and
 * records a match as an entry in the shared error list. a_UserWarningsExecute() first clears its
 * own kind of entry, so a repeated run does not pile up duplicates, then splits a rule's condition
 * once and computes its sides node by node through rule_side_value().
 */
#include "mainwindow/editing/user_rules_check.h"

#include "core/helpers/number_helpers.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/queries/node_naming.h"
#include "files/cells/cell_text.h"
#include "files/rules/user_rules.h"
#include "files/rules/user_rules_condition.h"
#include "templates/open_project/open_project_tags.h"


namespace {

constexpr char16_t user_rule_kind = u'u';

// The operator of a condition that splits into exactly two sides.
std::optional<RuleCondition> two_sides(const QString &warunek)
{
    const std::optional<RuleCondition> split = split_rule_condition(warunek);
    // An operator found twice leaves the sides ambiguous, so a condition split at "<" in "a<b<c"
    // is refused and its rule is skipped.
    if (!split || warunek.count(split->op) != 1)
        return std::nullopt;
    return split;
}

} // namespace

std::optional<double> rule_side_value(const QString &side, uint16_t tab, uint16_t n)
{
    // The text test has to follow the filling, because tags give way to the node's own values,
    // which may be text at one node and a number at the next.
    const QString filled = wypelnij_linie(popraw_separator(side), QStringLiteral("txt"), tab, n, 0, 1).trimmed();
    if (shown_as_text(filled))
        return std::nullopt;
    return evaluate_rule_formula(filled);
}

int a_UserWarningsExecute()
{
    error_del(QChar(user_rule_kind));
    int added = 0;
    for (const rule_def &rule : reguly_uzytkownika) {
        if (rule.aktywna != 1)
            continue;
        const std::optional<RuleCondition> condition = two_sides(rule.warunek);
        if (!condition)
            continue;
        for (std::size_t p = 0; p < odcinki.size(); ++p) {
            const odcinek &profile = odcinki[p];
            if (profile.wezly.empty() || !rule_applies_to_network(rule.media, profile.networktype))
                continue;
            for (std::size_t i = 0; i < profile.wezly.size(); ++i) {
                // A side that is text here, or whose formula fails here, makes no
                // comparison at this node.
                const auto left = rule_side_value(condition->left, uint16_t(p), uint16_t(i));
                const auto right = left ? rule_side_value(condition->right, uint16_t(p), uint16_t(i)) : std::nullopt;
                if (!left || !right || !rule_comparison_holds(condition->op, *left, *right))
                    continue;
                const RuleOutcome outcome{true, *left, *right};
                error_spec entry;
                entry.kod = QChar(user_rule_kind);
                entry.klucz = QStringLiteral("u");
                entry.tekst = rule_message(rule.komunikat, profile.nazwa,
                                           tworz_nazwe_wezla_short_new(uint16_t(p), uint16_t(i)), outcome);
                entry.odcinek_idx = int16_t(p);
                entry.wezel_idx = int16_t(i);
                // With this place the warnings window can find the node again after indices have
                // shifted, which the two indices alone would not allow.
                entry.miejsce = error_place_of(p, i, odcinki);
                entry.kolor = rule.kolor;
                error_add(entry);
                ++added;
            }
        }
    }
    return added;
}
