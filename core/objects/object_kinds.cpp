/*
 * Translates node kind texts into groups, display names and categories, and display names back
 * into kinds, from one constant table. Display names are fetched from the caption table at each
 * call, so both directions follow the current translation. Both compare names in lower case and
 * without "&", which lets a name given out by one be found again by the other. The tank test also
 * looks for drawing block names inside the object text.
 */
#include "core/objects/object_kinds.h"

#include "core/objects/object_kind_captions.h"

#include <array>
#include <optional>
#include <string_view>

namespace {
// A kind in group none fails every group key, "all" included.
enum class KindGroup : uint8_t { tank_like, manholes, building_like, other, fittings, none };

// One kind: its text, where its display name comes from (a caption of the caption table,
// or a fixed text; neither means the kind text itself) and its group.
struct KindEntry {
    std::u16string_view kind;
    const char *caption;
    std::u16string_view fixed_name;
    KindGroup group;
};

// Row order matters where two captions are equal after lower-casing: nazwa2obiekt returns the
// first. The size must equal the number of rows: a larger one pads the array with empty kinds
// whose zero group is tank_like, and an empty object text would then count as a tank.
constexpr std::array<KindEntry, 33> kinds{{
    {u"osadnik", "mi_SepticTank", {}, KindGroup::tank_like},
    {u"oczyszczalnia", "mi_SewageTreatmentPlant", {}, KindGroup::tank_like},
    {u"filtr", nullptr, u"Filtr doczyszczający", KindGroup::tank_like},
    {u"separatort", "mi_GreaseSeparator", {}, KindGroup::tank_like},
    {u"separatoro", "mi_OilSeparator", {}, KindGroup::tank_like},
    {u"deszcz", "mi_RainwaterTank", {}, KindGroup::tank_like},
    {u"lpg_tank", "mi_lpgTank", {}, KindGroup::tank_like},
    {u"sump", "mi_Sump", {}, KindGroup::manholes},
    {u"rewizyjna", "obj_InspectionManhole", {}, KindGroup::manholes},
    {u"wodomierzowa", "obj_WaterMeterManhole", {}, KindGroup::manholes},
    {u"pipe", "a_PipeSystem", {}, KindGroup::none},
    {u"budynek", "mi_Building", {}, KindGroup::building_like},
    {u"rynna", "mi_Gutter", {}, KindGroup::building_like},
    {u"szafkb", "mi_GasBoxOnTheWall", {}, KindGroup::building_like},
    {u"zestaw wodomierzowy", "mi_WaterMeterSet", {}, KindGroup::building_like},
    {u"wejscie do budynku", "mi_BuildingEntrance", {}, KindGroup::building_like},
    {u"rów", "mi_TrenchSlope", {}, KindGroup::other},
    {u"szafka", "mi_GasBox", {}, KindGroup::other},
    {u"zbiornikw", "mi_Reservoir", {}, KindGroup::other},
    {u"pion", "mi_Stack", {}, KindGroup::other},
    {u"nawiertka", "mi_ClampSaddle", {}, KindGroup::fittings},
    {u"trójnik", "mi_PipeTee", {}, KindGroup::fittings},
    {u"rurociąg", "mi_Pipe", {}, KindGroup::fittings},
    {u"hydrant nadz.", "mi_GroundHydrant", {}, KindGroup::fittings},
    {u"hydrant podz.", "mi_UndergroundHydrant", {}, KindGroup::fittings},
    {u"zasuwa", "mi_GateValve", {}, KindGroup::fittings},
    {u"kolano", "mi_Elbow", {}, KindGroup::fittings},
    {u"zawor", "mi_Valve", {}, KindGroup::fittings},
    {u"przejscie", "mi_Transition", {}, KindGroup::fittings},
    {u"zdroj", "mi_StreetWaterPump", {}, KindGroup::fittings},
    {u"odpowietrznik", "mi_Deaerator", {}, KindGroup::fittings},
    {u"spust", "mi_DrainValve", {}, KindGroup::fittings},
    {u"grupa", nullptr, {}, KindGroup::fittings},
}};

// Captions that name a kind besides the kinds' own display names.
struct ExtraName {
    const char *caption;
    std::u16string_view kind;
};
// Searched after the whole kinds table, so a kind's own name wins. With the built-in captions
// "zbiornik" matches no kind row and gives "osadnik" here.
constexpr std::array<ExtraName, 3> extra_names{{
    {"mi_Tank", u"osadnik"},
    {"mi_Fittings", u"armatura"},
    {"mi_Other", u"inne"},
}};

constexpr std::u16string_view fittings_category = u"armatura";
constexpr std::u16string_view other_category = u"inne";

QString text_of(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// The match is exact, letter case included. jest_obiekt2 lower-cases its text first and
// obiekt2nazwa does not, so "Osadnik" is found by the former only. The returned pointer refers to
// the constant table and stays valid.
const KindEntry *find_kind(const QString &kind)
{
    for (const KindEntry &entry : kinds)
        if (QStringView(kind) == QStringView(entry.kind.data(), qsizetype(entry.kind.size())))
            return &entry;
    return nullptr;
}

QString display_name(const KindEntry &entry)
{
    // A caption name takes precedence, even when its caption is empty. "filtr" has none and uses
    // its fixed text; "grupa" has neither and shows its own kind text.
    if (entry.caption)
        return object_kind_caption(QString::fromLatin1(entry.caption));
    if (!entry.fixed_name.empty())
        return text_of(entry.fixed_name);
    return text_of(entry.kind);
}

QString comparable(QString name)
{
    return name.remove(QChar(u'&')).toLower();
}

bool group_matches(KindGroup group, const QString &key)
{
    // Must come before the keys, since the final test for "all" would otherwise accept the
    // pipe-system object.
    if (group == KindGroup::none)
        return false;
    if (key == u"osadnikopodobne")
        return group == KindGroup::tank_like;
    if (key == u"budynkopodobne")
        return group == KindGroup::building_like;
    if (key == u"studzienki")
        return group == KindGroup::manholes;
    // Building-like kinds answer to two keys: "rynna" is true for "inne" and "budynkopodobne",
    // "rów" for "inne" but not for the other.
    if (key == u"inne")
        return group == KindGroup::building_like || group == KindGroup::other;
    if (key == u"armatura")
        return group == KindGroup::fittings;
    if (key == u"vars")
        return group == KindGroup::building_like || group == KindGroup::other ||
               group == KindGroup::fittings;
    return key == u"all";
}

// The category a kind is shown under in the category list, none when it has none.
std::optional<QString> category_caption(const QString &oryg, const KindEntry *entry)
{
    // The category texts have no row in the kinds table, so they are compared directly; entry is
    // null for them.
    const bool fitting = oryg == text_of(fittings_category) ||
                         (entry && entry->group == KindGroup::fittings);
    if (fitting)
        return object_kind_caption(QStringLiteral("mi_Fittings"));
    const bool other = oryg == text_of(other_category) ||
                       (entry && (entry->group == KindGroup::building_like ||
                                  entry->group == KindGroup::other));
    if (other)
        return object_kind_caption(QStringLiteral("mi_Other"));
    // No value, as distinct from an empty caption, tells obiekt2nazwa to go on to the kind's own
    // name.
    return std::nullopt;
}
} // namespace

bool jest_obiekt2(const QString &oryg, const QString &typ)
{
    // Only the kind is lower-cased; the group key has to be given exactly.
    const KindEntry *entry = find_kind(oryg.toLower());
    return entry && group_matches(entry->group, typ);
}

QString obiekt2nazwa(const QString &oryg, bool lista_kategorii)
{
    const KindEntry *entry = find_kind(oryg);
    if (lista_kategorii) {
        // Tanks, manholes, the pipe system and unknown texts have no category and fall through to
        // the last return.
        if (const auto category = category_caption(oryg, entry))
            return comparable(*category);
    } else if (oryg == text_of(fittings_category) || oryg == text_of(other_category)) {
        return {};
    }
    return comparable(entry ? display_name(*entry) : oryg);
}

QString nazwa2obiekt(const QString &oryg)
{
    // An "&" in the input is kept and prevents a match, so the name should come without its
    // accelerator mark, as obiekt2nazwa returns it.
    const QString needle = oryg.toLower();
    // Without this an empty name would match the first kind whose caption is empty.
    if (needle.isEmpty())
        return oryg;
    // The group test skips "pipe", so its caption comes back unchanged instead of as a kind.
    for (const KindEntry &entry : kinds)
        if (entry.group != KindGroup::none && comparable(display_name(entry)) == needle)
            return text_of(entry.kind);
    for (const ExtraName &extra : extra_names)
        if (comparable(object_kind_caption(QString::fromLatin1(extra.caption))) == needle)
            return text_of(extra.kind);
    return oryg;
}

QString blok_obiektu(const QString &kod)
{
    static const std::array<std::pair<const char *, const char *>, 7> blocks{{
        {"osadn", "epurbloc"},
        {"separ", "sl-sg"},
        {"zloze", "sl-fe"},
        {"rozdz", "sl-rr"},
        {"zamyk", "sl-rbou"},
        {"zbier", "sl-rcolv"},
        {"napow", "sl-rap"},
    }};
    for (const auto &[code, block] : blocks)
        if (kod == QLatin1String(code))
            return QString::fromLatin1(block);
    return {};
}

bool jest_zbiornikowy(const QString &obiekt)
{
    const QString k = obiekt.toLower();
    // The block name may stand anywhere in the text: "epurbloc 3" counts as a tank. Each code
    // listed here must be known to blok_obiektu, because an unknown one gives an empty text, which
    // every string contains.
    for (const char *kod : {"osadn", "separ", "zloze"})
        if (k.contains(blok_obiektu(QString::fromLatin1(kod))))
            return true;
    return jest_obiekt2(obiekt, QStringLiteral("osadnikopodobne"));
}
