/*
 * Holds the field tables of the project file's list lines and pipe sections, and turns single
 * field values into text and back. Small templates build the table entries: they reach a member of
 * a record and give the entry a getter, a setter and, for an integer, the member's range. In
 * writing, the getter's ListFieldValue goes through list_field_text; in reading, read_list_field
 * gives a value for the setter, or none so that the member keeps what it holds. A few fields carry
 * their own read or write function instead. Some of these use members that earlier fields of the
 * same line have filled, so a line must be read in table order.
 */
#include "files/project/project_list_fields.h"

#include "core/helpers/number_helpers.h"
#include "platform/colour_text.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace {

using F = ListFieldForm;

// A text that follows a rule as it comes in (core/records/entered_text.h).
template <typename T>
constexpr bool ruled_text = requires(const T &t) {
    { t.text() } -> std::same_as<const QString &>;
};

// Picks the variant alternative by the member's type, not by the field's form. Integers of any
// width, bool included, end as long long through the last branch. A null QChar becomes an empty
// text, which the letter form writes as "0".
template <typename T>
ListFieldValue to_value(const T &v)
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QStringList>)
        return v;
    else if constexpr (ruled_text<T>)
        return v.text();
    else if constexpr (std::is_same_v<T, QChar>)
        return v.isNull() ? QString() : QString(v);
    else if constexpr (std::is_floating_point_v<T>)
        return v;
    else
        return static_cast<long long>(v);
}

// The reverse of to_value. std::get throws std::bad_variant_access when the value holds another
// alternative than the member's type calls for, so read_list_field must return the alternative
// that to_value gives for the same member.
template <typename T>
void from_value(const ListFieldValue &v, T &out)
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QStringList>) {
        out = std::get<T>(v);
    } else if constexpr (ruled_text<T>) {
        out = std::get<QString>(v);
    } else if constexpr (std::is_same_v<T, QChar>) {
        const QString &text = std::get<QString>(v);
        // Only the first character is kept. An empty text becomes '0', so a null letter, written
        // as "0", comes back as the character '0' and not as null.
        out = text.isEmpty() ? QChar(u'0') : text.front();
    } else if constexpr (std::is_floating_point_v<T>) {
        out = std::get<double>(v);
    } else {
        // The cast narrows without a check. For the integer forms the range was applied earlier,
        // when read_list_field passed the member's min and max to the reader.
        out = static_cast<T>(std::get<long long>(v));
    }
}

// A member reached from the record through a path of member pointers.
template <typename R, auto... Path>
struct Member {
    // The fold applies the member pointers from left to right: the path &R::dane_dodatkowe,
    // &mat_adds::nr yields r.dane_dodatkowe.nr. The setter uses this overload, the getter the
    // const one.
    static auto &of(R &r) { return (r .* ... .* Path); }
    static const auto &of(const R &r) { return (r .* ... .* Path); }
};

// A member of cover C of a tank.
template <std::size_t C, auto Field>
struct Cover {
    // C counts from 0, so "cover 2" in the comments below is pokrywy[1].
    static auto &of(mat_osadnik &o) { return o.pokrywy[C].*Field; }
    static const auto &of(const mat_osadnik &o) { return o.pokrywy[C].*Field; }
};

// Access is a type with static of() functions, so the lambdas below capture nothing and convert to
// the plain function pointers of ListField. The form must suit the member's type: `real` on a
// QString member compiles, but std::get<double> throws once the field is written or read.
template <typename R, typename Access>
constexpr ListField<R> field(const char *name, ListFieldForm form, const char16_t *absent_text = nullptr)
{
    using T = std::remove_cvref_t<decltype(Access::of(std::declval<const R &>()))>;
    ListField<R> f{name, form};
    f.get = [](const R &r) -> ListFieldValue { return to_value(Access::of(r)); };
    f.set = [](R &r, const ListFieldValue &v) { from_value(v, Access::of(r)); };
    // The range comes from the member itself, e.g. 0 to 65535 for uint16_t, so changing a member's
    // type also changes which values the reader accepts. Members of other types leave min and max
    // at 0, and their forms do not consult them.
    if constexpr (std::is_integral_v<T>) {
        f.min = std::numeric_limits<T>::min();
        f.max = std::numeric_limits<T>::max();
    }
    f.absent_text = absent_text;
    return f;
}

