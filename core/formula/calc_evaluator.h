#pragma once
#include <QString>
#include <span>

#include "core/formula/calc_expr_node.h"

// The outcome of evaluating a formula: a finite value, or the reason it has none.
struct CalcResult {
    bool ok = false;
    long double value = 0;
    QString error; // empty when ok
};

// Evaluates a parsed tree in extended precision, left operand first. A variable node
// with index k reads args[k]. Arithmetic faults (division by zero, root or logarithm
// out of domain, overflow) give a result with ok false; nothing is thrown.
CalcResult evaluate_tree(const ExprNode &tree, std::span<const long double> args);

// Converts a number text of the formula written with the system decimal separator.
bool convert_formula_number(const QString &text, long double *out);
