#pragma once
#include <QChar>
#include <QString>

#include <functional>
#include <optional>

// What the check action needs of a user rule: its condition split and evaluated for one
// node, its network filter and its message with the placeholders filled.

// A condition split at its operator: left formula, operator, right formula (both trimmed).
struct RuleCondition {
    QString left;
    QString op; // ">=", "<=", ">", "<" or "="
    QString right;
    bool operator==(const RuleCondition &) const = default;
};

// Splits at the first operator found, trying ">=", "<=", ">", "<" and "=" in that order (a
// condition holding ">=" splits there, never at ">" or "="). nullopt without an operator.
std::optional<RuleCondition> split_rule_condition(const QString &warunek);

// The value of a formula whose tags are filled; none when it is rejected or does not compute
// (a division by zero, a result that is no finite number).
std::optional<double> evaluate_rule_formula(const QString &formula);

// left <op> right.
bool rule_comparison_holds(const QString &op, long double left, long double right);

struct RuleOutcome {
    bool holds = false;
    double left = 0; // value of the left formula
    double right = 0;
};

// Evaluates the condition for one node: `expand_tags` turns each formula's "@_" tags into
// the node's values (the tag engine's substitution), then the formula evaluator computes
// both sides. nullopt when the condition has no operator or a side does not evaluate.
std::optional<RuleOutcome> evaluate_rule_condition(const QString &warunek,
                                                   const std::function<QString(const QString &)> &expand_tags);

// True when the rule's network filter takes a profile of the network type `letter`: the
// filter is "a", or holds the letter followed by ",".
bool rule_applies_to_network(const QString &media, QChar letter);

// The message with "@s" (profile name), "@n" (node name), "@vl", "@vr" (the two values),
// "@vmin" and "@vmax" (the smaller and the larger) filled in one pass, so a name holding
// a placeholder stays as it is. Values in general format with the system separator.
QString rule_message(const QString &komunikat, const QString &profile, const QString &node,
                     const RuleOutcome &outcome);
