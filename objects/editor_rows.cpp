/*
 * Builds the rows with which manholes, pipe systems and tanks are edited. A row joins a title and
 * a type letter to two functions, one giving the field's text and one, `take`, storing what was
 * typed. Both reach the working records in the global `tObjectProp` at the moment they are called,
 * so a row holds no value and follows whatever record is loaded there. Numeric fields are whole
 * numbers in small units, and typed numbers pass a format check and a range check before they are
 * stored. record_rows() picks the rows for a kind, and kind_titles_key() the language key of its
 * titles.
 */
#include "objects/editor_rows.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/standard_messages.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "files/language/option_copy_links.h"
#include "objects/object_file.h"
#include "objects/tobjectprop_state.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <limits>
#include <type_traits>

namespace {

// The keys are plain ASCII, while the fallbacks carry Polish letters and so come as UTF-16.
QString muv(const char *key, const char16_t *fallback)
{
    return language_file_text(QStringLiteral("MostUsedValues"), QString::fromLatin1(key),
                              QString::fromUtf16(fallback));
}

// Despite its name this tests nothing: it reports the error and returns false, so that a caller
// can refuse the text in a single return.
bool out_of_range(const QString &text)
{
    platform::ui().error(value_out_of_range_text(text));
    return false;
}

// How a whole number of millimetres (or tenths, or units) is shown and taken back.
enum class Unit { metres, metres_short, tenths, whole };

// The number of decimal places between the shown value and the stored one: three from metres to
// millimetres, one for tenths. The divisors in shown() have to match.
int power_of(Unit u) { return u == Unit::metres || u == Unit::metres_short ? 3 : u == Unit::tenths ? 1 : 0; }

// A stored 1250 is formatted as 1.25 for both metre units, which differ only in the formatter, and
// a stored 85 as 8.5 for tenths.
QString shown(Unit u, long long v)
{
    switch (u) {
    case Unit::metres: return formatuj_liczbe(2, double(v) / 1000.0);
    case Unit::metres_short: return platform::format_general(double(v) / 1000.0);
    case Unit::tenths: return formatuj_liczbe(2, double(v) / 10.0);
    case Unit::whole: break;
    }
    return QString::number(v);
}

// The typed text as a whole number of the field's unit, within [min, max].
bool taken(const QString &text, Unit u, long long min, long long max, long long *out)
{
    // Read into a long long, wider than the fields served here, so that the range is checked
    // before anything is narrowed. `out` is written only on success; after either error the
    // caller's value is unchanged.
    long long v = 0;
    if (!zaokr_2int(text, power_of(u), &v)) {
        platform::ui().error(number_format_error_text(text));
        return false;
    }
    if (v < min || v > max)
        return out_of_range(text);
    *out = v;
    return true;
}

// The lower limit is that of the field's type unless the caller gives one: a uint16_t field
// refuses negative numbers, while an int16_t field in metres goes down to -32.768. The upper limit
// is always the type's, so a uint16_t field in metres ends at 65.535, and 70 typed there becomes
// 70000 and is refused.
template <typename T>
EditorRow number_row(const char16_t *title, Unit u, T *(*field)(), long long min = std::numeric_limits<T>::min())
{
    // The letter follows from the unit; a row that needs another one has it replaced afterwards,
    // as the tank's inlet diameter does.
    const char type = u == Unit::whole ? 'd' : 'f';
    return {QString::fromUtf16(title), QChar(type), QString(), [field, u] { return shown(u, (long long)*field()); },
            [field, u, min](const QString &text) {
                long long v = 0;
                if (!taken(text, u, min, (long long)std::numeric_limits<T>::max(), &v))
                    return false;
                *field() = T(v);
                return true;
            }};
}

// A maximum number of extension rings: -1 none, 0 automatic.
EditorRow extension_row(const char16_t *title, int8_t *(*field)(), char type)
{
    return {QString::fromUtf16(title), QChar(type), QStringLiteral("muv_none|muv_auto"),
            [field] { return extension_count_text(*field()); },
            [field](const QString &text) {
                // Three characters or more, as in the words "brak" and "auto", are accepted and
                // leave the field as it is; only shorter text is read as a number.
                if (text.size() >= 3)
                    return true;
                bool ok = false;
                const int v = text.trimmed().toInt(&ok);
                // Short text that is no number, an empty cell included, means no extension rings.
                if (!ok) {
                    *field() = -1;
                    return true;
                }
                if (v < std::numeric_limits<int8_t>::min() || v > std::numeric_limits<int8_t>::max())
                    return out_of_range(text);
                *field() = int8_t(v);
                return true;
            }};
}

// The tick sign or "1" sets the flag; any other text, the empty one included, clears it. Nothing
// is refused.
EditorRow flag_row(const char16_t *title, uint8_t *(*field)())
{
    return {QString::fromUtf16(title), QChar('b'), QString(),
            [field] { return QString(*field() ? box_ticked : box_unticked); },
            [field](const QString &text) {
                *field() = text == box_ticked || text == u"1" ? 1 : 0;
                return true;
            }};
}

// Stored exactly as typed: there is no check and no error, whatever the type letter says.
EditorRow text_row(const char16_t *title, char type, QString *(*field)())
{
    return {QString::fromUtf16(title), QChar(type), QString(), [field] { return *field(); },
            [field](const QString &text) {
                *field() = text;
                return true;
            }};
}

// The unary plus turns the lambda, which captures nothing, into the plain function pointer the row
// builders take. The pointer's type has to match the member exactly, so a row declared uint16_t
// for an int16_t field does not compile.
#define OS(member) +[] { return &tObjectProp.robocza_osadnik.member; }
#define COV(i, member) +[] { return &tObjectProp.robocza_osadnik.pokrywy[i].member; }

// The cover's index is a template argument because the lambdas in COV capture nothing and so
// cannot use a runtime variable. The titles are matched by position: width, length, distance from
// the left, height, extension height, number of extensions.
template <size_t I>
std::vector<EditorRow> cover_rows(const char16_t *const titles[6])
{
    return {number_row<uint16_t>(titles[0], Unit::metres, COV(I, width)),
            number_row<uint16_t>(titles[1], Unit::metres, COV(I, length)),
            number_row<uint16_t>(titles[2], Unit::metres, COV(I, distance_from_left)),
            number_row<uint16_t>(titles[3], Unit::metres, COV(I, height)),
            number_row<uint16_t>(titles[4], Unit::metres, COV(I, extension_height)),
            extension_row(titles[5], COV(I, max_extension_count), 'f')};
}

std::vector<EditorRow> tank_rows()
{
    static const char16_t *const cover1[6] = {
        u"Właz 1: szerokość/średnica wewn. [m]", u"Właz 1: długość [m]", u"Właz 1: odl. od lewego brzegu [m]",
        u"Właz 1: Wysokość [m]", u"Właz 1: Wysokość nadstawki [m]", u"Właz 1: Maks. ilość nadst. [szt.]"};
    static const char16_t *const cover2[6] = {
        u"Właz 2: szerokość/średnica wewn. [m]", u"Właz 2: długość [m]", u"Właz 2: odl. od lewego brzegu [m]",
        u"Właz 2: Wysokość [m]", u"Właz 2: Wysokość nadstawki [m]", u"Właz 2: Maks. ilość nadst. [szt.]"};
    // The volume uses the metre unit for its factor of 1000: 3.5 m3 is stored as 3500, that is, in
    // litres. Its type is signed, so the lower limit of 0 is given explicitly to refuse negative
    // volumes.
    std::vector<EditorRow> rows{
        number_row<int32_t>(u"Pojemność [m3]", Unit::metres, OS(volume), 0),
        number_row<uint16_t>(u"Szerokość/średnica [m]", Unit::metres, OS(width)),
        number_row<uint16_t>(u"Długość [m]", Unit::metres, OS(length)),
        number_row<uint16_t>(u"Wysokość [m]", Unit::metres, OS(height)),
        number_row<uint16_t>(u"Wysokość do wlotu [m]", Unit::metres, OS(height_inlet_bottom)),
        number_row<int16_t>(u"Wysokość do wylotu [m]", Unit::metres, OS(height_outlet_bottom)),
        number_row<uint16_t>(u"Średnica wlotu/wylotu [mm]", Unit::whole, OS(inlet_diameter)),
    };
    // Unit::whole gave this row the letter 'd'. It can be reached with back() only here, before
    // further rows are added.
    rows.back().type = QChar('f');
    for (auto &r : cover_rows<0>(cover1))
        rows.push_back(std::move(r));
    for (auto &r : cover_rows<1>(cover2))
        rows.push_back(std::move(r));
    rows.push_back(number_row<uint16_t>(u"Właz 2: średnica filtra [m]", Unit::metres, COV(1, filter_diameter)));
    // Two radii share this cell, so it has its own pair of functions in place of number_row().
    rows.push_back({QStringLiteral("Promień zaokr. górnych narożników [m]"), QChar('f'), QString(),
                    [] {
                        const auto &o = tObjectProp.robocza_osadnik;
                        return zlacz(o.r_top_s1 / 1000.0, o.r_top_s2 / 1000.0, 2);
                    },
                    [](const QString &text) {
                        auto &o = tObjectProp.robocza_osadnik;
                        // A blank cell means square corners on both sides; without this case the
                        // empty text would go to the number check.
                        if (text.trimmed().isEmpty()) {
                            o.r_top_s1 = o.r_top_s2 = 0;
                            return true;
                        }
                        // "0.5/0.3" gives 500 and 300; "0.5" without a slash gives 500 for both
                        // corners.
                        const int slash = text.indexOf(QChar('/'));
                        const QString left = slash < 0 ? text : text.left(slash);
                        const QString right = slash < 0 ? text : text.mid(slash + 1);
                        long long s1 = 0, s2 = 0;
                        constexpr long long lo = std::numeric_limits<int32_t>::min();
                        constexpr long long hi = std::numeric_limits<int32_t>::max();
                        // Both halves are read before either is stored, so an error in the second
                        // does not leave the first one changed.
                        if (!taken(left, Unit::metres, lo, hi, &s1) || !taken(right, Unit::metres, lo, hi, &s2))
                            return false;
                        o.r_top_s1 = int32_t(s1);
                        o.r_top_s2 = int32_t(s2);
                        return true;
                    }});
    rows.push_back(number_row<uint16_t>(u"Promień zaokr. dolnych narożników [m]", Unit::metres, OS(r_bottom)));
    rows.push_back(number_row<uint16_t>(u"Fundament: szerokość/średnica [m]", Unit::metres, OS(basement_width)));
    rows.push_back(number_row<uint16_t>(u"Fundament: długość [m]", Unit::metres, OS(basement_length)));
    rows.push_back(number_row<uint16_t>(u"Fundament: wysokość [m]", Unit::metres, OS(basement_height)));
    rows.push_back(number_row<uint16_t>(u"Podpora 1: odl. od lewej [m]", Unit::metres, OS(base1_distance_from_left)));
    rows.push_back(number_row<uint16_t>(u"Podpora 1: długość [m]", Unit::metres, OS(base1_width)));
    rows.push_back(number_row<uint16_t>(u"Podpora 2: odl. od prawej [m]", Unit::metres, OS(base2_distance_from_right)));
    rows.push_back(number_row<uint16_t>(u"Podpora 2: długość [m]", Unit::metres, OS(base2_width)));
    rows.push_back(number_row<uint16_t>(u"Podpory: wysokość [m]", Unit::metres, OS(base1_height)));
    // Kept in tenths of a millimetre: a wall of 8.5 mm is stored as 85.
    rows.push_back(number_row<uint16_t>(u"Grubość ścianki [mm]", Unit::tenths, OS(thickness)));
    rows.push_back(number_row<uint16_t>(u"Przegroda 1: odl. od lewej [m]", Unit::metres, OS(partition1_left)));
    // Signed, unlike the distances around it, so a negative height passes the range check here.
    rows.push_back(number_row<int16_t>(u"Przegroda 1: wysokość [m]", Unit::metres, OS(partition1_height)));
    rows.push_back(number_row<uint16_t>(u"Przegroda 2: odl. od lewej [m]", Unit::metres, OS(partition2_left)));
    rows.push_back(number_row<int16_t>(u"Przegroda 2: wysokość [m]", Unit::metres, OS(partition2_height)));
    return rows;
}

#undef OS
#undef COV
#define ST(member) +[] { return &tObjectProp.robocza_studzienka.member; }

} // namespace

