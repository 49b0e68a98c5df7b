/*
 * Builds the DXF BLOCK text of a symbol chosen by key and hands it out as a UTF-16 array. A key
 * leads to one of the symbol functions, which lists its entities as Element values; blok turns
 * these into lines of group codes and values joined by CR LF. The result is made in UTF-8 and
 * converted only at the end. No state is kept between calls, and each returned array belongs to
 * the caller until it is passed to the release function.
 */
#include "blokset/blokset.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// One entity of a block: its type, its colour ("" = the colour of the insert) and its
// groups as code and value, in the order they stand in the text.
struct Element {
    // The pointers are not owned. The symbol functions pass string literals, which outlive every
    // Element; a pointer into a temporary string would dangle.
    const char *typ;
    // Must not be null: blok reads its first character to see whether a colour is given.
    const char *kolor;
    std::vector<std::pair<int, const char *>> grupy;
};

// Coordinates stay text from here to the output, so digits come out exactly as typed and no number
// formatting or locale can alter them.
Element line(const char *x1, const char *y1, const char *x2, const char *y2, const char *kolor = "")
{
    return {"LINE", kolor, {{10, x1}, {20, y1}, {11, x2}, {21, y2}}};
}

Element circle(const char *x, const char *y, const char *r, const char *kolor = "")
{
    return {"CIRCLE", kolor, {{10, x}, {20, y}, {40, r}}};
}

// Angles are in degrees and run counter-clockwise from a1 to a2, so 270 to 0 is a quarter circle.
// In SLRR the arc around (-12, 2.0367) with radius 4 starts at 210 degrees, at (-15.4641, 0.0367),
// and ends at 270, at (-12, -1.9633); lines begin at both points, so moving an arc means moving
// them too.
Element arc(const char *x, const char *y, const char *r, const char *a1, const char *a2, const char *kolor = "")
{
    return {"ARC", kolor, {{10, x}, {20, y}, {40, r}, {50, a1}, {51, a2}}};
}

Element text(const char *x, const char *y, const char *h, const char *t, const char *kolor)
{
    return {"TEXT", kolor, {{10, x}, {20, y}, {40, h}, {1, t}}};
}

// A SOLID whose third and fourth corners coincide.
Element solid(const char *x1, const char *y1, const char *x2, const char *y2, const char *x3, const char *y3,
              const char *kolor)
{
    // A SOLID takes four corners, so a triangle is written by giving the third one again under
    // codes 13 and 23.
    return {"SOLID",
            kolor,
            {{10, x1}, {20, y1}, {11, x2}, {21, y2}, {12, x3}, {22, y3}, {32, "0.0"}, {13, x3}, {23, y3}, {33, "0.0"}}};
}

// Right-aligns a group code in three columns: 8 becomes two spaces and 8, 62 one space and 62. The
// size test comes before the subtraction because an unsigned difference would wrap to a huge count
// for longer codes.
std::string kod(int code)
{
    std::string s = std::to_string(code);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
}

// Right-aligns an integer value in six columns, so "1" gets five spaces before it. It serves the
// values of groups 70 and 62; longer values pass unchanged.
std::string prawo6(const char *value)
{
    const std::size_t n = std::strlen(value);
    return std::string(n < 6 ? 6 - n : 0, ' ') + value;
}

// Every group takes two lines, code then value, so lines must be added in pairs or all that
// follows is misread. The name appears twice, under codes 2 and 3, and the base point is the
// origin, so symbol coordinates are relative to the insertion point.
std::string blok(const char *nazwa, const std::vector<Element> &elementy)
{
    std::vector<std::string> linie{"  0", "BLOCK", "  8", "0", "  2", nazwa, " 70", prawo6("0"), " 10", "0.0",
                                   " 20", "0.0", "  3", nazwa, "  1", ""};
    for (const Element &e : elementy) {
        linie.insert(linie.end(), {"  0", e.typ, "  8", "0"});
        if (*e.kolor)
            linie.insert(linie.end(), {" 62", prawo6(e.kolor)});
        for (const auto &[code, value] : e.grupy) {
            linie.push_back(kod(code));
            linie.push_back(value);
        }
    }
    linie.insert(linie.end(), {"  0", "ENDBLK"});
    std::string out;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        // The break goes before every line but the first, so the text ends in ENDBLK without one;
        // whoever appends more must add it.
        if (i > 0)
            out += "\r\n";
        out += linie[i];
    }
    return out;
}

