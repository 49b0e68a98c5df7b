// Statistics of the profile shown and of the project as the statistics last computed
// them, the counts of the bill of materials, and the treatment-plant page.
#include "templates/tag_families.h"

#include "core/helpers/number_helpers.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/objects/object_kinds.h"
#include "core/records/earthwork_slots.h"
#include "core/records/network_types.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"

#include <cmath>
#include <functional>

namespace {

// A value as text; `decimals` is the number of decimals of a real value: 2 ("%f") unless
// the tag asks for others, which are rounded from the value itself, not from its text.
using StatisticValue = std::function<QString(const TagProject &t, int decimals)>;

QString f(double x, int decimals) { return tekst_wyswietlany(x, decimals); }
// For counts and whole-number inputs: the cast cuts the fraction off towards zero, so 2.9 would
// give "2".
QString d(double x) { return QString::number(static_cast<int64_t>(x)); }
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Null when the project has no profiles or the index lies past the last one, so callers must test
// it. The pointer goes into the project's own list and is meant for the current lookup.
const odcinek *shown_profile(const TagProject &t)
{
    return t.active_profile < t.profiles.size() ? &t.profiles[t.active_profile] : nullptr;
}

// Turns a function of one profile into a function of the project, so that profile figures fit the
// same table as project figures. Without a shown profile the tag is still known, but its value is
// the empty text and not "0".
StatisticValue profile_value(std::function<QString(const odcinek &, int)> value)
{
    // The function is captured by copy because the result lives on in a static table. The profile
    // is looked up at each call, so a change of the shown profile takes effect without rebuilding
    // the table.
    return [value](const TagProject &t, int decimals) {
        const odcinek *o = shown_profile(t);
        return o ? value(*o, decimals) : QString();
    };
}

// The slot number indexes the shown profile's own figures; project_slot uses the same numbers for
// the project's sums.
StatisticValue profile_slot(std::size_t s)
{
    return profile_value([s](const odcinek &o, int decimals) { return f(o.objetosci[s], decimals); });
}

// Needs no shown profile, so it gives a number where profile_slot would give the empty text.
StatisticValue project_slot(std::size_t s)
{
    return [s](const TagProject &t, int decimals) { return f(t.project.sumy_profili[s], decimals); };
}

// The stored project sum, from which the drain length, the gravel and sand volumes and the
// geotextile length are all worked out.
double drain_length(const TagProject &t) { return t.project.sumy_profili[slot::dlugosc_drenazu]; }

// Loads of surplus soil: the exchanged soil less the embankment, loosened by 1.4, in loads
// of 15 m³, rounded up; no surplus needs no load.
QString surplus_loads(const TagProject &t, int)
{
    const double surplus = t.project.sumy_profili[slot::objetosc_wymiany] - t.project.sumy_profili[slot::objetosc_nasypow];
    // Exchanged 100 m³ and embankment 40 m³ leave 60; loosened that is 84, or 5.6 loads, so "6".
    // With the two swapped the quotient is -5.6, which rounds up to -5 and is raised to 0.
    return d(std::max(0.0, std::ceil(surplus * 1.4 / 15.0)));
}

// The backfill of the trenches: the excavation less the bedding and the surround, as the
// shipped calculation scheme prices it.
QString backfill(const TagProject &t, int decimals)
{
    // The stored sums are subtracted unrounded and the result is rounded once: 100 less 10.004
    // less 20.004 is 69.992, shown with two decimals as 69.99, where rounded terms would give
    // 70.00.
    const auto &sums = t.project.sumy_profili;
    return f(sums[slot::objetosc_wykopow] - sums[slot::objetosc_podsypki] - sums[slot::objetosc_obsypki], decimals);
}

// The object text of the first node of the profile shown whose object names the block of
// the tank part; empty when no node does.
QString tank_part_node(const TagProject &t, const char *code)
{
    const odcinek *o = shown_profile(t);
    const QString block = blok_obiektu(QString::fromLatin1(code));
    // An unknown block must stop here: every text contains the empty string, so the search below
    // would return the object of the first node, whatever it is.
    if (!o || block.isEmpty())
        return QString();
    // Nodes are tried in their stored order and the first match wins, so a second tank of the same
    // kind in the profile is not reported.
    for (const wezel &w : o->wezly)
        if (w.obiekt.contains(block, Qt::CaseInsensitive))
            return w.obiekt;
    return QString();
}

// A figure of the drawn profiles of one network type (letter of `litery_sieci`) summed.
double network_sum(const TagProject &t, QChar letter, double odcinek::*figure)
{
    // The member pointer picks the figure, so lengths and segment counts share one filter:
    // profiles not drawn or without nodes are left out. A type with no matching profile gives 0,
    // not the empty text.
    double sum = 0.0;
    for (const odcinek &o : t.profiles)
        if (o.rysuj && !o.wezly.empty() && o.networktype == letter)
            sum += o.*figure;
    return sum;
}

// The length and the number of segments of each network type, by the type's letter
// ("stat_adlugosc_d" is the length of the sanitary sewers): what a calculation scheme
// needs to price the works of one kind of network only.
QHash<QString, StatisticValue> with_network_tags(QHash<QString, StatisticValue> tags)
{
    // Each letter adds four names, a Polish and an English one for both figures: for "d" these are
    // stat_adlugosc_d, stat_alength_d, stat_ailosc_odcinkow_d and stat_asections_quantity_d. The
    // sums are made anew at each lookup, while the tags without a letter read stored project
    // totals.
    for (const char16_t l : litery_sieci) {
        const QChar letter(l);
        // The letter is captured by value, as the function outlives this pass of the loop.
        const StatisticValue length = [letter](const TagProject &t, int n) {
            return f(network_sum(t, letter, &odcinek::dlugosc_pikietazu), n);
        };
        // The count is held as a real number but written without decimals, so the requested number
        // of decimals is ignored here.
        const StatisticValue segments = [letter](const TagProject &t, int) {
            return platform::format_fixed(network_sum(t, letter, &odcinek::ilosc_odcinkow), 0);
        };
        for (const char *name : {"stat_adlugosc_", "stat_alength_"})
            tags.insert(QString::fromLatin1(name) + letter, length);
        for (const char *name : {"stat_ailosc_odcinkow_", "stat_asections_quantity_"})
            tags.insert(QString::fromLatin1(name) + letter, segments);
    }
    return tags;
}

// The table of names to value functions. The spelling does not tell the source reliably: stat_area
// reads the shown profile and stat_aarea the project, but stat_joins_amount and stat_wall_quantity
// read the project too. Entries 4 to 10 of stat_projektu are, in order, greatest and least depth,
// greatest and least slope, length, number of segments and longest segment; they are addressed by
// bare number, so a change of that order must be repeated here.
const QHash<QString, StatisticValue> &statistics_tags()
{
    // Built at the first call and kept. Functions that ignore the decimals still obey a "|N" in
    // the end, because post_processed in the tag engine formats any value that parses as a number
    // once more.
    static const QHash<QString, StatisticValue> tags = with_network_tags(tag_names<StatisticValue>({
        {"stat_objetosc_wymiany", "stat_volume_to_exchange", profile_slot(slot::objetosc_wymiany)},
        {"stat_objetosc_nasypow", "stat_volume_embankment", profile_slot(slot::objetosc_nasypow)},
        {"stat_objetosc_wykopow", "stat_volume_excavation", profile_slot(slot::objetosc_wykopow)},
        {"stat_objetosc_obsypki", "stat_volume_sidefill", profile_slot(slot::objetosc_obsypki)},
        {"stat_objetosc_podsypki", "stat_volume_bedding", profile_slot(slot::objetosc_podsypki)},
        {"stat_powierzchnia_uzbrojenia", "stat_infrastructure_area", profile_slot(slot::powierzchnia_uzbrojenia)},
        {"stat_powierzchnia_darni", "stat_area", profile_slot(slot::powierzchnia_darni)},
        {"stat_powierzchnia_scian", "stat_walls_area", profile_slot(slot::powierzchnia_scian)},
        {"stat_zaglebienie_maks", "stat_depth_max", profile_value([](const odcinek &o, int n) { return f(o.zaglebienie_maks, n); })},
        {"stat_zaglebienie_min", "stat_depth_min", profile_value([](const odcinek &o, int n) { return f(o.zaglebienie_min, n); })},
        {"stat_spadek_maks", "stat_slope_max", profile_value([](const odcinek &o, int n) { return f(o.spadek_maks, n); })},
        {"stat_spadek_min", "stat_slope_min", profile_value([](const odcinek &o, int n) { return f(o.spadek_min, n); })},
        {"stat_dlugosc", "stat_length", profile_value([](const odcinek &o, int n) { return f(o.dlugosc_pikietazu, n); })},
        {"stat_ilosc_odcinkow", "stat_sections_quantity",
         profile_value([](const odcinek &o, int) { return platform::format_fixed(o.ilosc_odcinkow, 0); })},
        {"stat_odcinek_maks", "stat_section_max", profile_value([](const odcinek &o, int n) { return f(o.odcinek_maks, n); })},

        {"stat_ailosc_kolizji", "stat_acrossings_count", [](const TagProject &t, int) { return d(t.project.ilosc_kolizji); }},
        {"stat_aobjetosc_wymiany", "stat_avolume_to_exchange", project_slot(slot::objetosc_wymiany)},
        {"stat_aobjetosc_nasypow", "stat_avolume_embankment", project_slot(slot::objetosc_nasypow)},
        {"stat_aobjetosc_wykopow", "stat_avolume_excavation", project_slot(slot::objetosc_wykopow)},
        {"stat_aobjetosc_obsypki", "stat_avolume_sidefill", project_slot(slot::objetosc_obsypki)},
        {"stat_aobjetosc_podsypki", "stat_avolume_bedding", project_slot(slot::objetosc_podsypki)},
        {"stat_aobjetosc_zasypki", "stat_avolume_backfill", backfill},
        {"stat_apowierzchnia_uzbrojenia", "stat_ainfrastructure_area", project_slot(slot::powierzchnia_uzbrojenia)},
        {"stat_apowierzchnia_darni", "stat_aarea", project_slot(slot::powierzchnia_darni)},
        {"stat_apowierzchnia_scian", "stat_awalls_area", project_slot(slot::powierzchnia_scian)},
        {"stat_azaglebienie_maks", "stat_adepth_max", [](const TagProject &t, int n) { return f(t.project.stat_projektu[4], n); }},
        {"stat_azaglebienie_min", "stat_adepth_min", [](const TagProject &t, int n) { return f(t.project.stat_projektu[5], n); }},
        {"stat_aspadek_maks", "stat_aslope_max", [](const TagProject &t, int n) { return f(t.project.stat_projektu[6], n); }},
        {"stat_aspadek_min", "stat_aslope_min", [](const TagProject &t, int n) { return f(t.project.stat_projektu[7], n); }},
        {"stat_adlugosc", "stat_alength", [](const TagProject &t, int n) { return f(t.project.stat_projektu[8], n); }},
        {"stat_ailosc_odcinkow", "stat_asections_quantity", [](const TagProject &t, int) { return platform::format_fixed(t.project.stat_projektu[9], 0); }},
        {"stat_aodcinek_maks", "stat_asection_max", [](const TagProject &t, int n) { return f(t.project.stat_projektu[10], n); }},
        {"stat_ailosc_wcinek", "stat_joins_amount", [](const TagProject &t, int) { return d(t.project.ilosc_wcinek); }},
        {"stat_ailosc_przejsc_przez_sciane", "stat_wall_quantity", [](const TagProject &t, int) { return d(t.project.ilosc_przejsc); }},
        {"stat_aobjetosc_wykopu_pod_osadniki", "stat_tank_excavation_volume", [](const TagProject &t, int n) { return f(t.project.suma_wykopow_osadnikow, n); }},
        {"stat_ailosc_wywozow_nadmiaru_ziemi", "stat_yield_surplus_disposal_quantity", surplus_loads},
        {"stat_ailosc_pompowni", "stat_pumpstation_quantity", [](const TagProject &t, int) { return d(t.project.ilosc_pompowni); }},
        {"jest_pompownia", "pumpstation_exists", [](const TagProject &t, int) { return flag(t.project.ilosc_pompowni > 0); }},
        {"wentylacja_sciana_wewn", "ventilation_wall_inside", [](const TagProject &t, int) { return flag(t.view.rb_VentWallInside); }},
        {"wentylacja_sciana_zewn", "ventilation_wall_outside", [](const TagProject &t, int) { return flag(t.view.rb_VentWallOutside); }},
        {"wentylacja_maszt", "ventilation_mast", [](const TagProject &t, int) { return flag(t.view.cb_VentMast); }},
        {"wykop_podsypka_wysokosc", "trench_bedding_height", [](const TagProject &t, int) { return platform::format_general(t.podsypka); }},
        {"wykop_obsypka_wysokosc", "trench_sidefill_height", [](const TagProject &t, int) { return platform::format_general(t.obsypka); }},
    }));
    return tags;
}

// Most values are the inputs of the view; the drain length and the tank volume are project sums,
// and o_osadnik and o_separator search the shown profile's nodes. The drain length is therefore
// not the number of trenches times the trench length entered. Gravel and sand are length times
// layer height times 0.5: 60 m with a 0.3 m layer gives 9 m³. The filter sides become double
// before they are multiplied, so the area is not computed in the inputs' own type. An empty pump
// station distance reads "0", an empty vent length stays empty.
const QHash<QString, StatisticValue> &treatment_tags()
{
    static const QHash<QString, StatisticValue> tags = tag_names<StatisticValue>({
        {"o_filtr_szerokosc", "o_filter_width", [](const TagProject &t, int) { return d(t.view.tb_SandFilterWidth); }},
        {"o_filtr_dlugosc", "o_filter_length", [](const TagProject &t, int) { return d(t.view.tb_SandFilterLength); }},
        {"o_filtr_powierzchnia", "o_filter_area",
         [](const TagProject &t, int n) { return f(double(t.view.tb_SandFilterWidth) * double(t.view.tb_SandFilterLength), n); }},
        {"o_drenaz_ilosc_nitek", "o_drain_trench_quantity", [](const TagProject &t, int) { return d(t.view.tb_DrainageTrenchAmount); }},
        {"o_drenaz_dlugosc_nitki", "o_drain_trench_length", [](const TagProject &t, int) { return d(t.view.tb_DrainageTrenchLength); }},
        {"o_drenaz_ilosc_poletek", "o_drain_field_quantity", [](const TagProject &t, int) { return d(t.view.se_DrainageBedsAmount); }},
        {"o_drenaz_dlugosc", "o_drain_length", [](const TagProject &t, int n) { return f(drain_length(t), n); }},
        {"o_drenaz_objetosc_zwiru", "o_gravel_volume", [](const TagProject &t, int n) { return f(drain_length(t) * t.wys_drenaz_zwir * 0.5, n); }},
        {"o_drenaz_objetosc_piasku", "o_sand_volume", [](const TagProject &t, int n) { return f(drain_length(t) * t.wys_drenaz_piasek * 0.5, n); }},
        {"o_geowloknina_dlugosc", "o_geotextile_length", [](const TagProject &t, int n) { return f(drain_length(t) * 0.5, n); }},
        {"o_objetosc_osadnikow", "o_septic_tanks_volume", [](const TagProject &t, int n) { return f(t.project.suma_objetosci_osadnikow, n); }},
        {"o_osadnik", "o_septic_tank", [](const TagProject &t, int) { return tank_part_node(t, "osadn"); }},
        {"o_separator", "o_separator", [](const TagProject &t, int) { return tank_part_node(t, "separ"); }},
        {"o_went_dlugosc", "o_vent_length", [](const TagProject &t, int) { return t.view.e_VentLength; }},
        {"o_odl_pompowni", "o_pumpstation_distance",
         [](const TagProject &t, int) { return t.view.e_ElectrLength.isEmpty() ? QStringLiteral("0") : t.view.e_ElectrLength; }},
    });
    return tags;
}

// The decimals of a real value: those the tag asks for, else the two of "%f". A value
// rounded to two decimals first and then to fewer is rounded twice (289,247 became
// 289,25 and then 289,3).
int decimals_of(const ParsedTag &tag) { return tag.precision_given ? tag.precision : 2; }

} // namespace

// No value means the name is not in this table, and zamien keeps what another family found. An
// empty text means the tag is known but has nothing to show, and it replaces the earlier value.
std::optional<QString> statistics_tag(const ParsedTag &tag, const TagContext &c)
{
    // The name must come from parse_tag, with its modifiers taken off; with "|1" still attached it
    // would not be found.
    const auto value = statistics_tags().constFind(tag.name);
    if (value == statistics_tags().constEnd())
        return std::nullopt;
    // decimals_of gives 2 when the tag asks for none, not the 4 that ParsedTag holds by default.
    // For "|1" the function gets 1 and rounds the full value directly.
    return (*value)(tag_project(c), decimals_of(tag));
}

// Follows the same contract as statistics_tag. zamien asks it afterwards, so a name entered in
// both tables would take its value from here.
std::optional<QString> treatment_tag(const ParsedTag &tag, const TagContext &c)
{
    const auto value = treatment_tags().constFind(tag.name);
    if (value == treatment_tags().constEnd())
        return std::nullopt;
    return (*value)(tag_project(c), decimals_of(tag));
}