// A field that stores nothing, with an optional reading rule of older files.
template <typename R>
constexpr ListField<R> filler(const char *name, ListFieldForm form,
                              void (*read)(const FieldReader &, int, R &) = nullptr)
{
    // get and set stay null, yet the entry still takes up its position, which keeps the later
    // fields in place. Without a `read` function the reader passes over it.
    ListField<R> f{name, form};
    f.read = read;
    return f;
}

// The tank's two top ordinates.
ListField<mat_osadnik> tank_top_field()
{
    // One field of the line serves two members, which field() cannot express, so the getter and
    // setter are written out here.
    ListField<mat_osadnik> f{"r_top", F::whole_pair};
    f.get = [](const mat_osadnik &o) -> ListFieldValue {
        return std::pair<long long, long long>{o.r_top_s1, o.r_top_s2};
    };
    f.set = [](mat_osadnik &o, const ListFieldValue &v) {
        const auto &[s1, s2] = std::get<std::pair<long long, long long>>(v);
        // Both casts fit, because read_whole_pair has already refused a side beyond the int32_t
        // maximum set as f.max below.
        o.r_top_s1 = int32_t(s1);
        o.r_top_s2 = int32_t(s2);
    };
    f.min = std::numeric_limits<int32_t>::min();
    f.max = std::numeric_limits<int32_t>::max();
    return f;
}

// Cover 2's distance from the left is written negated; a positive value of older files
// counts from the right end (tank length - value - cover width).
ListField<mat_osadnik> cover2_distance_field()
{
    ListField<mat_osadnik> f = field<mat_osadnik, Cover<1, &mat_osadnik_wlaz::distance_from_left>>(
        "pokrywy[1].distance_from_left", F::raw_whole);
    // A distance of 1900 is written as "-1900". The minus sign is what tells this form from the
    // older one when the line is read again; 0 is the same in both directions.
    f.write = [](const mat_osadnik &o) {
        return QString::number(-static_cast<long long>(o.pokrywy[1].distance_from_left));
    };
    f.read = [](const FieldReader &r, int i, mat_osadnik &o) {
        mat_osadnik_wlaz &c2 = o.pokrywy[1];
        // An absent or empty field leaves the distance alone, as the general integer form does.
        if (!r.has(i) || r.text(i).isEmpty())
            return;
        const long long v = r.integer<int32_t>(i, 0, false);
        // With a tank length of 3000 and a cover width of 600, "-1900" gives 1900, and the older
        // "500" gives 3000 - 500 - 600 = 1900. Length (field 6) and cover 2's width (field 18)
        // come before this field (20), so both are already read. The sum is done in long long,
        // where negating the lowest int32_t does not overflow.
        const long long d = v < 1 ? -v : static_cast<long long>(o.length) - v - c2.width;
        // The bounds are those of the uint16_t member. With the same tank an older value of 2600
        // gives -200, which would wrap in the cast below; it is noted and the distance stays as it
        // was.
        if (d < 0 || d > 65535) {
            r.warn(out_of_range_text(r.text(i)));
            return;
        }
        c2.distance_from_left = uint16_t(d);
    };
    return f;
}