// Symmetric about x = 0 and standing on y = 0: 39.5056 wide up to y = 28.0746, then 21.2722 wide
// up to y = 100.9168, where the outline is left open.
std::string bud()
{
    return blok("BUD", {
        line("19.7528", "28.0746", "19.7528", "0.0"),
        line("-19.7528", "28.0746", "-19.7528", "0.0"),
        line("-19.7528", "0.0", "19.7528", "0.0"),
        line("-10.6361", "28.0746", "-19.7528", "28.0746"),
        line("-10.6361", "100.9168", "-10.6361", "28.0746"),
        line("10.6361", "100.9168", "10.6361", "28.0746"),
        line("10.6361", "28.0746", "19.7528", "28.0746"),
    });
}

std::string slrr()
{
    return blok("SLRR", {
        line("-12.0", "-1.9633", "12.0", "-1.9633"),
        line("-16.0", "40.5367", "16.0", "40.5367"),
        arc("-12.0", "2.0367", "4.0", "210.0", "270.0"),
        line("-16.0", "40.5367", "-16.0", "11.0367"),
        circle("-5.9156", "5.5", "5.5"),
        line("-13.3708", "0.0367", "-13.3708", "11.0367"),
        line("-15.4641", "0.0367", "-13.3708", "0.0367"),
        line("-13.3708", "11.0367", "-16.0", "11.0367"),
        arc("12.0", "2.0367", "4.0", "270.0", "330.0"),
        line("16.0", "40.5367", "16.0", "11.0367"),
        circle("5.9156", "5.5", "5.5"),
        line("13.1837", "0.0367", "13.1837", "11.0367"),
        line("15.4641", "0.0367", "13.1837", "0.0367"),
        line("13.1837", "11.0367", "16.0", "11.0367"),
    });
}

std::string slrbou()
{
    return blok("SLRBOU", {
        arc("11.9834", "2.1476", "4.0", "270.0", "0.0"),
        line("15.9834", "40.6476", "15.9834", "3.1476"),
        line("-16.0166", "40.6476", "-16.0166", "11.1476"),
        circle("0.0", "5.5", "5.5"),
        line("11.9834", "-1.8524", "-12.0166", "-1.8524"),
        line("-13.2003", "0.1476", "-13.2003", "11.1476"),
        arc("-12.0166", "2.1476", "4.0", "210.0", "270.0"),
        line("-15.4807", "0.1476", "-13.2003", "0.1476"),
        line("-13.2003", "11.1476", "-16.0166", "11.1476"),
        line("15.9834", "3.1476", "15.9834", "2.1476"),
        line("15.9834", "3.1476", "15.9834", "2.1476"),
        line("-16.0166", "40.6476", "15.9834", "40.6476"),
    });
}

// Two outlines, each 32 units wide, stand 4.2267 apart and share the top level 150.6476; the
// bottom of the left one lies 110 units higher.
std::string slrcolv()
{
    return blok("SLRCOLV", {
        circle("-36.822", "115.5", "5.5"),
        line("-50.0223", "110.1476", "-50.0223", "121.1476"),
        line("-20.8386", "113.1476", "-20.8386", "112.1476"),
        line("-20.8386", "113.1476", "-20.8386", "112.1476"),
        line("15.3881", "150.6476", "15.3881", "9.1476"),
        line("-16.6119", "150.6476", "-16.6119", "11.1476"),
        line("13.1077", "-1.8524", "-12.6119", "-1.8524"),
        circle("-6.0953", "5.5", "5.5"),
        line("-13.7956", "0.1476", "-13.7956", "11.1476"),
        arc("-12.6119", "2.1476", "4.0", "210.0", "270.0"),
        arc("-12.6119", "2.1476", "4.0", "210.0", "270.0"),
        line("-16.076", "0.1476", "-13.7956", "0.1476"),
        line("-13.7956", "11.1476", "-16.6119", "11.1476"),
        line("13.1077", "9.1476", "13.1077", "-1.8524"),
        circle("6.0953", "5.5", "5.5"),
        line("13.1077", "-1.8524", "15.3881", "-1.8524"),
        line("15.3881", "9.1476", "13.1077", "9.1476"),
        arc("-24.8386", "112.1476", "4.0", "270.0", "0.0"),
        line("-24.8386", "108.1476", "-48.8386", "108.1476"),
        arc("-48.8386", "112.1476", "4.0", "210.0", "270.0"),
        line("-52.3027", "110.1476", "-50.0223", "110.1476"),
        line("-52.8386", "150.6476", "-52.8386", "121.1476"),
        line("-20.8386", "150.6476", "-20.8386", "113.1476"),
        line("-50.0223", "121.1476", "-52.8386", "121.1476"),
        line("-52.8386", "150.6476", "-20.8386", "150.6476"),
        line("-16.6119", "150.6476", "15.3881", "150.6476"),
    });
}

