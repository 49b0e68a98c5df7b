/*
 * Turns cell texts of the form "left/right" into pairs of doubles and back. Parsing goes through
 * split_cell alone: wyciag and parse_pair reach it by way of read_cell, which adds the error
 * message, while pair_if_numbers and zaokr call it directly and stay silent. Writing goes through
 * tekst_liczby, in zlacz from two numbers and in zaokr from a text parsed first. The functions
 * keep no state between calls.
 */
#include "core/model/value_pair_codec.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "platform/locale.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <cmath>

namespace {
// A cell text split at its first "/".
struct CellHalves {
    bool is_pair = false; // the text holds a "/"
    bool ok = false;      // every part read as a number (an empty half of a pair reads 0)
    double left = 0.0;
    double right = 0.0;
};

bool read_half(const QString &half, double *out)
{
    if (half.isEmpty()) {
        *out = 0.0;
        return true;
    }
    return parse_number_any_separator(half, out);
}

CellHalves split_cell(const QString &text)
{
    CellHalves h;
    const qsizetype slash = text.indexOf(QChar(u'/'));
    h.is_pair = slash >= 0;
    if (!h.is_pair) {
        h.ok = parse_number_any_separator(text, &h.left);
        h.right = h.left;
    } else {
        // The right half is parsed only when the left one reads as a number, and one bad half
        // spoils the whole: "3/x" ends as 0 and 0, not 3 and 0, because the reset below clears
        // both sides.
        h.ok = read_half(text.left(slash), &h.left) && read_half(text.mid(slash + 1), &h.right);
    }
    if (!h.ok)
        h.left = h.right = 0.0;
    return h;
}

// Reads a cell; a single value that is not a number is reported.
CellHalves read_cell(const QString &oryg)
{
    const CellHalves h = split_cell(oryg);
    if (!h.ok && !h.is_pair)
        platform::ui().error(number_format_error_text(oryg));
    return h;
}

double pick(double l, double p, PairSide co)
{
    switch (co) {
    case PairSide::s1: return l;
    case PairSide::s2: return p;
    case PairSide::min: return p < l ? p : l;
    case PairSide::max: return l > p ? l : p;
    }
    return l;
}

// Keeps binary residue from making two sides count as different: 0.1 + 0.2 and 0.3 are unequal
// doubles, but both round to 0.3 here.
double round9(double x) { return std::round(x * 1e9) / 1e9; }
} // namespace

std::optional<PairSide> pair_side_from_text(const QString &co)
{
    if (co == u"s1")
        return PairSide::s1;
    if (co == u"s2")
        return PairSide::s2;
    if (co == u"min")
        return PairSide::min;
    if (co == u"max")
        return PairSide::max;
    return std::nullopt;
}

QString number_format_error_text(const QString &text)
{
    return read_lang_msg(QStringLiteral("msg_WrongDataFormat"), QStringLiteral("Niepoprawny format danych:")) +
           QStringLiteral(" \r\" ") + text + QStringLiteral(" \"");
}

QString zlacz(double l, double p, uint8_t zao)
{
    const QString left = tekst_liczby(l, zao);
    const QString right = tekst_liczby(p, zao);
    // Sides that differ show both, also where they print alike at these decimals: one
    // number would hide that they differ.
    if (round9(l) == round9(p))
        return left;
    return left + QChar(u'/') + right;
}

double wyciag(const QString &oryg, PairSide co)
{
    const CellHalves h = read_cell(oryg);
    return pick(h.left, h.right, co);
}

double wyciag(const QString &oryg, const QString &co)
{
    // An unknown selector returns before the text is read, so a bad number then shows no message.
    const auto side = pair_side_from_text(co);
    return side ? wyciag(oryg, *side) : 0.0;
}

dwie_wart parse_pair(const QString &oryg)
{
    const CellHalves h = read_cell(oryg);
    return {h.left, h.right};
}

std::optional<dwie_wart> pair_if_numbers(const QString &oryg)
{
    const CellHalves h = split_cell(oryg);
    if (!h.ok)
        return std::nullopt;
    return dwie_wart{h.left, h.right};
}

double wyciag2(const dwie_wart &oryg, PairSide co)
{
    if (oryg.s1 == oryg.s2)
        return oryg.s1;
    return pick(oryg.s1, oryg.s2, co);
}

dwie_wart nwsta(double nowa_lewa, const dwie_wart &stare_2_wart)
{
    // Compared exactly, not at the nine decimals of zlacz: 5/5 with a new left side 7 becomes 7/7,
    // while 5/6 becomes 7/6.
    const bool equal = stare_2_wart.s1 == stare_2_wart.s2;
    return {nowa_lewa, equal ? nowa_lewa : stare_2_wart.s2};
}

QString zaokr(const QString &oryg, uint8_t miejsca)
{
    const CellHalves h = split_cell(oryg);
    if (!h.ok)
        return {};
    // Looked up again because split_cell reads "5/" as 5 and 0, and the result would then show a
    // zero nobody entered.
    const qsizetype slash = oryg.indexOf(QChar(u'/'));
    // An empty half is not a number here.
    if (h.is_pair && (slash == 0 || slash == oryg.size() - 1))
        return {};
    const QString left = tekst_liczby(h.left, miejsca);
    if (!h.is_pair)
        return left;
    return left + QChar(u'/') + tekst_liczby(h.right, miejsca);
}
