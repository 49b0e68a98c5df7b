/*
 * Feeds random, mutated and oversized formulas to one TCalcExpress and checks how it answers,
 * since the right values are not known. The three generators share one random engine, and the
 * iteration number picks the generator, the decimal separator and the variable names. A formula
 * may be refused or evaluated, but a refusal must carry a message and a result must be finite.
 * Reusing one object also exercises whatever state a refused formula leaves behind.
 */
#include "core/formula/calc_express.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace {

// Fragments that the mutator builds formulas from: every token kind and some near misses.
const char *const fragments[] = {
    "(", ")", "+", "-", "*", "/", "^", " ", "1", "0", "2.5", "2,5", "7", "1e3", "e", "e-",
    ".", ",", "x", "x^2", "sin(", "cos(", "tg(", "ctg(", "abs(", "sgn(", "sign(", "sqrt(",
    "ln(", "exp(", "arcsin(", "arccos(", "arctg(", "arcctg(", "sh(", "ch(", "th(", "cth(",
    "h(", "heaviside(", "\t", "ż", "ś", "_", "9999999999", "1e4000", "-0", "((", "))",
};

const char *const seeds[] = {
    "2+3*4", "(2+3)*4", "-2^2", "2^(-1)", "sqrt(abs(-9))*2", "ln(exp(2))/(1-1)",
    "h(-0.1)+sgn(0)", "((1.5e2))^2", "arcsin(1)-arccos(0)", "-(2)^2*cth(1)",
};

QString random_formula(std::mt19937 &rng)
{
    // Both bounds are inclusive, hence the "- 1"; a count of 0 gives the empty formula.
    std::uniform_int_distribution<size_t> fragment(0, std::size(fragments) - 1);
    std::uniform_int_distribution<int> count(0, 40);
    QString text;
    for (int i = count(rng); i > 0; --i)
        text += QString::fromUtf8(fragments[fragment(rng)]);
    return text;
}

// Deletes, inserts, replaces or duplicates a part of a valid formula.
QString mutated_seed(std::mt19937 &rng)
{
    std::uniform_int_distribution<size_t> seed(0, std::size(seeds) - 1);
    QString text = QString::fromUtf8(seeds[seed(rng)]);
    std::uniform_int_distribution<int> steps(1, 4);
    for (int i = steps(rng); i > 0; --i) {
        // Built anew at each step because the length changes. The position may equal the length,
        // where an insertion appends and a removal does nothing.
        std::uniform_int_distribution<qsizetype> at(0, text.size());
        const qsizetype p = at(rng);
        switch (rng() % 4) {
        case 0: text.remove(p, 1 + rng() % 3); break;
        case 1: text.insert(p, QString::fromUtf8(fragments[rng() % std::size(fragments)])); break;
        case 2: text.replace(p, 1, QChar(static_cast<char16_t>(32 + rng() % 96))); break;
        // Repeats 1 to 8 characters in place: "2+3*4" at 1 with length 2 becomes "2+3+3*4".
        default: text.insert(p, text.mid(p, 1 + rng() % 8)); break;
        }
    }
    return text;
}

// Long or deep inputs: each must be refused or evaluated without exhausting the stack.
QString huge_formula(std::mt19937 &rng)
{
    // From 1000 to 50999, so the bracket case has at least 2001 characters.
    const int n = 1000 + static_cast<int>(rng() % 50000);
    switch (rng() % 3) {
    case 0: return QString(n, QChar('(')) + "1" + QString(n, QChar(')'));
    case 1: return "1" + QString("+1").repeated(n);
    default: return "2" + QString("^1").repeated(n);
    }
}

TEST(CalcExpressFuzz, SurvivesRandomAndMutatedFormulas)
{
    // A fixed seed repeats the same formulas on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(20240611);
    const std::array<long double, 101> args{};
    TCalcExpress ce;
    int evaluated = 0;
    for (int i = 0; i < 30000; ++i) {
        // Even iterations take the point, which the seeds are written with; the random fragments
        // get the comma.
        platform::set_decimal_separator(i % 2 ? QChar(',') : QChar('.'));
        const QString formula = i % 500 == 0 ? huge_formula(rng)
                                : i % 2      ? random_formula(rng)
                                             : mutated_seed(rng);
        ce.set_Variables(i % 3 ? QStringList() : QStringList({"x", "x^2"}));
        ce.set_Formula(formula);
        const CalcResult r = ce.calc(args);
        // This holds one way: "ln(exp(2))/(1-1)" parses without an error, yet calc() fails on the
        // division.
        if (ce.Err()) {
            ASSERT_FALSE(ce.error_text().isEmpty()) << formula.toStdString();
            ASSERT_FALSE(r.ok);
        }
        if (r.ok) {
            ASSERT_TRUE(std::isfinite(r.value)) << formula.toStdString();
            ++evaluated;
        }
        else
            ASSERT_FALSE(r.error.isEmpty()) << formula.toStdString();
    }
    platform::set_decimal_separator(QChar('.'));
    EXPECT_GT(evaluated, 1000); // the mutator must reach the evaluator, not only the lexer
}

} // namespace