// Field 23 of older files: "1" copies cover 2's width into its filter diameter, another
// number is that diameter (field 45, read later, overrides either).
void read_old_cover2_filter(const FieldReader &r, int i, mat_osadnik &o)
{
    // Field 18 has set the width by now, so with a width of 600 "1" gives a diameter of 600, while
    // "400" gives 400. The writer puts "0" in this position, which sets the diameter to 0 until
    // field 45 supplies the real one; this field must therefore stay ahead of that one.
    mat_osadnik_wlaz &c2 = o.pokrywy[1];
    if (r.text(i) == QLatin1String("1"))
        c2.filter_diameter = c2.width;
    else
        c2.filter_diameter = r.integer<uint16_t>(i, c2.filter_diameter, false);
}

// The bottom thickness equals the wall thickness when the line has no field for it.
ListField<mat_studzienka> bottom_thickness_field()
{
    // field() still supplies the getter that writing uses; only the reading rule is replaced.
    ListField<mat_studzienka> f =
        field<mat_studzienka, Member<mat_studzienka, &mat_studzienka::bottom_thickness>>("bottom_thickness",
                                                                                           F::raw_whole);
    f.read = [](const FieldReader &r, int i, mat_studzienka &s) {
        // The fallback is the wall thickness just read from field 20, ahead of this one at 28.
        // Moving thickness behind it would copy the value from before the line was read.
        s.bottom_thickness = r.integer<uint16_t>(i, s.thickness, false);
    };
    return f;
}

} // namespace

