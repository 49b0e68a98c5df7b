#pragma once
#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// Colours as the settings files store them: a colour code is 0x00BBGGRR (blue in the high
// byte); the standard colours have names ("clWhite", "clBlack", "clRed", ...); system
// colours are 0xFF000000 plus the system colour number ("clBtnFace" = 0xFF00000F);
// "clNone" = 0x1FFFFFFF, "clDefault" = 0x20000000. Other codes are written "$00BBGGRR".
namespace platform {

using ColourCode = std::uint32_t;

constexpr ColourCode colour_none = 0x1FFFFFFF;
constexpr ColourCode colour_default = 0x20000000;

// The name of a named colour, else "$" and eight upper-case hex digits.
QString colour_to_text(ColourCode code);
// A colour name (any letter case), "$hex", "0xhex" or a decimal number (a leading "-"
// allowed, as the codes of system colours read as negative numbers); blanks around are
// ignored. nullopt for anything else or a number outside 32 bits.
std::optional<ColourCode> colour_from_text(const QString &text);

// The screen colour of a code: a system colour takes the usual desktop value, "clNone"
// is transparent, "clDefault" an invalid QColor.
QColor colour_to_qcolor(ColourCode code);
// The code of an opaque colour (alpha ignored).
ColourCode qcolor_to_colour(const QColor &colour);

} // namespace platform
