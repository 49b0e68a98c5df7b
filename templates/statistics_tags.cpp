// Statistics of the profile shown and of the project as the statistics last computed
// them, the counts of the bill of materials, and the treatment-plant page.
#include "templates/tag_families.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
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
using StatisticValue = std::function<QString(int decimals)>;

QString f(double x, int decimals) { return tekst_wyswietlany(x, decimals); }
QString d(double x) { return QString::number(static_cast<int64_t>(x)); }
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

const odcinek *shown_profile() { return aktywny_profil < odcinki.size() ? &odcinki[aktywny_profil] : nullptr; }

StatisticValue profile_value(std::function<QString(const odcinek &, int)> value)
{
    return [value](int decimals) {
        const odcinek *o = shown_profile();
        return o ? value(*o, decimals) : QString();
    };
}

StatisticValue profile_slot(std::size_t s)
{
    return profile_value([s](const odcinek &o, int decimals) { return f(o.objetosci[s], decimals); });
}

StatisticValue project_slot(std::size_t s)
{
    return [s](int decimals) { return f(biezacy_projekt.sumy_profili[s], decimals); };
}

double drain_length() { return biezacy_projekt.sumy_profili[slot::dlugosc_drenazu]; }

// Loads of surplus soil: the exchanged soil less the embankment, loosened by 1.4, in loads
// of 15 m³, rounded up; no surplus needs no load.
QString surplus_loads(int)
{
    const double surplus = biezacy_projekt.sumy_profili[slot::objetosc_wymiany]
                           - biezacy_projekt.sumy_profili[slot::objetosc_nasypow];
    return d(std::max(0.0, std::ceil(surplus * 1.4 / 15.0)));
}

// The backfill of the trenches: the excavation less the bedding and the surround, as the
// shipped calculation scheme prices it.
QString backfill(int decimals)
{
    const auto &sums = biezacy_projekt.sumy_profili;
    return f(sums[slot::objetosc_wykopow] - sums[slot::objetosc_podsypki] - sums[slot::objetosc_obsypki], decimals);
}

// The object text of the first node of the profile shown whose object names the block of
// the tank part; empty when no node does.
QString tank_part_node(const char *code)
{
    const odcinek *o = shown_profile();
    const QString block = blok_obiektu(QString::fromLatin1(code));
    if (!o || block.isEmpty())
        return QString();
    for (const wezel &w : o->wezly)
        if (w.obiekt.contains(block, Qt::CaseInsensitive))
            return w.obiekt;
    return QString();
}

// A figure of the drawn profiles of one network type (letter of `litery_sieci`) summed.
double network_sum(QChar letter, double odcinek::*figure)
{
    double sum = 0.0;
    for (const odcinek &o : odcinki)
        if (o.rysuj && !o.wezly.empty() && o.networktype == letter)
            sum += o.*figure;
    return sum;
}

// The length and the number of segments of each network type, by the type's letter
// ("stat_adlugosc_d" is the length of the sanitary sewers): what a calculation scheme
// needs to price the works of one kind of network only.
QHash<QString, StatisticValue> with_network_tags(QHash<QString, StatisticValue> tags)
{
    for (const char16_t l : litery_sieci) {
        const QChar letter(l);
        const StatisticValue length = [letter](int n) { return f(network_sum(letter, &odcinek::dlugosc_pikietazu), n); };
        const StatisticValue segments = [letter](int) {
            return platform::format_fixed(network_sum(letter, &odcinek::ilosc_odcinkow), 0);
        };
        for (const char *name : {"stat_adlugosc_", "stat_alength_"})
            tags.insert(QString::fromLatin1(name) + letter, length);
        for (const char *name : {"stat_ailosc_odcinkow_", "stat_asections_quantity_"})
            tags.insert(QString::fromLatin1(name) + letter, segments);
    }
    return tags;
}

