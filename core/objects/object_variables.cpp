/*
 * Reads a numbered variable of a node's object from the "|"-separated text of its level, or works
 * out a default from the kind and the pipe geometry when nothing is entered. wyciag_var returns
 * the text and object_variable_number turns it into a number, reporting what it cannot read. The
 * two call each other: the default of variable 1 of "nawiertka" needs the number of variable 3.
 * That recursion ends there, because the default of variable 3 is a plain "0".
 */
#include "core/objects/object_variables.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/records/stored_number.h"
#include "platform/locale.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {
// "0" followed by the system separator and the given digits ("0,5" or "0.5").
QString decimal_fraction(const QString &whole, const QString &digits)
{
    // The whole part comes from the caller, so "-1" and "5" give "-1,5" or "-1.5".
    return whole + platform::decimal_separator() + digits;
}

// Variable 1 of a pipe or tee: the invert before the node plus half the larger diameter of
// the segments at this node and the previous one, in metres; from the invert as the file
// gives it back, as it is rounded (core/records/stored_number.h).
double pipe_axis_ordinate(const std::vector<odcinek> &profiles, uint16_t odc, uint16_t wez, const wezel &node)
{
    // The cast to a signed type makes the index before node 0 equal to -1 instead of 65535.
    const double larger = std::max(fi(odc, wez, QStringLiteral("s1"), profiles),
                                   fi(odc, static_cast<int32_t>(wez) - 1, QStringLiteral("s1"), profiles));
    // Diameters are in millimetres: a stored invert of 100.00 and a larger diameter of 200 give
    // 100.00 + 0.1 = 100.10.
    return as_stored(node.dno.s1) + larger / 2.0 / 1000.0;
}

double smaller_diameter(const wezel &node) { return std::min(node.fi.s1, node.fi.s2); }

QString building_default(const QString &kind, int number, uint8_t level)
{
    // Variable 0 depends on the level for "rynna": "100" at level 2, but "0" from the switch at
    // any other.
    if (number == 0 && level == 2) {
        if (kind == u"rynna")
            return QStringLiteral("100");
        if (kind == u"zestaw wodomierzowy" || kind == u"wejscie do budynku")
            return QStringLiteral("0");
    }
    switch (number) {
    case 2: return decimal_fraction(QStringLiteral("-1"), QStringLiteral("5"));
    case 3: return decimal_fraction(QStringLiteral("0"), QStringLiteral("2"));
    case 4: return decimal_fraction(QStringLiteral("0"), QStringLiteral("1"));
    case 6: return QStringLiteral("45");
    case 8: return decimal_fraction(QStringLiteral("0"), QStringLiteral("5"));
    case 9: return decimal_fraction(QStringLiteral("0"), QStringLiteral("8"));
    case 10: return decimal_fraction(QStringLiteral("0"), QStringLiteral("4"));
    case 11: return QStringLiteral("90");
    default: return QStringLiteral("0");
    }
}

// Variable 0 of a ditch, its bottom: the lower invert less 0.5 m, to centimetres, from the
// invert as the file gives it back (core/records/stored_number.h).
QString ditch_default(const wezel &node, int number)
{
    // Inverts of 99.80 and 100.20 give 99.80 - 0.5, written with two decimals as 99.30.
    switch (number) {
    case 0: return platform::format_fixed(as_stored(std::min(node.dno.s1, node.dno.s2)) - 0.5, 2);
    case 1: return decimal_fraction(QStringLiteral("0"), QStringLiteral("50"));
    case 2: return decimal_fraction(QStringLiteral("0"), QStringLiteral("35"));
    case 4: return QStringLiteral("111");
    default: return QStringLiteral("0");
    }
}

QString stack_default(int number)
{
    switch (number) {
    case 0: return QStringLiteral("110");
    case 1: return QStringLiteral("2");
    case 2: return decimal_fraction(QStringLiteral("0"), QStringLiteral("50"));
    default: return QStringLiteral("0");
    }
}