// The first caption is split into two literals because a hex escape takes in every hex digit after
// it: joined, the "be" of the next piece would become part of the \xB3 escape. %%c is the DXF code
// for the diameter sign. The "2m" dimension runs from x = -199.9187 to 0.0813, 200 units, so one
// unit is a centimetre here.
std::string piezo()
{
    return blok("PIEZO", {
        text("-858.7729", "222.4426", "18.0", "studzienka poboru pr\xC3\xB3" "bek do analizy %%c200 mm", "1"),
        line("-244.4694", "-177.5454", "-338.7194", "-177.5454", "1"),
        line("-98.5229", "210.1926", "-858.7729", "210.1926", "1"),
        text("-338.7194", "-171.2954", "18.0", "folia", "1"),
        line("42.2522", "40.7032", "42.2539", "-65.1244"),
        line("22.2536", "-45.4791", "22.2522", "40.7032"),
        line("25.2539", "-68.1245", "39.2539", "-68.1245"),
        line("0.0813", "-61.7291", "0.0813", "-106.7539", "1"),
        line("-199.9187", "-83.5485", "-199.9187", "-106.7539", "1"),
        line("-203.9462", "-78.6136", "-244.4694", "-177.5454", "1"),
        line("-174.9187", "-94.2539", "-24.9187", "-94.2539", "1"),
        text("-120.752", "-88.0039", "25.0", "2m", "1"),
        line("22.2538", "-50.4791", "-199.9187", "-50.4791", "1"),
        line("22.2538", "-45.4791", "-199.9187", "-45.4791"),
        line("0.0813", "-55.4791", "-199.9187", "-55.4791", "5"),
        solid("-174.9187", "-90.0873", "-174.9187", "-98.4206", "-199.9187", "-94.2539", "1"),
        solid("-207.8019", "-77.0342", "-194.4701", "-55.4791", "-200.0904", "-80.1929", "1"),
        arc("25.2539", "-65.1245", "3.0", "180.0009", "270.0"),
        solid("-24.9187", "-90.0873", "-24.9187", "-98.4206", "0.0813", "-94.2539", "1"),
        line("22.2538", "-55.4791", "0.0813", "-55.4791"),
        line("22.2539", "-65.1245", "22.2538", "-55.4791"),
        arc("39.2539", "-65.1245", "3.0", "270.0", "0.0009"),
        solid("18.4651", "88.3244", "32.2518", "67.0573", "12.3129", "82.7035", "1"),
        line("15.389", "85.5139", "-98.5229", "210.1926", "1"),
    });
}

// With radius 1 the scale of the insert is directly the drawn radius. The key for this block is
// "kol", not its block name.
std::string kolizja() { return blok("KOLIZJA", {circle("0.0", "0.0", "1.0")}); }

// UTF-8 (the texts above) to UTF-16; the texts hold only one- and two-byte sequences.
std::u16string utf16(const std::string &s)
{
    // A lead byte gives its low five bits and the next byte its low six: C3 B3 becomes 3 * 64 + 51
    // = 0xF3, the letter ó. A lead byte at the very end is copied as it is, so nothing is read
    // past the string. Characters from U+0800 up need longer sequences and would come out wrong,
    // so symbol texts must not use them.
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xC0 && i + 1 < s.size())
            out.push_back(char16_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F)));
        else
            out.push_back(char16_t(c));
    }
    return out;
}

std::string tekst_bloku(const std::u16string &klucz)
{
    if (klucz == u"bud")
        return bud();
    if (klucz == u"slrr")
        return slrr();
    if (klucz == u"slrbou")
        return slrbou();
    if (klucz == u"slrcolv")
        return slrcolv();
    if (klucz == u"piezo")
        return piezo();
    if (klucz == u"kol")
        return kolizja();
    return {};
}

} // namespace

char16_t *obiekty2(const char16_t *klucz)
{
    // A null key is turned into an empty one first, since a string may not be constructed from a
    // null pointer; it then matches no symbol and gives the empty text.
    const std::u16string text = utf16(tekst_bloku(klucz ? std::u16string(klucz) : std::u16string()));
    // One extra unit for the terminator, so even the empty text is a real array that has to be
    // released.
    char16_t *out = new char16_t[text.size() + 1];
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    out[text.size()] = 0;
    return out;
}

// Memory from new[] has to go back through delete[] of the same runtime, which is why the library
// releases its own texts.
void obiekty2_zwolnij(char16_t *tekst) { delete[] tekst; }
