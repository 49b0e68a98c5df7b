#pragma once
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// The seven network types, in list order. A profile carries one letter of `litery_sieci`;
// the DXF crossing import uses "x" for its temporary profiles.
inline constexpr std::u16string_view litery_sieci = u"wkdgcmi";
inline constexpr int network_type_count = 7;
// Index of a letter that is none of the seven.
inline constexpr int unknown_network = 7;

// CAD colour index of the pipes, by network index.
inline constexpr std::array<uint8_t, network_type_count> kolory_sieci = {5, 34, 84, 2, 200, 112, 9};
// Summation flag by network index; a profile sums along not (`pl2r_wart` xor the flag).
inline constexpr std::array<uint8_t, network_type_count> kierunek_sumowania_sieci = {0, 1, 1, 0, 0, 1, 0};

// Built-in captions of the network-type list (the translation may replace them).
inline const std::array<QString, network_type_count> network_default_captions = {
    QStringLiteral("wodociąg"),    QStringLiteral("deszcz"),    QStringLiteral("kanalizacja"),
    QStringLiteral("gazociąg"),    QStringLiteral("ciepłociąg"), QStringLiteral("melioracja"),
    QStringLiteral("inny")};

// Letter of a new profile ("inny").
inline constexpr char16_t default_network_letter = u'i';

// Position of `letter` in `litery_sieci`, or `unknown_network` (7).
constexpr int network_index(QChar letter)
{
    const auto at = litery_sieci.find(letter.unicode());
    return at == std::u16string_view::npos ? unknown_network : static_cast<int>(at);
}
