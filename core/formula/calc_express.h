#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

#include "core/formula/calc_evaluator.h"
#include "core/formula/calc_expr_node.h"

// The formula evaluator: turns a short arithmetic formula typed by the user into an
// expression tree and evaluates it in extended precision.
//
// Operators + - * / ^ and brackets; functions cos, sin, tg, ctg, abs, sgn (sign), sqrt,
// ln, exp, arcsin, arccos, arctg, arcctg, sh, ch, th, cth, heaviside (h), all of them
// with their argument in brackets. Angles are in radians. Numbers use the system decimal
// separator. The text is lower-cased before it is parsed.
//
// Nothing here throws: a rejected formula leaves no tree and says why in error_text();
// calc() returns its failure in the result.
class TCalcExpress {
public:
    // The formula is "0" and there are no variables.
    TCalcExpress();
    ~TCalcExpress();
    TCalcExpress(const TCalcExpress &) = delete;
    TCalcExpress &operator=(const TCalcExpress &) = delete;

    // The formula as last assigned, lower-cased.
    const QString &Formula() const { return FFormula; }
    // Parses the text. Never fails: afterwards either a tree is held, or Err() is set
    // and error_text() says why the formula was rejected.
    void set_Formula(const QString &text);

    const QStringList &Variables() const { return FVariables; }
    // Replaces the variable names and parses the current formula again. A name of the
    // formula that is no function must be one of these (letter case ignored); it then
    // reads the argument of calc() at the name's index.
    void set_Variables(const QStringList &names);

    // The last formula assigned was rejected (no tree).
    bool Err() const { return !Tree; }
    const QString &error_text() const { return message; }

    // Evaluates the formula last assigned. args[k] is the value of variable k. Fails
    // when the formula was rejected or on an arithmetic fault (division by zero, the
    // root or logarithm of a number outside its domain, overflow).
    CalcResult calc(std::span<const long double> args = {}) const;

private:
    QString FFormula;
    QStringList FVariables;
    std::unique_ptr<ExprNode> Tree;
    QString message;
};
