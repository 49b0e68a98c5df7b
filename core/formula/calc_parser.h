#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "core/formula/calc_expr_node.h"
#include "core/formula/calc_lexer.h"

// Recursive-descent parser of one formula into an expression tree.
//   expression = term {("+" | "-") term}, ending at the end of the text or at ")"
//   term       = ["+" | "-" right after the start or "("] factor {("*" | "/") factor}
//   factor     = ("(" expression | number | variable | function "(" expression)
//                {"^" (number | variable | "(" (number | variable) ")")}
// All binary operators group from the left (2^3^2 is 64); a leading "-" of a term
// negates the whole term, while a "-" right before a digit at the start of the text or
// after "(" belongs to the number (-2^2 is 4).
class CalcParser {
public:
    // Limits that keep the parse and the evaluation within a small stack.
    static constexpr int max_length = 32768;
    static constexpr int max_nesting = 200;
    static constexpr int max_nodes = 5000;

    // text: the formula, lower-cased.
    CalcParser(const QString &text, const QStringList &variables);

    // The tree, or null when the formula is rejected; message() then says why.
    std::unique_ptr<ExprNode> parse();
    const QString &message() const { return error; }

private:
    using Node = std::unique_ptr<ExprNode>;

    Node expression();
    Node term();
    Node factor();
    Node operand();
    Node powers(Node base);
    Node make(int kind, QString text, Node left = nullptr, Node right = nullptr);
    bool advance();
    std::nullptr_t fail(const QString &why);
    std::nullptr_t unexpected();

    CalcLexer lex;
    bool blank;
    qsizetype length;
    int Bc = 0;      // bracket balance
    int nesting = 0; // open brackets and function arguments being parsed
    int nodes = 0;
    QString error;
};
