/*
 * Evaluates a formula tree bottom-up in long double and gives either a value or the message of the
 * step that failed. evaluate_tree starts the recursion in eval, which hands numbers and variables
 * to leaf and combines finished operands through function or binary. A failed step is passed up
 * unchanged, so the first failure met, left operand before right, becomes the result. Number texts
 * go through convert_formula_number, which follows the platform's decimal separator, while
 * variables are positions in the argument span. No exception or floating point flag is used: each
 * outcome travels in the returned Step.
 */
#include "core/formula/calc_evaluator.h"

#include "platform/locale.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

using Args = std::span<const long double>;

const QString division_by_zero = QStringLiteral("Division by zero.");

// One step of the evaluation: the value, or the reason it failed.
struct Step {
    long double value = 0;
    // Empty means success, so every failure needs a non-empty text; value is then 0 and carries no
    // meaning.
    QString error;
};

Step ok(long double v) { return {v, QString()}; }
Step failed(const QString &why) { return {0, why}; }

// Keeps the rule that a successful Step holds a finite number. Results that may overflow or turn
// into NaN pass through here, which lets later steps work on their operands without testing them
// again.
Step checked(long double v)
{
    if (std::isnan(v))
        return failed(QStringLiteral("Invalid floating point operation."));
    if (std::isinf(v))
        return failed(QStringLiteral("Floating point overflow."));
    return ok(v);
}

long double sign_of(long double x)
{
    if (x > 0)
        return 1;
    if (x == 0)
        return 0;
    return x < 0 ? -1 : 1; // NaN counts as positive
}

Step power(long double base, long double exponent)
{
    // Comes before the tests of the base, so 0 to the power 0 gives 1.
    if (exponent == 0)
        return ok(1);
    // Has to precede the refusal of negative bases: (-2)^3 gives -8 here, while (-8)^0.5 goes on
    // and fails.
    if (exponent == std::floor(exponent)) { // integral power, any base
        if (base == 0 && exponent < 0)
            return failed(division_by_zero);
        return checked(std::pow(base, exponent));
    }
    if (base < 0)
        return failed(QStringLiteral("Fractional power of a negative number."));
    if (base == 0) // 0 to a positive fraction is 0, not the logarithm of zero
        return exponent > 0 ? ok(0) : failed(division_by_zero);
    return checked(std::exp(exponent * std::log(base)));
}

Step function(int kind, long double x)
{
    using namespace calc_code;
    switch (kind) {
    case Cos: return checked(std::cos(x));
    case Sin: return checked(std::sin(x));
    case Tg: return checked(std::tan(x));
    case Ctg: {
        const long double t = std::tan(x);
        return t == 0 ? failed(division_by_zero) : checked(1 / t);
    }
    case Abs: return ok(std::fabs(x));
    case Sgn: return ok(sign_of(x));
    case Sqrt:
        return x < 0 ? failed(QStringLiteral("Square root of a negative number.")) : ok(std::sqrt(x));
    case Ln:
        return x <= 0 ? failed(QStringLiteral("Logarithm of zero or of a negative number."))
                      : checked(std::log(x));
    case Exp: return checked(std::exp(x));
    case Arcsin:
    case Arccos:
        if (x < -1 || x > 1)
            return failed(QStringLiteral("Argument of arc sine or arc cosine outside -1 to 1."));
        return ok(kind == Arcsin ? std::asin(x) : std::acos(x));
    case Arctg: return ok(std::atan(x));
    // Subtracting from half of pi keeps the result between 0 and pi without a jump at zero: for x
    // = -1 it is pi/2 + pi/4 = 3pi/4.
    case Arcctg: return ok(std::numbers::pi_v<long double> / 2 - std::atan(x));
    case Sh: return checked(std::sinh(x));
    case Ch: return checked(std::cosh(x));
    case Th: return ok(std::tanh(x));
    case Cth: return x == 0 ? failed(division_by_zero) : checked(1 / std::tanh(x));
    case Heaviside: return ok(x >= 0 || std::isnan(x) ? 1 : 0);
    default: return failed(QStringLiteral("Unknown function."));
    }
}

Step binary(int kind, long double l, long double r)
{
    using namespace calc_code;
    switch (kind) {
    case Plus: return checked(l + r);
    case Minus: return checked(l - r);
    case Times: return checked(l * r);
    case Divide: return r == 0 ? failed(division_by_zero) : checked(l / r);
    case Power: return power(l, r);
    default: return failed(QStringLiteral("Unknown operator."));
    }
}

// A variable's Text is its decimal index into args, so "2" needs at least three arguments.
// Arguments are checked like numbers, and an infinite or NaN one fails here.
Step leaf(const ExprNode &node, Args args)
{
    if (node.Kind == calc_code::Number) {
        long double v = 0;
        if (!convert_formula_number(node.Text, &v))
            return failed(QStringLiteral("Wrong number."));
        return checked(v);
    }
    bool index_ok = false;
    const int index = node.Text.toInt(&index_ok);
    if (!index_ok || index < 0 || static_cast<size_t>(index) >= args.size())
        return failed(QStringLiteral("A variable has no value."));
    return checked(args[static_cast<size_t>(index)]);
}

// The tree's depth is bounded by the parser's node limit.
Step eval(const ExprNode &node, Args args)
{
    if (node.Kind == calc_code::Number || node.Kind == calc_code::Variable)
        return leaf(node, args);
    if (!node.Left)
        return failed(QStringLiteral("Incomplete formula."));
    const Step left = eval(*node.Left, args);
    if (!left.error.isEmpty())
        return left;
    // Negation and functions use Left alone, so both are handled before a missing Right counts as
    // an incomplete formula. Negating a finite value cannot overflow, hence no check.
    if (node.Kind == calc_code::Negate)
        return ok(-left.value);
    if (calc_code::is_function(node.Kind))
        return function(node.Kind, left.value);
    if (!node.Right)
        return failed(QStringLiteral("Incomplete formula."));
    const Step right = eval(*node.Right, args);
    if (!right.error.isEmpty())
        return right;
    return binary(node.Kind, left.value, right.value);
}

} // namespace

// Returns false and leaves *out untouched when the text is not a number. With a comma as separator
// "1,5" is read as 1.5 and "1.5" is refused.
bool convert_formula_number(const QString &text, long double *out)
{
    const QChar separator = platform::decimal_separator();
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c == separator)
            ascii += '.';
        else if ((c >= QChar('0') && c <= QChar('9')) || c == QChar('e') || c == QChar('E')
                 || c == QChar('+') || c == QChar('-'))
            ascii += static_cast<char>(c.unicode());
        else
            return false;
    }
    long double value = 0;
    const char *end = ascii.data() + ascii.size();
    // from_chars ignores the locale and expects a point, which is why the separator was replaced
    // above. It takes no leading plus, so "+5" stops at the first character and is refused below.
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value, std::chars_format::general);
    // The whole text must be used up: "1e" is read as 1 with the "e" left over, and fails.
    if (ptr != end)
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the extended range: too small a magnitude is zero, too large an
        // infinity that the caller reports as overflow.
        const bool tiny = ascii.find("e-") != std::string::npos;
        const bool negative = ascii.front() == '-';
        value = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
        *out = negative ? -value : value;
        return true;
    }
    // Catches empty text, where ptr already equals end and the test above lets it pass.
    if (ec != std::errc())
        return false;
    *out = value;
    return true;
}

CalcResult evaluate_tree(const ExprNode &tree, std::span<const long double> args)
{
    const Step step = eval(tree, args);
    if (!step.error.isEmpty())
        return {false, 0, step.error};
    return {true, step.value, QString()};
}
