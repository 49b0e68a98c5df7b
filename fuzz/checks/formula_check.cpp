/*
 * Evaluates an accepted formula three times, twice in one evaluator and once in brackets in a
 * second, and compares the results. A refused formula ends the check without a violation, once its
 * stored text has been compared.
 */
#include "fuzz/checks/fuzz_checks.h"

#include "core/formula/calc_express.h"
#include "fuzz/checks/fuzz_check_support.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// The callers pass 101 values.
const std::vector<long double> arguments(101, 1.5L);

bool same_result(const CalcResult &a, const CalcResult &b)
{
    if (a.ok != b.ok)
        return false;
    // Two failures match whatever their error texts; two NaN values need their own test because
    // NaN never equals itself.
    return !a.ok || a.value == b.value || (std::isnan(a.value) && std::isnan(b.value));
}

QString result_text(const CalcResult &r)
{
    // The value is narrowed to double, so long double results that differ only beyond that print
    // alike.
    return r.ok ? QString::number(double(r.value), 'g', 17) : QStringLiteral("error ") + shown(r.error);
}
} // namespace

// The formula evaluator: a formula it accepts evaluates the same each time, and the same
// formula in brackets is accepted and gives the same value.
FuzzViolation check_formula(const QByteArray &input)
{
    FreshProgramState state;
    const QString text = QString::fromUtf8(input);
    TCalcExpress ce;
    ce.set_Formula(text);
    if (ce.Formula() != text.toLower())
        return QStringLiteral("the formula kept is not the text lower-cased");
    if (ce.Err())
        return std::nullopt;
    const CalcResult first = ce.calc(arguments);
    const CalcResult second = ce.calc(arguments);
    // Catches a calc whose result depends on what an earlier run left in the evaluator.
    if (!same_result(first, second))
        return QStringLiteral("evaluated twice: %1 against %2").arg(result_text(first), result_text(second));
    if (first.ok && !std::isfinite(first.value))
        return QStringLiteral("a value that is not finite counts as evaluated");

    TCalcExpress bracketed;
    bracketed.set_Formula(QLatin1Char('(') + text + QLatin1Char(')'));
    if (bracketed.Err())
        return QStringLiteral("accepted, but refused in brackets: ") + shown(bracketed.error_text());
    const CalcResult inner = bracketed.calc(arguments);
    // A formula that is accepted but fails in evaluation must fail in brackets too.
    if (!same_result(first, inner))
        return QStringLiteral("in brackets the value changes: %1 against %2").arg(result_text(first), result_text(inner));
    return std::nullopt;
}