QString fitting_default(const std::vector<odcinek> &profiles, const QString &kind, int number, uint16_t odc,
                        uint16_t wez, const wezel &node, uint8_t level)
{
    if (kind == u"rurociąg" || kind == u"trójnik") {
        if (number == 0)
            return platform::format_fixed(smaller_diameter(node), 4);
        if (number == 1)
            return platform::format_fixed(pipe_axis_ordinate(profiles, odc, wez, node), 4);
    } else if (kind == u"nawiertka") {
        if (number == 0)
            return platform::format_fixed(smaller_diameter(node), 4);
        // Variable 3 is added as an offset to the pipe axis: an axis at 100.10 and an entered 0.25
        // give 100.35. It is read at the same level, and when it is not entered it adds 0.
        if (number == 1)
            return platform::format_fixed(
                pipe_axis_ordinate(profiles, odc, wez, node) + object_variable_number(3, odc, wez, level, profiles),
                4);
    } else if (kind == u"hydrant nadz." || kind == u"hydrant podz.") {
        if (number == 0)
            return QStringLiteral("80");
    } else if (kind == u"grupa") {
        // The empty default is deliberate input for object_variable_number, which reads a blank
        // text as 0 without an error.
        if (number == 0)
            return QString();
    }
    return QStringLiteral("0");
}

QString kind_default(const std::vector<odcinek> &profiles, int number, uint16_t odc, uint16_t wez, const wezel &node,
                     uint8_t level)
{
    // Lower-cased once here, because the default functions below compare the kind exactly.
    const QString kind = node.obiekt.toLower();
    if (jest_obiekt2(kind, QStringLiteral("budynkopodobne")))
        return building_default(kind, number, level);
    if (kind == u"rów")
        return ditch_default(node, number);
    if (kind == u"pion")
        return stack_default(number);
    return fitting_default(profiles, kind, number, odc, wez, node, level);
}

// Points into the node, so the result lives only as long as the node does. A level other than 1 or
// 2 has no text and leads to the defaults.
const QString *variable_text(const wezel &node, uint8_t level)
{
    if (level == 1)
        return &node.var;
    if (level == 2)
        return &node.var2;
    return nullptr;
}

// An entered line with its separators made the system's, or as it stands when it is
// plainly no number.
QString entered_value(const QString &line)
{
    const QString fixed = popraw_separator(line);
    // Texts with ";" or "x", such as "100x50", hold more than one number and would fail the parse
    // below, so they are returned with corrected separators before it.
    if (line.contains(QChar(u';')) || line.contains(QChar(u'x'), Qt::CaseInsensitive))
        return fixed;
    double number = 0.0;
    return platform::parse_number(fixed, &number) ? fixed : line;
}
} // namespace

QString wyciag_var(int8_t idx_, uint16_t odc_, uint16_t wez_, bool surowa, uint8_t level,
                   const std::vector<odcinek> &profiles)
{
    // The profile index is tested first, so the node list of a missing profile is never touched.
    const wezel *at = odc_ < profiles.size() && wez_ < profiles[odc_].wezly.size() ? &profiles[odc_].wezly[wez_] : nullptr;
    if (!at)
        return surowa ? QString() : QStringLiteral("0");
    const wezel &node = *at;
    // A negative index asks for the default of the variable with that magnitude: -3 skips any
    // entered text and gives the default of variable 3. Variable 0 cannot be asked for this way.
    // Widening to int first keeps -128 in range.
    const int number = std::abs(static_cast<int>(idx_));
    const QString *text = variable_text(node, level);
    if (text && !text->isEmpty() && idx_ >= 0) {
        // Empty parts are kept, so positions hold: in "5||7" variable 0 is "5", variable 2 is "7",
        // and variable 1 falls back to its default.
        const QStringList lines = text->split(QChar(u'|'));
        if (number < lines.size() && !lines[number].isEmpty())
            return entered_value(lines[number]);
    }
    // With surowa set, an empty result shows that nothing was entered, which a default would hide.
    return surowa ? QString() : kind_default(profiles, number, odc_, wez_, node, level);
}

double object_variable_number(int8_t idx_, uint16_t odc_, uint16_t wez_, uint8_t level,
                              const std::vector<odcinek> &profiles)
{
    const QString text = wyciag_var(idx_, odc_, wez_, false, level, profiles);
    double value = 0.0;
    if (text.trimmed().isEmpty())
        return 0.0;
    // A number that parses but that beyond_measures rejects is reported like an unreadable one.
    if (parse_number_any_separator(text, &value) && !beyond_measures(value))
        return value;
    // The message goes to the user and the caller gets 0, which it cannot tell from an entered
    // zero.
    platform::ui().error(number_format_error_text(text));
    return 0.0;
}
