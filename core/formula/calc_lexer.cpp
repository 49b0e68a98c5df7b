/*
 * Cuts formula text into tokens on demand. next() skips spaces, chooses a reader by the first
 * character, and leaves the kind in Curlex, the text in token_text and pos just past the token.
 * Whether a minus belongs to a number depends on the token before it, so the result of a call
 * rests on the calls made earlier. After a failure Curlex still holds the previous kind, so the
 * caller must stop there.
 */
#include "core/formula/calc_lexer.h"

#include "platform/locale.h"

namespace {

struct FunctionName {
    const char *name;
    int code;
};

constexpr FunctionName function_names[] = {
    {"cos", calc_code::Cos},       {"sin", calc_code::Sin},       {"tg", calc_code::Tg},
    {"ctg", calc_code::Ctg},       {"abs", calc_code::Abs},       {"sgn", calc_code::Sgn},
    {"sign", calc_code::Sgn},      {"sqrt", calc_code::Sqrt},     {"ln", calc_code::Ln},
    {"exp", calc_code::Exp},       {"arcsin", calc_code::Arcsin}, {"arccos", calc_code::Arccos},
    {"arctg", calc_code::Arctg},   {"arcctg", calc_code::Arcctg}, {"sh", calc_code::Sh},
    {"ch", calc_code::Ch},         {"th", calc_code::Th},         {"cth", calc_code::Cth},
    {"heaviside", calc_code::Heaviside}, {"h", calc_code::Heaviside},
};

// Names were defined over the Windows-1250 code page: after the first letter they go
// on over the codes 65 to 159 and 191. These are the characters of 128 to 159 and of
// 191 ("ż") in that code page.
const QString extra_name_characters = QString::fromUtf8(
    "€‚„…†‡‰Š‹ŚŤŽŹ‘’“”•–—™š›śťžźż");

// Only the ASCII digits count; QChar::isDigit() would also accept the decimal digits of other
// scripts.
bool is_digit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

bool starts_name(QChar c)
{
    return (c >= QChar('a') && c <= QChar('z')) || (c >= QChar('A') && c <= QChar('Z'))
           || c == QChar('_') || c == QChar(0x017C);
}

bool continues_name(QChar c)
{
    return is_digit(c) || (c.unicode() >= 65 && c.unicode() <= 127)
           || extra_name_characters.contains(c);
}

// Returns -1 for anything else, which cannot clash with a token code. The minus is left out
// because next() must first decide whether it starts a number.
int single_character_token(QChar c)
{
    switch (c.unicode()) {
    case '(': return calc_code::Open;
    case ')': return calc_code::Close;
    case '+': return calc_code::Plus;
    case '*': return calc_code::Times;
    case '/': return calc_code::Divide;
    case '^': return calc_code::Power;
    default: return -1;
    }
}

} // namespace

CalcLexer::CalcLexer(const QString &text, const QStringList &variables)
    : text(text), variables(variables)
{
}

bool CalcLexer::fail(const QString &why)
{
    error = why;
    return false;
}

bool CalcLexer::next()
{
    PrevLex = Curlex;
    token_text.clear();
    while (pos < text.size() && text[pos] == QChar(' '))
        ++pos;
    // Set after the spaces are skipped and before any reading, so error positions point at the
    // token itself, including the sign of a negative number.
    start = pos;
    if (pos >= text.size()) {
        Curlex = calc_code::End;
        return true;
    }
    const QChar c = text[pos];
    if (const int code = single_character_token(c); code >= 0) {
        ++pos;
        Curlex = code;
        return true;
    }
    if (c == QChar('-')) {
        // Curlex still holds the previous token here, and its initial 0 equals End. So the minus
        // of "-2" at the start or after "(" joins the number, while in "3-2" it is an operator.
        // With a space, as in "- 2", it is a separate token too.
        const bool literal = pos + 1 < text.size() && is_digit(text[pos + 1])
                             && (Curlex == calc_code::End || Curlex == calc_code::Open);
        if (literal)
            return read_number(pos + 1, true);
        ++pos;
        Curlex = calc_code::Minus;
        return true;
    }
    if (is_digit(c))
        return read_number(pos, false);
    if (starts_name(c))
        return read_name();
    return fail(QStringLiteral("Unexpected character \"%1\" at position %2.").arg(c).arg(pos + 1));
}

// digits [separator digits] [e [sign] digits]; the text stays as written.
bool CalcLexer::read_number(int digits_from, bool negative)
{
    const QChar separator = platform::decimal_separator();
    int p = digits_from;
    auto skip_digits = [&] {
        const int from = p;
        while (p < text.size() && is_digit(text[p]))
            ++p;
        return p > from;
    };
    // Both calls in next() have already seen a digit at digits_from, so the result needs no check
    // here.
    skip_digits();
    if (p < text.size() && text[p] == separator) {
        ++p;
        if (!skip_digits())
            return fail(QStringLiteral("Wrong number."));
    }
    // An "e" straight after the digits always means an exponent: "2e-3" is one number, and "2exp"
    // fails as a wrong number.
    if (p < text.size() && (text[p] == QChar('e') || text[p] == QChar('E'))) {
        ++p;
        if (p < text.size() && (text[p] == QChar('+') || text[p] == QChar('-')))
            ++p;
        if (!skip_digits())
            return fail(QStringLiteral("Wrong number."));
    }
    // For "-25" at the start, digits_from is 1 and p is 3, so mid() takes the two digits and the
    // sign is put back in front.
    token_text = (negative ? QStringLiteral("-") : QString()) + text.mid(digits_from, p - digits_from);
    pos = p;
    Curlex = calc_code::Number;
    return true;
}

bool CalcLexer::read_name()
{
    int p = pos + 1;
    while (p < text.size() && continues_name(text[p]))
        ++p;
    const QString name = text.mid(pos, p - pos);
    pos = p;
    // The longest run of name characters is compared whole, so "sinx" is not sin followed by x.
    // Functions come before variables: a variable called "h" is never reached.
    for (const FunctionName &f : function_names) {
        if (name == QLatin1String(f.name)) {
            Curlex = f.code;
            token_text = name;
            return true;
        }
    }
    for (int i = 0; i < variables.size(); ++i) {
        // The formula is lower-cased but the names are kept as given, hence the comparison without
        // case. Of names that differ only in case, the first index wins.
        if (variables[i].compare(name, Qt::CaseInsensitive) == 0) {
            Curlex = calc_code::Variable;
            token_text = QString::number(i);
            return true;
        }
    }
    return fail(QStringLiteral("Unknown name \"%1\" at position %2.").arg(name).arg(start + 1));
}