// Takes the language key of a kind, not the translated word, so the result does not depend on the
// language. It is the reverse of manhole_kind_word(); a new kind has to be added to both and to
// the choices of the "Typ" row.
QChar manhole_kind_letter(const QString &key)
{
    static const std::pair<const char *, char16_t> keys[] = {{"muv_standard", u's'},    {"muv_distributing", u'r'},
                                                             {"muv_closing", u'z'},     {"muv_aerating", u'n'},
                                                             {"muv_watermeter", u'w'},  {"muv_pump", u'p'}};
    for (const auto &[k, letter] : keys)
        if (key == QLatin1String(k))
            return QChar(letter);
    // The null character stands for an unknown key; callers can test it with isNull().
    return QChar();
}

namespace {

std::vector<EditorRow> manhole_rows()
{
    std::vector<EditorRow> rows{
        number_row<uint16_t>(u"Wysokość całkowita - H [m]", Unit::metres, ST(height_all)),
        number_row<int16_t>(u"Wysokość od dna do wlotu - Ho [m]", Unit::metres, ST(height_bottom2inlet)),
        number_row<int16_t>(u"Wysokość ponad teren proj. - Ht [m]", Unit::metres, ST(height_above_terrain)),
        number_row<int32_t>(u"Rzędna dna [m n.p.m.]", Unit::metres, ST(height_ordinate)),
        number_row<uint16_t>(u"Średnica wewn. - D [m]", Unit::metres_short, ST(diameter)),
        number_row<uint16_t>(u"Średnica włazu - d [m]", Unit::metres, ST(cover_diameter)),
        number_row<int16_t>(u"Odl. włazu od skraju - L [m]", Unit::metres, ST(cover_distance_from_border)),
        number_row<uint16_t>(u"Wysokość komina - Hk [m]", Unit::metres, ST(cover_height)),
        number_row<uint16_t>(u"Wysokość stożka - Hs [m]", Unit::metres, ST(cone_height)),
        number_row<int16_t>(u"Wysokość nadstawki - Hn [m]", Unit::metres, ST(extension_height)),
        extension_row(u"Maks. ilość nadstawek [szt.]", ST(max_extension_count), 'd'),
        number_row<uint16_t>(u"Grubość ścianki [mm]", Unit::tenths, ST(thickness)),
        number_row<uint16_t>(u"Grubość dna [mm]", Unit::tenths, ST(bottom_thickness)),
    };
    // The reference points into the vector and is valid only until the next push_back(), which may
    // move the rows.
    auto &bottom = rows.back();
    // The row's own function is copied into the new one before it is replaced. Minus signs are
    // dropped first, so "-150" is taken as 150 and not refused for being negative.
    bottom.take = [inner = bottom.take](const QString &text) { return inner(QString(text).remove(QChar('-'))); };
    // A row with nullptr as its last member has no function to store text: it shows the kind, and
    // a new choice has to reach the record by another way.
    rows.push_back({QStringLiteral("Typ"), QChar('c'),
                    QStringLiteral("muv_standard|muv_distributing|muv_closing|muv_aerating|muv_watermeter|muv_pump"),
                    [] { return manhole_kind_word(tObjectProp.robocza_studzienka.kind); }, nullptr});
    rows.push_back(flag_row(u"Równaj właz do terenu", ST(anchor2ground)));
    rows.push_back(flag_row(u"Bez dna", ST(without_bottom)));
    rows.push_back(flag_row(u"Przepad", ST(drop)));
    rows.push_back(flag_row(u"Przepad wewnątrz studni", ST(drop_inside)));
    rows.push_back(number_row<int16_t>(u"Przepad - korekta Y [mm]", Unit::whole, ST(drop_corr_y)));
    rows.push_back(number_row<uint16_t>(u"Przepad - średnica [m]", Unit::metres, ST(drop_diameter)));
    // The cell shows the number of fittings but takes their list. Blank text clears both the list
    // and the number, and text with a semicolon replaces the list. Anything else, such as the
    // shown number coming back, is accepted without a change.
    rows.push_back({QStringLiteral("Armatura [szt.]"), QChar('s'), QStringLiteral("butt_fittings"),
                    [] { return QString::number(tObjectProp.robocza_studzienka.liczba_armatury); },
                    [](const QString &text) {
                        auto &s = tObjectProp.robocza_studzienka;
                        if (text.trimmed().isEmpty()) {
                            s.fittings.clear();
                            s.liczba_armatury = 0;
                        } else if (text.contains(QChar(';'))) {
                            s.fittings = text;
                        }
                        return true;
                    }});
    rows.push_back(number_row<int16_t>(u"Podniesienie armatury [m]", Unit::metres_short, ST(korekta_wysokosci)));
    // Free text: it passes through popraw_separator() and is stored without a check of its parts.
    rows.push_back({QStringLiteral("Dopływ dodatkowy [m n.p.m./mm]"), QChar('s'), QString(),
                    [] { return tObjectProp.robocza_studzienka.katy_wylotow; },
                    [](const QString &text) {
                        tObjectProp.robocza_studzienka.katy_wylotow = popraw_separator(text);
                        return true;
                    }});
    // The stored text divides its entries with the control character 0x1E. replace() works in
    // place, so it is applied to a copy and the record keeps its separators.
    rows.push_back({QStringLiteral("[auto] Dopływy"), QChar('f'), QString(),
                    [] { return QString(tObjectProp.robocza_studzienka.wloty_dna).replace(QChar(0x1E), QStringLiteral("; ")); },
                    nullptr});
    // A calculated height, therefore shown only.
    rows.push_back({QStringLiteral("[auto] Wysokość [m]"), QChar('f'), QString(),
                    [] { return shown(Unit::metres, tObjectProp.robocza_studzienka.wysokosc_obliczona); },
                    nullptr});
    return rows;
}

#undef ST

// The first and the last item stand for the whole list: 32, 50, 110 gives "32 .. 110". Nothing is
// sorted here, so this is a true range only for an ordered list; a single item appears twice.
QString range_text(const QStringList &items)
{
    if (items.isEmpty())
        return QString();
    return items.first() + QStringLiteral(" .. ") + items.last();
}

// Each item ends with a line break, the last one included; an empty list gives an empty text.
QString lines_text(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += item + QChar('\n');
    return text;
}

#define TP(member) +[] { return &tObjectProp.robocza_typosz.member; }

std::vector<EditorRow> pipe_rows()
{
    // These properties are strings in the record, and even the rows of type 'f' are not parsed
    // here, so a value is kept in the form it was typed.
    std::vector<EditorRow> rows{
        text_row(u"Klasa [-]", 's', TP(klasa)),
        text_row(u"Szereg wymiarowy SDR [-]", 'f', TP(sdr)),
        text_row(u"Sztywność obwodowa SN [-]", 'f', TP(sn)),
        text_row(u"Ciśnienie nominalne PN [bar]", 'f', TP(pn)),
        text_row(u"Maks. ciśnienie rob. MOP [bar]", 'f', TP(mop)),
        text_row(u"Chropowatość [mm]", 'f', TP(chropowatosc)),
    };
    rows.push_back({QStringLiteral("Zastosowanie"), QChar('c'), QStringLiteral("muv_water|muv_gas|muv_sewage|muv_heat"),
                    [] { return medium_word(tObjectProp.robocza_typosz.medium); }, nullptr});
    // The four list rows below share this name and have no function to take text, so the lists can
    // be seen in the rows but not changed through them.
    const QString diam = QStringLiteral("butt_diam");
    rows.push_back({QStringLiteral("Średnice [mm]"), QChar('s'), diam,
                    [] { return range_text(tObjectProp.robocza_typosz.srednice); }, nullptr});
    rows.push_back({QStringLiteral("Grubości ścianki [mm]"), QChar('s'), diam,
                    [] { return range_text(tObjectProp.robocza_typosz.grubosci); }, nullptr});
    rows.push_back({QStringLiteral("Długości [mm]"), QChar('s'), diam,
                    [] { return lines_text(tObjectProp.robocza_typosz.dlugosci); }, nullptr});
    rows.push_back({QStringLiteral("Katalog [-]"), QChar('s'), diam,
                    [] { return lines_text(tObjectProp.robocza_typosz.indeksy); }, nullptr});
    return rows;
}

#undef TP

} // namespace