// #member turns the member's path into the field's name, so renaming a member renames the field in
// the table as well. The name plays no part in how a list line is read, which goes by position.
#define PLAIN(R, member, form) field<R, Member<R, &R::member>>(#member, F::form)
#define ADDS(R, member, form) \
    field<R, Member<R, &R::dane_dodatkowe, &mat_adds::member>>("dane_dodatkowe." #member, F::form)
#define MAIN(R, member, form) field<R, Member<R, &R::dane_glowne, &mat_main::member>>("dane_glowne." #member, F::form)
// c is pasted into the name and also used as a template argument, so it must be a literal index.
#define COVER(c, member, form) \
    field<mat_osadnik, Cover<c, &mat_osadnik_wlaz::member>>("pokrywy[" #c "]." #member, F::form)

namespace {

// The order is the file format: a field put in the middle shifts the ones behind it, and existing
// lines would be read into the wrong members. The array size must equal the number of entries. Too
// small does not compile, but too large adds zeroed entries with a null name and form `whole`,
// each written as an extra "0".
const std::array<ListField<kolizja>, 16> crossing_fields = {{
    PLAIN(kolizja, wezel_id, whole),
    PLAIN(kolizja, odleglosc, real),
    PLAIN(kolizja, medium, text),
    PLAIN(kolizja, opis, text),
    PLAIN(kolizja, rzedna, real),
    PLAIN(kolizja, srednica, real),
    PLAIN(kolizja, pikieta_wezla, real),
    PLAIN(kolizja, srednica2, real),
    PLAIN(kolizja, projektowana, flag),
    PLAIN(kolizja, do_usuniecia, flag),
    PLAIN(kolizja, pol_odcinek_id, whole),
    PLAIN(kolizja, pol_wezel_id, whole),
    PLAIN(kolizja, pol_odleglosc, real),
    PLAIN(kolizja, wysokosc, real),
    PLAIN(kolizja, automat, flag),
    PLAIN(kolizja, kat, real),
}};

const std::array<ListField<oslonowa>, 8> tube_fields = {{
    PLAIN(oslonowa, wezel_id, whole),
    PLAIN(oslonowa, odleglosc, real),
    PLAIN(oslonowa, srednica, real),
    PLAIN(oslonowa, dlugosc, real),
    PLAIN(oslonowa, material, text),
    PLAIN(oslonowa, opis, text),
    PLAIN(oslonowa, pikieta_wezla, real),
    PLAIN(oslonowa, typ, text),
}};

const std::array<ListField<przekroj>, 8> section_fields = {{
    PLAIN(przekroj, wezel_id, whole),
    PLAIN(przekroj, odleglosc, real),
    PLAIN(przekroj, nazwa, text),
    PLAIN(przekroj, pikieta_wezla, real),
    PLAIN(przekroj, geo1, soil),
    PLAIN(przekroj, geo2, soil),
    PLAIN(przekroj, geo3, soil),
    PLAIN(przekroj, woda, real),
}};

// When a line stops before its seventh field, kreskowanie reads as "brak" instead of keeping the
// record's current text.
const std::array<ListField<teren_opis>, 7> terrain_fields = {{
    PLAIN(teren_opis, wezel_id, whole),
    PLAIN(teren_opis, odleglosc, real),
    PLAIN(teren_opis, pikieta_wezla, real),
    PLAIN(teren_opis, dlugosc, real),
    PLAIN(teren_opis, opis, text),
    PLAIN(teren_opis, skrot, text),
    field<teren_opis, Member<teren_opis, &teren_opis::kreskowanie>>("kreskowanie", F::text, u"brak"),
}};

const std::array<ListField<granica_opis>, 7> boundary_fields = {{
    PLAIN(granica_opis, wezel_id, whole),
    PLAIN(granica_opis, odleglosc, real),
    PLAIN(granica_opis, pikieta_wezla, real),
    PLAIN(granica_opis, opis_lewy, text),
    PLAIN(granica_opis, opis_prawy, text),
    PLAIN(granica_opis, automat, flag),
    PLAIN(granica_opis, kat, real),
}};

const std::array<ListField<rzedne_npm>, 7> ordinate_fields = {{
    PLAIN(rzedne_npm, wezel_id, whole),
    PLAIN(rzedne_npm, odleglosc, real),
    PLAIN(rzedne_npm, pikieta_wezla, real),
    PLAIN(rzedne_npm, rzedna1, real),
    PLAIN(rzedne_npm, rzedna2, real),
    PLAIN(rzedne_npm, linia, raw_whole),
    PLAIN(rzedne_npm, opis, text),
}};

// Integers of the tank and manhole lines are read as they stand.
const std::array<ListField<mat_osadnik>, 57> tank_fields = {{
    ADDS(mat_osadnik, nr, raw_whole),
    MAIN(mat_osadnik, nazwa, text),
    ADDS(mat_osadnik, opis, text),
    ADDS(mat_osadnik, producent, text),
    ADDS(mat_osadnik, indeks_kat, text),
    PLAIN(mat_osadnik, volume, raw_whole),
    PLAIN(mat_osadnik, length, raw_whole),
    PLAIN(mat_osadnik, width, raw_whole),
    PLAIN(mat_osadnik, height, raw_whole),
    PLAIN(mat_osadnik, height_inlet_bottom, raw_whole),
    PLAIN(mat_osadnik, height_outlet_bottom, raw_whole),
    PLAIN(mat_osadnik, inlet_diameter, raw_whole),
    tank_top_field(),
    PLAIN(mat_osadnik, r_bottom, raw_whole),
    COVER(0, width, raw_whole),
    COVER(0, length, raw_whole),
    COVER(0, distance_from_left, raw_whole),
    COVER(0, extension_height, raw_whole),
    COVER(1, width, raw_whole),
    COVER(1, length, raw_whole),
    cover2_distance_field(),
    COVER(1, extension_height, raw_whole),
    filler<mat_osadnik>("unused", F::fixed_zero),
    filler<mat_osadnik>("old cover 2 filter", F::fixed_zero, &read_old_cover2_filter),
    COVER(0, height, raw_whole),
    COVER(0, max_extension_count, raw_whole),
    COVER(1, height, raw_whole),
    COVER(1, max_extension_count, raw_whole),
    PLAIN(mat_osadnik, base1_distance_from_left, raw_whole),
    PLAIN(mat_osadnik, base1_width, raw_whole),
    PLAIN(mat_osadnik, base1_height, raw_whole),
    PLAIN(mat_osadnik, base2_distance_from_right, raw_whole),
    PLAIN(mat_osadnik, base2_width, raw_whole),
    filler<mat_osadnik>("unused", F::empty),
    PLAIN(mat_osadnik, basement_length, raw_whole),
    PLAIN(mat_osadnik, basement_width, raw_whole),
    PLAIN(mat_osadnik, basement_height, raw_whole),
    PLAIN(mat_osadnik, thickness, raw_whole),
    COVER(2, width, raw_whole),
    COVER(2, length, raw_whole),
    COVER(2, distance_from_left, raw_whole),
    COVER(2, extension_height, raw_whole),
    COVER(2, height, raw_whole),
    COVER(2, max_extension_count, raw_whole),
    COVER(0, filter_diameter, raw_whole),
    COVER(1, filter_diameter, raw_whole),
    COVER(2, filter_diameter, raw_whole),
    PLAIN(mat_osadnik, partition1_left, raw_whole),
    PLAIN(mat_osadnik, partition2_left, raw_whole),
    ADDS(mat_osadnik, kolor, colour),
    ADDS(mat_osadnik, material, text),
    ADDS(mat_osadnik, data, text),
    PLAIN(mat_osadnik, partition1_height, raw_whole),
    PLAIN(mat_osadnik, partition2_height, raw_whole),
    COVER(0, filter_top_to_pipe_bottom_distance, raw_whole),
    COVER(1, filter_top_to_pipe_bottom_distance, raw_whole),
    COVER(2, filter_top_to_pipe_bottom_distance, raw_whole),
}};

// The position of thickness ahead of bottom_thickness matters for reading, since the latter falls
// back on it.
const std::array<ListField<mat_studzienka>, 35> manhole_fields = {{
    ADDS(mat_studzienka, nr, raw_whole),
    MAIN(mat_studzienka, nazwa, text),
    ADDS(mat_studzienka, opis, text),
    ADDS(mat_studzienka, producent, text),
    ADDS(mat_studzienka, indeks_kat, text),
    PLAIN(mat_studzienka, height_all, raw_whole),
    PLAIN(mat_studzienka, height_bottom2inlet, raw_whole),
    PLAIN(mat_studzienka, height_ordinate, raw_whole),
    PLAIN(mat_studzienka, diameter, raw_whole),
    PLAIN(mat_studzienka, cover_diameter, raw_whole),
    PLAIN(mat_studzienka, cover_distance_from_border, raw_whole),
    PLAIN(mat_studzienka, cover_height, raw_whole),
    PLAIN(mat_studzienka, cone_height, raw_whole),
    PLAIN(mat_studzienka, extension_height, raw_whole),
    PLAIN(mat_studzienka, max_extension_count, raw_whole),
    PLAIN(mat_studzienka, fittings, text),
    PLAIN(mat_studzienka, inlets, text),
    PLAIN(mat_studzienka, height_above_terrain, raw_whole),
    PLAIN(mat_studzienka, kind, letter),
    ADDS(mat_studzienka, nazwa_wezla, text),
    PLAIN(mat_studzienka, thickness, raw_whole),
    PLAIN(mat_studzienka, anchor2ground, flag),
    PLAIN(mat_studzienka, without_bottom, flag),
    PLAIN(mat_studzienka, drop, flag),
    ADDS(mat_studzienka, kolor, colour),
    ADDS(mat_studzienka, material, text),
    ADDS(mat_studzienka, data, text),
    PLAIN(mat_studzienka, katy_wylotow, normalised_text),
    bottom_thickness_field(),
    PLAIN(mat_studzienka, filter_diameter, raw_whole),
    PLAIN(mat_studzienka, filter_top_to_pipe_bottom_distance, raw_whole),
    PLAIN(mat_studzienka, korekta_wysokosci, raw_whole),
    PLAIN(mat_studzienka, drop_corr_y, raw_whole),
    PLAIN(mat_studzienka, drop_diameter, raw_whole),
    PLAIN(mat_studzienka, drop_inside, flag),
}};

// The member path is variadic because it holds one or two pointers separated by commas. The key is
// given separately, as it differs from the member's name, e.g. "producer" for producent.
#define PIPE(key, form, ...) \
    field<mat_rura_typosz, Member<mat_rura_typosz, __VA_ARGS__>>(key, F::form)

const std::array<ListField<mat_rura_typosz>, 20> pipe_keys = {{
    PIPE("name", value, &mat_rura_typosz::dane_glowne, &mat_main::nazwa),
    field<mat_rura_typosz, Member<mat_rura_typosz, &mat_rura_typosz::dane_dodatkowe, &mat_adds::typ>>("type", F::value,
                                                                                                      u"pipe"),
    PIPE("description", value, &mat_rura_typosz::dane_dodatkowe, &mat_adds::opis),
    PIPE("producer", value, &mat_rura_typosz::dane_dodatkowe, &mat_adds::producent),
    PIPE("index", value, &mat_rura_typosz::dane_dodatkowe, &mat_adds::indeks_kat),
    PIPE("color", colour, &mat_rura_typosz::dane_dodatkowe, &mat_adds::kolor),
    PIPE("material", value, &mat_rura_typosz::dane_dodatkowe, &mat_adds::material),
    PIPE("date", value, &mat_rura_typosz::dane_dodatkowe, &mat_adds::data),
    PIPE("diameter", value_list, &mat_rura_typosz::srednice),
    PIPE("thickness", normalised_value_list, &mat_rura_typosz::grubosci),
    PIPE("indexes", value_list, &mat_rura_typosz::indeksy),
    PIPE("length", value_list, &mat_rura_typosz::dlugosci),
    PIPE("class", value, &mat_rura_typosz::klasa),
    PIPE("sdr", value, &mat_rura_typosz::sdr),
    PIPE("sn", value, &mat_rura_typosz::sn),
    PIPE("pn", value, &mat_rura_typosz::pn),
    PIPE("mop", value, &mat_rura_typosz::mop),
    PIPE("roughness", value, &mat_rura_typosz::chropowatosc),
    PIPE("medium", value, &mat_rura_typosz::medium),
    PIPE("id", whole, &mat_rura_typosz::dane_glowne, &mat_main::indeks),
}};

#undef PIPE

} // namespace

#undef PLAIN
#undef ADDS
#undef MAIN
#undef COVER

// The lines hold spans, not copies, so the tables must outlive them; both have static storage.
// Entry numbers follow the prefix: the second crossing is written under the key "ko1".
const ListLine<kolizja> crossing_line = {"ko", crossing_fields};
const ListLine<oslonowa> tube_line = {"ro", tube_fields};
// `true` puts a separator after the last field too: 8 fields give 8 separators here, while the 16
// fields of a crossing give 15.
const ListLine<przekroj> section_line = {"pr", section_fields, true};
const ListLine<teren_opis> terrain_line = {"te", terrain_fields};
const ListLine<granica_opis> boundary_line = {"gr", boundary_fields};
const ListLine<rzedne_npm> ordinate_line = {"rz", ordinate_fields};
const ListLine<mat_osadnik> tank_line = {"m_os", tank_fields, true};
const ListLine<mat_studzienka> manhole_line = {"m_st", manhole_fields};
const std::span<const ListField<mat_rura_typosz>> pipe_section_keys = pipe_keys;

// The value must hold the alternative that belongs to the form, or std::get throws. The forms
// fixed_zero and empty do not look at it, which lets list_line_value pass 0 for a field without a
// getter.
QString list_field_text(ListFieldForm form, const ListFieldValue &value)
{
    switch (form) {
    case F::whole:
    case F::raw_whole: return QString::number(std::get<long long>(value));
    case F::whole_pair: {
        const auto &[s1, s2] = std::get<std::pair<long long, long long>>(value);
        // Ordinates 120 and 120 give "120", while 120 and 135 give "120/135".
        return s1 == s2 ? QString::number(s1) : QString::number(s1) + QLatin1Char('/') + QString::number(s2);
    }
    case F::real: return real_text(std::get<double>(value));
    case F::flag: return std::get<long long>(value) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case F::text: return list_text(std::get<QString>(value));
    case F::normalised_text: return list_text(popraw_separator(std::get<QString>(value)));
    case F::soil: return soil_text(std::get<QString>(value));
    case F::colour: return platform::colour_to_text(colour_value(std::get<long long>(value)));
    case F::letter: {
        const QString &letter = std::get<QString>(value);
        return letter.isEmpty() ? QStringLiteral("0") : list_text(letter);
    }
    case F::fixed_zero: return QStringLiteral("0");
    // Leaves the switch for the empty text returned at the end.
    case F::empty: break;
    case F::value: return value_text(std::get<QString>(value));
    case F::value_list:
    case F::normalised_value_list: {
        QString text;
        // The separator follows the last entry as well, so the entries 110 and 125 give two
        // separators, and an empty list gives an empty text.
        for (const QString &entry : std::get<QStringList>(value))
            text += list_text(form == F::normalised_value_list ? popraw_separator(entry) : entry) + list_separator;
        return text;
    }
    }
    return {};
}

namespace {
// Field i as a whole pair, each side rounded to an integer; none when absent or empty,
// or when a side lies beyond ±max (noted).
std::optional<ListFieldValue> read_whole_pair(const FieldReader &f, int i, long long max)
{
    if (!f.has(i) || f.text(i).isEmpty())
        return std::nullopt;
    const dwie_wart pair = f.pair(i);
    const double s1 = zaokraglij_do(0, pair.s1);
    const double s2 = zaokraglij_do(0, pair.s2);
    // Checked as doubles before the casts below, because converting a double that does not fit
    // into long long is undefined. One side out of range drops the whole pair, so the two members
    // are not set from different sources.
    if (std::fabs(s1) > double(max) || std::fabs(s2) > double(max)) {
        f.warn(out_of_range_text(f.text(i)));
        return std::nullopt;
    }
    return std::pair<long long, long long>{(long long)s1, (long long)s2};
}
} // namespace

std::optional<ListFieldValue> read_list_field(const FieldReader &f, int i, ListFieldForm form,
                                              const ListFieldValue &current, long long min, long long max,
                                              const char16_t *absent_text)
{
    // An empty result tells read_list_line to skip the setter. Real, text and soil instead hand
    // the current value to the reader as the fallback and always return something. Flag,
    // normalised_text, colour and letter do not use the current value at all, so their members are
    // overwritten even when the field is absent.
    switch (form) {
    case F::whole:
    case F::raw_whole:
        if (const auto v = f.whole(i, min, max, form == F::whole))
            return *v;
        return std::nullopt;
    // Only max is passed on, as the limit for both signs; min has no effect on a pair.
    case F::whole_pair: return read_whole_pair(f, i, max);
    case F::real: return f.real(i, std::get<double>(current));
    case F::flag: return f.flag(i) ? 1LL : 0LL;
    case F::text:
    // A given absent_text takes the place of the current value as the fallback.
    case F::soil: return f.text(i, absent_text ? QString::fromUtf16(absent_text) : std::get<QString>(current));
    case F::normalised_text: return popraw_separator(f.text(i));
    case F::colour: return (long long)f.colour(i);
    // An empty text is passed on as it is; from_value turns it into '0'.
    case F::letter: return f.text(i);
    case F::fixed_zero:
    case F::empty:
    // The value forms belong to pipe-section keys and give nothing here, so a list-line field
    // declared with one of them would be written but not read back.
    case F::value:
    case F::value_list:
    case F::normalised_value_list: break;
    }
    return std::nullopt;
}
