/*
 * Converts colour codes to and from text and QColor. The name table serves both text directions,
 * and numbers are the fallback when no name fits. Codes keep blue in the high byte while
 * system_rgb and QRgb keep red there, so the two layouts must not be mixed.
 */
#include "platform/colour_text.h"

#include <array>

namespace platform {

namespace {
struct NamedColour {
    const char *name;
    ColourCode code;
};

// Sets the top byte to 0xFF, the mark that colour_to_qcolor tests for: 15 becomes 0xFF00000F.
constexpr ColourCode system_colour(ColourCode number) { return 0xFF000000u | number; }

// Names in the order the reverse lookup takes them; the first of equal codes wins.
constexpr std::array<NamedColour, 52> named_colours = {{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080}, {"clNavy", 0x800000}, {"clPurple", 0x800080},
    {"clTeal", 0x808000}, {"clGray", 0x808080}, {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF}, {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", system_colour(10)}, {"clActiveCaption", system_colour(2)},
    {"clAppWorkSpace", system_colour(12)}, {"clBackground", system_colour(1)},
    {"clBtnFace", system_colour(15)}, {"clBtnHighlight", system_colour(20)},
    {"clBtnShadow", system_colour(16)}, {"clBtnText", system_colour(18)},
    {"clCaptionText", system_colour(9)}, {"clDefault", colour_default},
    {"clGradientActiveCaption", system_colour(27)}, {"clGradientInactiveCaption", system_colour(28)},
    {"clGrayText", system_colour(17)}, {"clHighlight", system_colour(13)},
    {"clHighlightText", system_colour(14)}, {"clHotLight", system_colour(26)},
    {"clInactiveBorder", system_colour(11)}, {"clInactiveCaption", system_colour(3)},
    {"clInactiveCaptionText", system_colour(19)}, {"clInfoBk", system_colour(24)},
    {"clInfoText", system_colour(23)}, {"clMenu", system_colour(4)},
    {"clMenuBar", system_colour(30)}, {"clMenuHighlight", system_colour(29)},
    {"clMenuText", system_colour(7)}, {"clNone", colour_none},
    {"clScrollBar", system_colour(0)}, {"cl3DDkShadow", system_colour(21)},
    {"cl3DLight", system_colour(22)}, {"clWindow", system_colour(5)},
    {"clWindowFrame", system_colour(6)}, {"clWindowText", system_colour(8)},
}};

// Usual desktop values (0xRRGGBB) of the system colours 0 to 30.
constexpr std::array<std::uint32_t, 31> system_rgb = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

// Reads an optional sign, then an optional "$" or "0x" prefix, then the digits. The range is left
// to the caller.
std::optional<qint64> parse_code_number(QStringView t)
{
    bool negative = false;
    if (t.startsWith(QChar('-')) || t.startsWith(QChar('+'))) {
        negative = t.startsWith(QChar('-'));
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QChar('$'))) {
        t = t.mid(1);
        base = 16;
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t = t.mid(2);
        base = 16;
    }
    // Ten characters are enough for 4294967295 and cannot overflow 64 bits even in hex. The
    // first-character test turns away a second sign or a blank, which toLongLong would accept, as
    // in "--5".
    if (t.isEmpty() || t.size() > 10 || !t.at(0).isLetterOrNumber())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}
} // namespace

QString colour_to_text(ColourCode code)
{
    for (const auto &named : named_colours)
        if (named.code == code)
            return QString::fromLatin1(named.name);
    return QStringLiteral("$%1").arg(code, 8, 16, QChar('0')).toUpper();
}

std::optional<ColourCode> colour_from_text(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    for (const auto &named : named_colours) {
        const QLatin1String name(named.name);
        // The sizes are compared first, which saves the slower case-insensitive comparison for
        // most names.
        if (t.size() == name.size() && t.compare(name, Qt::CaseInsensitive) == 0)
            return named.code;
    }
    const auto number = parse_code_number(t);
    // Accepts the signed and the unsigned 32-bit range together, so -16777201 and 4278190095 both
    // give 0xFF00000F, "clBtnFace".
    if (!number || *number < -2147483648LL || *number > 0xFFFFFFFFLL)
        return std::nullopt;
    return static_cast<ColourCode>(*number);
}

QColor colour_to_qcolor(ColourCode code)
{
    // The two special codes go first. Their top bytes are not 0xFF, so they would otherwise be
    // read as plain colours, "clNone" as white and "clDefault" as black.
    if (code == colour_none)
        return QColor(Qt::transparent);
    if (code == colour_default)
        return QColor();
    if ((code & 0xFF000000u) == 0xFF000000u) {
        const ColourCode number = code & 0x00FFFFFFu;
        // A system number above 30 has no entry and gives black. fromRgb ignores the alpha byte,
        // so the table values come out opaque.
        return QColor::fromRgb(number < system_rgb.size() ? system_rgb[number] : 0u);
    }
    // Red is the lowest byte: 0xF0CAA6 gives red 166, green 202 and blue 240.
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

// The result has a zero top byte, so system colours return as plain codes, and both "clNone" and
// "clDefault" come back from their QColor as 0, "clBlack".
ColourCode qcolor_to_colour(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return ColourCode(rgb.red()) | (ColourCode(rgb.green()) << 8) | (ColourCode(rgb.blue()) << 16);
}

} // namespace platform