// An unknown letter is returned as it is, so that a record with a kind not listed here still shows
// something.
QString manhole_kind_word(QChar kind)
{
    switch (kind.unicode()) {
    case u's': return muv("muv_standard", u"standard");
    case u'r': return muv("muv_distributing", u"rozdzielcza");
    case u'z': return muv("muv_closing", u"zamykająca");
    case u'n': return muv("muv_aerating", u"napowietrzająca");
    case u'w': return muv("muv_watermeter", u"wodomierzowa");
    case u'p': return muv("muv_pump", u"przepompownia");
    default: return QString(kind);
    }
}

// The comparison is exact, so a capital "W" is not water; it comes back unchanged, as does any
// other unknown or empty text.
QString medium_word(const QString &medium)
{
    if (medium == u"w")
        return muv("muv_water", u"woda");
    if (medium == u"g")
        return muv("muv_gas", u"gaz");
    if (medium == u"s")
        return muv("muv_sewage", u"ścieki");
    if (medium == u"h")
        return muv("muv_heat", u"ciepło");
    return medium;
}

// Gives the words for the two special values; 3 is simply "3". The row's reading side does not
// turn these words back into -1 and 0.
QString extension_count_text(int value)
{
    if (value == -1)
        return muv("muv_none", u"brak");
    if (value == 0)
        return muv("muv_auto", u"auto");
    return QString::number(value);
}

