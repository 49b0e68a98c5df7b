#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// Amounts of money in Polish words, złoty and grosze, for the "#" modifier of the tags.

// The digits of n: units, tens, hundreds, the thousands group (n div 1000 mod 1000) and the
// millions group (n div 1 000 000).
struct RozbitaLiczba {
    int jednostki;
    int dziesiatki;
    int setki;
    int tysiace;
    int miliony;
};
RozbitaLiczba rozbij_liczbe(int32_t n);

// Words of 0..999, every word followed by one blank; empty for 0.
QString setki_slownie(int n);
// Words of 0..999 999 999 with the thousand and million words, every word followed by one
// blank; empty for 0.
QString liczba_slownie(int32_t n);
// The currency word for n złoty and n grosze (empty for 0). Every number whose last two
// digits are 10 to 19 takes "złotych" ("sto dwanaście złotych").
QString forma_zlotych(int32_t n);
QString forma_groszy(int32_t n);
// The amount in words: "dwadzieścia dwa złote dwadzieścia dwa grosze". The grosze are the
// fraction times 100 rounded half to even, 100 carrying into the złoty. nullopt for an
// amount that has no words: negative, not finite, or 1 000 000 000 and more.
std::optional<QString> kwota_slownie(long double x);
