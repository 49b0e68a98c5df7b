/*
 * Builds the tree by recursive descent, looking at one token at a time. parse() checks the text's
 * size and starts expression(), which calls term(), factor() and operand(); operand() goes back to
 * expression() for brackets and function arguments. term() reads its own first token, and factor()
 * returns with the token after it already in lex.Curlex. A failure records its message and returns
 * null, which each caller passes up.
 */
#include "core/formula/calc_parser.h"

CalcParser::CalcParser(const QString &text, const QStringList &variables)
    : lex(text, variables), blank(text.trimmed().isEmpty()), length(text.size())
{
}

std::nullptr_t CalcParser::fail(const QString &why)
{
    // The first message is the most exact one, so later calls, such as the general "Syntax error."
    // in parse(), do not replace it.
    if (error.isEmpty())
        error = why;
    return nullptr;
}

std::nullptr_t CalcParser::unexpected()
{
    if (lex.Curlex == calc_code::End)
        return fail(QStringLiteral("Unexpected end of the formula."));
    return fail(QStringLiteral("Syntax error at position %1.").arg(lex.token_position()));
}

bool CalcParser::advance()
{
    if (lex.next())
        return true;
    fail(lex.message());
    return false;
}

CalcParser::Node CalcParser::make(int kind, QString text, Node left, Node right)
{
    // A chain such as "1+1+1" makes five nodes and grows one level deeper to the left with each
    // operator, without any bracket. The nesting limit does not see that depth; this count bounds
    // it, and with it the recursion that destroys the tree.
    if (++nodes > max_nodes)
        return fail(QStringLiteral("The formula is too long."));
    auto node = std::make_unique<ExprNode>();
    node->Kind = kind;
    node->Text = std::move(text);
    node->Left = std::move(left);
    node->Right = std::move(right);
    return node;
}

std::unique_ptr<ExprNode> CalcParser::parse()
{
    if (blank)
        return fail(QStringLiteral("The formula is empty."));
    if (length > max_length)
        return fail(QStringLiteral("The formula is too long."));
    Node tree = expression();
    if (!tree || !error.isEmpty())
        return fail(QStringLiteral("Syntax error."));
    // Reached with a complete tree: "(1" ends with Bc at 1, and "1)" stops at the bracket with Bc
    // at -1.
    if (Bc > 0)
        return fail(QStringLiteral("A bracket is not closed."));
    if (Bc < 0)
        return fail(QStringLiteral("A closing bracket has no opening one."));
    return tree;
}

CalcParser::Node CalcParser::expression()
{
    Node left = term();
    while (left && (lex.Curlex == calc_code::Plus || lex.Curlex == calc_code::Minus)) {
        const int op = lex.Curlex;
        // term() moves past the operator itself, so there is no advance() here. Folding into left
        // makes "7-2-1" mean (7-2)-1, which is 4.
        Node right = term();
        if (!right)
            return nullptr;
        left = make(op, QString(), std::move(left), std::move(right));
    }
    if (!left)
        return nullptr;
    // The bracket is counted but not consumed; the factor() that opened it moves past it.
    if (lex.Curlex == calc_code::Close)
        --Bc;
    else if (lex.Curlex != calc_code::End)
        return unexpected();
    return left;
}

CalcParser::Node CalcParser::term()
{
    if (!advance())
        return nullptr;
    bool negated = false;
    // PrevLex is the token before the one just read, so a sign is accepted only at the start or
    // after "(". In "3+-2" the minus reaches operand() and is rejected.
    const bool may_sign = lex.PrevLex == calc_code::End || lex.PrevLex == calc_code::Open;
    if (may_sign && (lex.Curlex == calc_code::Plus || lex.Curlex == calc_code::Minus)) {
        negated = lex.Curlex == calc_code::Minus;
        if (!advance())
            return nullptr;
    }
    Node left = factor();
    while (left && (lex.Curlex == calc_code::Times || lex.Curlex == calc_code::Divide)) {
        const int op = lex.Curlex;
        if (!advance())
            return nullptr;
        Node right = factor();
        if (!right)
            return nullptr;
        left = make(op, QString(), std::move(left), std::move(right));
    }
    if (left && negated)
        return make(calc_code::Negate, QString(), std::move(left));
    return left;
}

// The first part of a factor: a bracket, a number, a variable or a function call.
CalcParser::Node CalcParser::operand()
{
    const int kind = lex.Curlex;
    if (kind == calc_code::Number || kind == calc_code::Variable)
        return make(kind, lex.token_text);
    if (kind != calc_code::Open && !calc_code::is_function(kind))
        return unexpected();
    // Copied now because the next advance() clears token_text.
    const QString name = lex.token_text;
    if (kind != calc_code::Open) {
        if (!advance())
            return nullptr;
        if (lex.Curlex != calc_code::Open)
            return fail(QStringLiteral("A function needs its argument in brackets (position %1).")
                            .arg(lex.token_position()));
    }
    if (++nesting > max_nesting)
        return fail(QStringLiteral("The formula is nested too deeply."));
    ++Bc;
    Node inner = expression();
    // nesting drops whenever the inner expression returns, while Bc drops only if a ")" was met;
    // the difference lets parse() report an unclosed bracket.
    --nesting;
    // A plain bracket adds no node, since the shape of the tree already holds the grouping.
    if (!inner || kind == calc_code::Open)
        return inner;
    return make(kind, name, std::move(inner));
}

// operand() stops on its last token, so one advance() serves numbers, variables and brackets
// alike. At the end of the text the lexer gives End again, which lets "(1" get as far as the
// bracket check in parse().
CalcParser::Node CalcParser::factor()
{
    Node base = operand();
    if (!base || !advance())
        return nullptr;
    return powers(std::move(base));
}

// Any number of "^" exponent pairs; an exponent is one number or variable, bracketed or not.
CalcParser::Node CalcParser::powers(Node base)
{
    while (lex.Curlex == calc_code::Power) {
        if (!advance())
            return nullptr;
        // This bracket is matched right here and does not touch Bc. It is also what allows a
        // negative exponent: in "2^(-3)" the lexer reads -3 as one number, but in "2^-3" the minus
        // is a separate token and is rejected.
        const bool bracket = lex.Curlex == calc_code::Open;
        if (bracket && !advance())
            return nullptr;
        if (lex.Curlex != calc_code::Number && lex.Curlex != calc_code::Variable)
            return fail(QStringLiteral("An exponent must be a single number (position %1).")
                            .arg(lex.token_position()));
        Node exponent = make(lex.Curlex, lex.token_text);
        if (!exponent)
            return nullptr;
        base = make(calc_code::Power, QString(), std::move(base), std::move(exponent));
        if (!base || (bracket && !advance()))
            return nullptr;
        if (bracket && lex.Curlex != calc_code::Close)
            return unexpected();
        if (!advance())
            return nullptr;
    }
    return base;
}
