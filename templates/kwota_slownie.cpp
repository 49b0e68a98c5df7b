/*
 * Spells amounts of money in Polish words. kwota_slownie checks the range, splits the amount into
 * złoty and grosze, and joins the number words of each with a currency word chosen by the last
 * digits. The number words come from liczba_slownie, which cuts the number into groups of three
 * digits and has setki_slownie spell each group. Number words end in a blank that separates them
 * from what follows; currency words do not.
 */
#include "templates/kwota_slownie.h"

#include <array>
#include <cmath>

namespace {

// Indexed by the number itself, 0 to 19, so the teens are looked up whole and not composed from a
// ten and a unit.
const std::array<const char *, 20> slowa_jednosci{
    "",           "jeden",         "dwa",          "trzy",          "cztery",
    "pięć",       "sześć",         "siedem",       "osiem",         "dziewięć",
    "dziesięć",   "jedenaście",    "dwanaście",    "trzynaście",    "czternaście",
    "piętnaście", "szesnaście",    "siedemnaście", "osiemnaście",   "dziewiętnaście"};
const std::array<const char *, 10> slowa_dziesiatek{
    "", "dziesięć", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt",
    "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"};
const std::array<const char *, 10> slowa_setek{
    "", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};
const std::array<const char *, 10> formy_tysiecy{
    "tysięcy", "tysiąc", "tysiące", "tysiące", "tysiące", "tysięcy", "tysięcy", "tysięcy", "tysięcy", "tysięcy"};
const std::array<const char *, 10> formy_milionow{
    "milionów", "milion", "miliony", "miliony", "miliony", "milionów", "milionów", "milionów", "milionów", "milionów"};
// Entry 1 is the plural, because the singular belongs to the amount 1 alone, which currency_form
// answers before it reads the table: 21 gives "złotych".
const std::array<const char *, 10> formy_zlotych{
    "złotych", "złotych", "złote", "złote", "złote", "złotych", "złotych", "złotych", "złotych", "złotych"};
const std::array<const char *, 10> formy_groszy{
    "groszy", "groszy", "grosze", "grosze", "grosze", "groszy", "groszy", "groszy", "groszy", "groszy"};

QString word(const char *text) { return QString::fromUtf8(text) + QLatin1Char(' '); }

// A group of three digits with its thousand or million word: the teens and a last digit 1
// of any group but 1 itself take the genitive plural (forms[0]).
QString group_words(int g, const std::array<const char *, 10> &forms)
{
    // An empty group leaves no word behind: 5 000 000 has a thousands group of 0 and must not get
    // "tysięcy".
    if (g == 0)
        return QString();
    QString out = setki_slownie(g);
    const int teen = g % 100;
    if (teen >= 10 && teen <= 19)
        return out + word(forms[0]);
    // The singular needs the whole group to be 1: g = 1 gives "jeden tysiąc", while g = 21 falls
    // through to "dwadzieścia jeden tysięcy".
    if (g % 10 != 1 || g == 1)
        return out + word(forms[static_cast<std::size_t>(g % 10)]);
    return out + word(forms[0]);
}

QString currency_form(int32_t n, const char *one, const std::array<const char *, 10> &forms)
{
    if (n == 0)
        return QString();
    if (n == 1)
        return QString::fromUtf8(one);
    // The teens are tested before the last digit, otherwise 12 would take the form of 2 and give
    // "złote".
    const int teen = n % 100;
    if (teen >= 10 && teen <= 19)
        return QString::fromUtf8(forms[0]);
    return QString::fromUtf8(forms[static_cast<std::size_t>(n % 10)]);
}

} // namespace

RozbitaLiczba rozbij_liczbe(int32_t n)
{
    // For 12 345 678 the result is units 8, tens 7, hundreds 6, thousands group 345 and millions
    // group 12.
    return {n % 10, (n / 10) % 10, (n / 100) % 10, (n / 1000) % 1000, n / 1000000};
}

QString setki_slownie(int n)
{
    const int h = (n / 100) % 10;
    const int t = (n / 10) % 10;
    const int u = n % 10;
    QString out;
    if (h != 0)
        out += word(slowa_setek[static_cast<std::size_t>(h)]);
    // A ten of 1 is skipped here because 10 to 19 have their own words: 217 gives "dwieście " and
    // then, with r = 17, "siedemnaście ".
    if (t >= 2)
        out += word(slowa_dziesiatek[static_cast<std::size_t>(t)]);
    const int r = 10 * t + u;
    if (r >= 1 && r <= 19)
        out += word(slowa_jednosci[static_cast<std::size_t>(r)]);
    else if (r >= 20 && u != 0)
        out += word(slowa_jednosci[static_cast<std::size_t>(u)]);
    return out;
}

QString liczba_slownie(int32_t n)
{
    const RozbitaLiczba parts = rozbij_liczbe(n);
    return group_words(parts.miliony, formy_milionow) + group_words(parts.tysiace, formy_tysiecy)
           + setki_slownie(n % 1000);
}

QString forma_zlotych(int32_t n) { return currency_form(n, "złoty", formy_zlotych); }

QString forma_groszy(int32_t n) { return currency_form(n, "grosz", formy_groszy); }

std::optional<QString> kwota_slownie(long double x)
{
    // The limit keeps the cast to int32_t in range and the millions group within three digits; the
    // finite test turns away NaN, which would pass both comparisons.
    if (!std::isfinite(x) || x < 0 || x >= 1e9L)
        return std::nullopt;
    auto z = static_cast<int32_t>(x);
    auto g = static_cast<int32_t>(std::nearbyint((x - z) * 100)); // the default mode: ties to even
    if (g == 100) {
        g = 0;
        ++z;
        // The carry can reach the limit that the first test kept out: 999 999 999.999 rounds to
        // 100 grosze and becomes 1 000 000 000.
        if (z >= 1000000000)
            return std::nullopt;
    }
    // Zero has its own text because both liczba_slownie and forma_zlotych return nothing for 0.
    const QString zlote = z == 0 ? QStringLiteral("zero złotych") : liczba_slownie(z) + forma_zlotych(z);
    const QString grosze = g == 0 ? QStringLiteral("zero groszy") : liczba_slownie(g) + forma_groszy(g);
    return zlote + QLatin1Char(' ') + grosze;
}