const QHash<QString, StatisticValue> &statistics_tags()
{
    const projekt &p = biezacy_projekt;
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

        {"stat_ailosc_kolizji", "stat_acrossings_count", [&p](int) { return d(p.ilosc_kolizji); }},
        {"stat_aobjetosc_wymiany", "stat_avolume_to_exchange", project_slot(slot::objetosc_wymiany)},
        {"stat_aobjetosc_nasypow", "stat_avolume_embankment", project_slot(slot::objetosc_nasypow)},
        {"stat_aobjetosc_wykopow", "stat_avolume_excavation", project_slot(slot::objetosc_wykopow)},
        {"stat_aobjetosc_obsypki", "stat_avolume_sidefill", project_slot(slot::objetosc_obsypki)},
        {"stat_aobjetosc_podsypki", "stat_avolume_bedding", project_slot(slot::objetosc_podsypki)},
        {"stat_aobjetosc_zasypki", "stat_avolume_backfill", backfill},
        {"stat_apowierzchnia_uzbrojenia", "stat_ainfrastructure_area", project_slot(slot::powierzchnia_uzbrojenia)},
        {"stat_apowierzchnia_darni", "stat_aarea", project_slot(slot::powierzchnia_darni)},
        {"stat_apowierzchnia_scian", "stat_awalls_area", project_slot(slot::powierzchnia_scian)},
        {"stat_azaglebienie_maks", "stat_adepth_max", [&p](int n) { return f(p.stat_projektu[4], n); }},
        {"stat_azaglebienie_min", "stat_adepth_min", [&p](int n) { return f(p.stat_projektu[5], n); }},
        {"stat_aspadek_maks", "stat_aslope_max", [&p](int n) { return f(p.stat_projektu[6], n); }},
        {"stat_aspadek_min", "stat_aslope_min", [&p](int n) { return f(p.stat_projektu[7], n); }},
        {"stat_adlugosc", "stat_alength", [&p](int n) { return f(p.stat_projektu[8], n); }},
        {"stat_ailosc_odcinkow", "stat_asections_quantity", [&p](int) { return platform::format_fixed(p.stat_projektu[9], 0); }},
        {"stat_aodcinek_maks", "stat_asection_max", [&p](int n) { return f(p.stat_projektu[10], n); }},
        {"stat_ailosc_wcinek", "stat_joins_amount", [&p](int) { return d(p.ilosc_wcinek); }},
        {"stat_ailosc_przejsc_przez_sciane", "stat_wall_quantity", [&p](int) { return d(p.ilosc_przejsc); }},
        {"stat_aobjetosc_wykopu_pod_osadniki", "stat_tank_excavation_volume", [&p](int n) { return f(p.suma_wykopow_osadnikow, n); }},
        {"stat_ailosc_wywozow_nadmiaru_ziemi", "stat_yield_surplus_disposal_quantity", surplus_loads},
        {"stat_ailosc_pompowni", "stat_pumpstation_quantity", [&p](int) { return d(p.ilosc_pompowni); }},
        {"jest_pompownia", "pumpstation_exists", [&p](int) { return flag(p.ilosc_pompowni > 0); }},
        {"wentylacja_sciana_wewn", "ventilation_wall_inside", [](int) { return flag(Form1.rb_VentWallInside); }},
        {"wentylacja_sciana_zewn", "ventilation_wall_outside", [](int) { return flag(Form1.rb_VentWallOutside); }},
        {"wentylacja_maszt", "ventilation_mast", [](int) { return flag(Form1.cb_VentMast); }},
        {"wykop_podsypka_wysokosc", "trench_bedding_height", [](int) { return platform::format_general(opcja_podsypka); }},
        {"wykop_obsypka_wysokosc", "trench_sidefill_height", [](int) { return platform::format_general(opcja_obsypka); }},
    }));
    return tags;
}

const QHash<QString, StatisticValue> &treatment_tags()
{
    const projekt &p = biezacy_projekt;
    static const QHash<QString, StatisticValue> tags = tag_names<StatisticValue>({
        {"o_filtr_szerokosc", "o_filter_width", [](int) { return d(Form1.tb_SandFilterWidth); }},
        {"o_filtr_dlugosc", "o_filter_length", [](int) { return d(Form1.tb_SandFilterLength); }},
        {"o_filtr_powierzchnia", "o_filter_area",
         [](int n) { return f(double(Form1.tb_SandFilterWidth) * double(Form1.tb_SandFilterLength), n); }},
        {"o_drenaz_ilosc_nitek", "o_drain_trench_quantity", [](int) { return d(Form1.tb_DrainageTrenchAmount); }},
        {"o_drenaz_dlugosc_nitki", "o_drain_trench_length", [](int) { return d(Form1.tb_DrainageTrenchLength); }},
        {"o_drenaz_ilosc_poletek", "o_drain_field_quantity", [](int) { return d(Form1.se_DrainageBedsAmount); }},
        {"o_drenaz_dlugosc", "o_drain_length", [](int n) { return f(drain_length(), n); }},
        {"o_drenaz_objetosc_zwiru", "o_gravel_volume", [](int n) { return f(drain_length() * opcja_wys_drenaz_zwir * 0.5, n); }},
        {"o_drenaz_objetosc_piasku", "o_sand_volume", [](int n) { return f(drain_length() * opcja_wys_drenaz_piasek * 0.5, n); }},
        {"o_geowloknina_dlugosc", "o_geotextile_length", [](int n) { return f(drain_length() * 0.5, n); }},
        {"o_objetosc_osadnikow", "o_septic_tanks_volume", [&p](int n) { return f(p.suma_objetosci_osadnikow, n); }},
        {"o_osadnik", "o_septic_tank", [](int) { return tank_part_node("osadn"); }},
        {"o_separator", "o_separator", [](int) { return tank_part_node("separ"); }},
        {"o_went_dlugosc", "o_vent_length", [](int) { return Form1.e_VentLength; }},
        {"o_odl_pompowni", "o_pumpstation_distance",
         [](int) { return Form1.e_ElectrLength.isEmpty() ? QStringLiteral("0") : Form1.e_ElectrLength; }},
    });
    return tags;
}

// The decimals of a real value: those the tag asks for, else the two of "%f". A value
// rounded to two decimals first and then to fewer is rounded twice (289,247 became
// 289,25 and then 289,3).
int decimals_of(const ParsedTag &tag) { return tag.precision_given ? tag.precision : 2; }

} // namespace

std::optional<QString> statistics_tag(const ParsedTag &tag)
{
    const auto value = statistics_tags().constFind(tag.name);
    if (value == statistics_tags().constEnd())
        return std::nullopt;
    return (*value)(decimals_of(tag));
}

std::optional<QString> treatment_tag(const ParsedTag &tag)
{
    const auto value = treatment_tags().constFind(tag.name);
    if (value == treatment_tags().constEnd())
        return std::nullopt;
    return (*value)(decimals_of(tag));
}