// "sump" and "pipe" are compared exactly; other kinds count as tanks if jest_obiekt2() puts them
// in the group "osadnikopodobne". The rest get an empty vector, which means no rows and is not an
// error.
std::vector<EditorRow> record_rows(const QString &kind)
{
    if (kind == u"sump")
        return manhole_rows();
    if (kind == u"pipe")
        return pipe_rows();
    if (jest_obiekt2(kind, QStringLiteral("osadnikopodobne")))
        return tank_rows();
    return {};
}

QString kind_titles_key(const QString &kind)
{
    if (kind == u"sump")
        return QStringLiteral("muv_TitlesSumps");
    if (kind == u"pipe")
        return QStringLiteral("muv_TitlesPipeSystem");
    // Lower-cased only after the two fixed names were tested, so those must come in lower case,
    // while the object names below match in any case.
    const QString lower = kind.toLower();
    if (jest_obiekt2(lower, QStringLiteral("osadnikopodobne")))
        return QStringLiteral("muv_TitlesTanks");
    // Entries must be in lower case to be found. Several kinds share one set of titles: the
    // pipeline and the tee, and both hydrants.
    static const std::pair<const char16_t *, const char *> keys[] = {
        {u"nawiertka", "muv_TitlesBranch"},   {u"rurociąg", "muv_TitlesPipe"},
        {u"trójnik", "muv_TitlesPipe"},       {u"pion", "muv_TitlesStack"},
        {u"rów", "muv_TitlesTrench"},         {u"hydrant nadz.", "muv_Hydrant"},
        {u"hydrant podz.", "muv_Hydrant"},    {u"grupa", "muv_FittingsGroup"}};
    for (const auto &[k, key] : keys)
        if (lower == QStringView(k))
            return QString::fromLatin1(key);
    // An empty key tells the caller that there are no titles for this kind.
    return QString();
}
