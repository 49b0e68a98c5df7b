/*
 * Evaluates one user rule for one node. The condition text is split at its operator, the tags on
 * each side are expanded, both sides are computed as formulas and the two values compared. The
 * resulting RuleOutcome carries both values on to rule_message, which puts them into the rule's
 * text. An empty optional means the condition could not be evaluated, which is different from a
 * condition that does not hold.
 */
#include "files/rules/user_rules_condition.h"

#include "core/formula/calc_express.h"
#include "platform/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

std::optional<double> evaluate_rule_formula(const QString &formula)
{
    TCalcExpress expression;
    expression.set_Formula(formula);
    if (expression.Err())
        return std::nullopt;
    const CalcResult result = expression.calc();
    // Finiteness is tested after narrowing to double, so a result too large for a double is
    // rejected as well.
    if (!result.ok || !std::isfinite(static_cast<double>(result.value)))
        return std::nullopt;
    return static_cast<double>(result.value);
}

std::optional<RuleCondition> split_rule_condition(const QString &warunek)
{
    // The order of this list decides, not the position in the text: "a<b>=c" splits at ">=" with
    // "a<b" on the left. The two-character operators come first, or "a>=b" would split at ">" and
    // leave "=b" on the right.
    for (const char *op : {">=", "<=", ">", "<", "="}) {
        const QString mark = QString::fromLatin1(op);
        const qsizetype at = warunek.indexOf(mark);
        if (at >= 0)
            return RuleCondition{warunek.left(at).trimmed(), mark, warunek.mid(at + mark.size()).trimmed()};
    }
    return std::nullopt;
}

bool rule_comparison_holds(const QString &op, long double left, long double right)
{
    if (op == QLatin1String(">="))
        return left >= right;
    if (op == QLatin1String("<="))
        return left <= right;
    if (op == QLatin1String(">"))
        return left > right;
    if (op == QLatin1String("<"))
        return left < right;
    // Equality is exact, without a tolerance; an unknown operator gives false.
    return op == QLatin1String("=") && left == right;
}

std::optional<RuleOutcome> evaluate_rule_condition(const QString &warunek,
                                                   const std::function<QString(const QString &)> &expand_tags)
{
    // Splitting comes before the tags are expanded, so an operator sign inside a node's value
    // cannot move the split.
    const auto condition = split_rule_condition(warunek);
    if (!condition)
        return std::nullopt;
    // Without an expander the formulas are computed as written.
    const auto expand = [&expand_tags](const QString &formula) { return expand_tags ? expand_tags(formula) : formula; };
    const auto left = evaluate_rule_formula(expand(condition->left));
    const auto right = evaluate_rule_formula(expand(condition->right));
    if (!left || !right)
        return std::nullopt;
    return RuleOutcome{rule_comparison_holds(condition->op, *left, *right), *left, *right};
}

bool rule_applies_to_network(const QString &media, QChar letter)
{
    // The comma is part of the match: "x,y," takes y, but "x,y" does not.
    return media == QLatin1String("a") || media.contains(QString(letter) + QLatin1Char(','));
}

QString rule_message(const QString &komunikat, const QString &profile, const QString &node,
                     const RuleOutcome &outcome)
{
    // No placeholder is the beginning of another, so at most one matches at any position and their
    // order is free. With the values 5 and 3, "@vmin" gives 3 whichever side it came from.
    const std::array<std::pair<QString, QString>, 6> placeholders{{
        {QStringLiteral("@vmin"), platform::format_general(std::min(outcome.left, outcome.right))},
        {QStringLiteral("@vmax"), platform::format_general(std::max(outcome.left, outcome.right))},
        {QStringLiteral("@vl"), platform::format_general(outcome.left)},
        {QStringLiteral("@vr"), platform::format_general(outcome.right)},
        {QStringLiteral("@s"), profile},
        {QStringLiteral("@n"), node},
    }};
    QString out;
    for (qsizetype i = 0; i < komunikat.size();) {
        const auto found = std::find_if(placeholders.begin(), placeholders.end(), [&](const auto &p) {
            return QStringView(komunikat).mid(i).startsWith(p.first);
        });
        if (found == placeholders.end()) {
            out += komunikat[i++];
            continue;
        }
        out += found->second;
        // Advances by the placeholder's length in the message, not by that of the inserted text.
        i += found->first.size();
    }
    return out;
}
