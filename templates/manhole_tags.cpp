// Manholes: the entries of the project's manhole list, as the manhole list window and
// printouts show them.
#include "templates/tag_families.h"

#include "core/model/project_state.h"
#include "platform/number_format.h"

#include <functional>

namespace {

using Value = std::function<QString(const mat_studzienka &, int32_t index)>;

const QHash<QString, Value> &manhole_fields()
{
    static const QHash<QString, Value> fields = tag_names<Value>({
        {"ts_lp", "ts_no", [](const mat_studzienka &, int32_t i) { return QString::number(i + 1); }},
        {"ts_wezel", "ts_node", [](const mat_studzienka &s, int32_t) { return s.dane_dodatkowe.nazwa_wezla; }},
        {"ts_producent", "ts_producer", [](const mat_studzienka &s, int32_t) { return s.dane_dodatkowe.producent; }},
        {"ts_typ", "ts_kind", [](const mat_studzienka &s, int32_t) { return QString(s.kind); }},
        {"ts_nazwa", "ts_name", [](const mat_studzienka &s, int32_t) { return s.dane_glowne.nazwa; }},
        {"ts_opis", "ts_description", [](const mat_studzienka &s, int32_t) { return s.dane_dodatkowe.opis; }},
        {"ts_srednica", "ts_diameter",
         [](const mat_studzienka &s, int32_t) { return platform::format_general(s.diameter / 1000.0); }},
        {"ts_srednica_wlazu", "ts_cover_diameter",
         [](const mat_studzienka &s, int32_t) {
             return platform::format_fixed((s.cover_diameter != 0 ? s.cover_diameter : s.diameter) / 1000.0, 3);
         }},
        {"ts_grubosc_sciany", "ts_wall_thickness",
         [](const mat_studzienka &s, int32_t) { return platform::format_f(s.thickness / 10000.0); }},
        {"ts_wysokosc_komina", "ts_cover_height",
         [](const mat_studzienka &s, int32_t) { return platform::format_f(s.cover_height / 1000.0); }},
        {"ts_wysokosc_stozka", "ts_cone_height",
         [](const mat_studzienka &s, int32_t) { return platform::format_f(s.cone_height / 1000.0); }},
        {"ts_wysokosc_nadbudowy", "ts_extension_height",
         [](const mat_studzienka &s, int32_t) { return platform::format_f(s.extension_height / 1000.0); }},
        {"ts_rzedna_dna", "ts_bottom_ordinate",
         [](const mat_studzienka &s, int32_t) { return platform::format_f(s.rzedna_dna); }},
    });
    return fields;
}

} // namespace

std::optional<QString> manhole_tag(const QString &name, const TagContext &c)
{
    const auto field = manhole_fields().constFind(name);
    if (field == manhole_fields().constEnd() || biezacy_projekt.studzienki.empty())
        return std::nullopt;
    if (c.l1 < 0 || std::size_t(c.l1) >= biezacy_projekt.studzienki.size())
        return QString();
    return (*field)(biezacy_projekt.studzienki[std::size_t(c.l1)], c.l1);
}
