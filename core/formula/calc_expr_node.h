#pragma once
#include <QString>
#include <memory>

// Token codes of the formula lexer; the same codes name the nodes of the parsed tree.
namespace calc_code {
enum : int {
    End = 0,
    Open = 1,
    Close = 2,
    Plus = 3,
    Minus = 4,
    Times = 5,
    Divide = 6,
    Number = 7,
    Variable = 8,
    Negate = 9, // node only: unary minus of Left
    Cos = 10,
    Sin = 11,
    Tg = 12,
    Ctg = 13,
    Abs = 14,
    Sgn = 15,
    Sqrt = 16,
    Ln = 17,
    Exp = 18,
    Arcsin = 19,
    Arccos = 20,
    Arctg = 21,
    Arcctg = 22,
    Sh = 23,
    Ch = 24,
    Th = 25,
    Cth = 26,
    Heaviside = 27,
    Power = 31,
};

inline bool is_function(int code) { return code >= Cos && code <= Heaviside; }
} // namespace calc_code

// One node of a parsed formula. Each node owns its children.
struct ExprNode {
    int Kind = calc_code::End;
    // A number's text as written (with its sign), a variable's index in decimal, or a
    // function's name.
    QString Text;
    // Left operand, the argument of a function or unary minus, the base of a power.
    std::unique_ptr<ExprNode> Left;
    // Right operand, the exponent of a power.
    std::unique_ptr<ExprNode> Right;
};
