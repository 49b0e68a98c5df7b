// Manholes: the entries of the project's manhole list, as the manhole list window and
// printouts show them; in the node-object context the manhole of the node; and through
// "ts_td_" the node tags of the node that carries the manhole.
#include "templates/tag_families.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "platform/number_format.h"

#include <QPoint>

#include <functional>
#include <utility>

namespace {

// The name of manhole s, entry k of p's list, as the tags read it.
const QString &manhole_name(const TagProject &p, const mat_studzienka &s, int32_t k)
{
    return p.objects && k >= 0 ? p.objects->manhole_name(p.project, std::size_t(k)) : s.dane_dodatkowe.nazwa_wezla;
}

// The node that carries a manhole: the node named as the manhole's node. A manhole attached
// to no node has none.
std::optional<QPoint> manhole_node(const TagProject &p, const mat_studzienka &s, int32_t k)
{
    const QString &name = manhole_name(p, s, k);
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const QPoint at = znajdz_wezel(name, true, p.active_profile, -1, p.profiles);
    if (at.x() < 0 || at.y() < 0)
        return std::nullopt;
    return at;
}

QString inverts(const mat_studzienka &s, int decimals)
{
    QStringList out;
    for (const QString &entry : s.wloty_dna.split(QChar(30), Qt::SkipEmptyParts)) {
        double x = 0.0;
        out << (platform::parse_number(entry, &x) ? platform::format_fixed(x, decimals) : entry);
    }
    return out.join(QStringLiteral("; "));
}

using ManholeValue =
    std::function<QString(const TagProject &, const mat_studzienka &, int32_t index, const ParsedTag &)>;

const QHash<QString, ManholeValue> &manhole_fields()
{
    using P = const TagProject &;
    using M = const mat_studzienka &;
    using T = const ParsedTag &;
    static const QHash<QString, ManholeValue> fields = tag_names<ManholeValue>({
        {"ts_lp", "ts_no", [](P, M, int32_t i, T) { return QString::number(i + 1); }},
        {"ts_wezel", "ts_node", [](P p, M s, int32_t i, T) { return manhole_name(p, s, i); }},
        {"ts_producent", "ts_producer", [](P, M s, int32_t, T) { return s.dane_dodatkowe.producent; }},
        {"ts_typ", "ts_kind", [](P, M s, int32_t, T) { return QString(s.kind); }},
        {"ts_nazwa", "ts_name", [](P, M s, int32_t, T) { return s.dane_glowne.nazwa; }},
        {"ts_opis", "ts_description", [](P, M s, int32_t, T) { return s.dane_dodatkowe.opis; }},
        {"ts_srednica", "ts_diameter", [](P, M s, int32_t, T) { return platform::format_general(s.diameter / 1000.0); }},
        {"ts_srednica_wlazu", "ts_cover_diameter",
         [](P, M s, int32_t, T) {
             return platform::format_fixed((s.cover_diameter != 0 ? s.cover_diameter : s.diameter) / 1000.0, 3);
         }},
        {"ts_grubosc_sciany", "ts_wall_thickness", [](P, M s, int32_t, T) { return platform::format_f(s.thickness / 10000.0); }},
        {"ts_wysokosc", "ts_height", [](P, M s, int32_t, T) { return platform::format_f(s.wysokosc_obliczona / 1000.0); }},
        {"ts_wysokosc_komina", "ts_cover_height", [](P, M s, int32_t, T) { return platform::format_f(s.cover_height / 1000.0); }},
        {"ts_wysokosc_stozka", "ts_cone_height", [](P, M s, int32_t, T) { return platform::format_f(s.cone_height / 1000.0); }},
        {"ts_wysokosc_nadbudowy", "ts_extension_height",
         [](P, M s, int32_t, T) { return platform::format_f(s.extension_height / 1000.0); }},
        {"ts_ilosc_nadbudow", "ts_extension_count",
         [](P p, M s, int32_t i, T) {
             const auto at = manhole_node(p, s, i);
             return at ? platform::format_f(p.profiles[std::size_t(at->x())].wezly[std::size_t(at->y())].liczba_nadbudow)
                       : QString();
         }},
        {"ts_doplywy", "ts_inlets", [](P, M s, int32_t, T t) { return inverts(s, t.precision); }},
        // a bottom not computed has no ordinate
        {"ts_rzedna_dna", "ts_bottom_ordinate",
         [](P, M s, int32_t, T) {
             return s.rzedna_dna == manhole_bottom_not_computed ? QString() : platform::format_f(s.rzedna_dna);
         }},
    });
    return fields;
}

// The manhole of node l2 of profile l1; -1 for none. A tank-like node's object record is a
// tank, not a manhole.
int32_t node_manhole(const TagProject &p, const TagContext &c)
{
    if (c.l1 < 0 || std::size_t(c.l1) >= p.profiles.size() || c.l2 < 0
        || std::size_t(c.l2) >= p.profiles[std::size_t(c.l1)].wezly.size())
        return -1;
    if (jest_obiekt2(p.profiles[std::size_t(c.l1)].wezly[std::size_t(c.l2)].obiekt, QStringLiteral("osadnikopodobne")))
        return -1;
    if (p.objects)
        return znajdz_obiekt(uint16_t(c.l1), uint16_t(c.l2), p.profiles, p.project, *p.objects);
    ObjectFindings found;
    const int16_t k = znajdz_obiekt(uint16_t(c.l1), uint16_t(c.l2), p.profiles, p.project, found);
    if (p.keep_findings)
        p.keep_findings(found);
    return k;
}

} // namespace

std::optional<QString> manhole_tag(ParsedTag &tag, TagContext &c)
{
    if (!tag.name.startsWith(QLatin1String("ts_")))
        return std::nullopt;
    const TagProject project = tag_project(c);
    if (project.project.studzienki.empty())
        return std::nullopt;
    if (c.l4 == node_object_context)
        c.l1 = node_manhole(project, c);
    const auto &list = project.project.studzienki;
    const bool exists = c.l1 >= 0 && std::size_t(c.l1) < list.size();
    if (tag.name.indexOf(QLatin1String("_td_"), 1) >= 0) {
        const auto at = exists ? manhole_node(project, list[std::size_t(c.l1)], c.l1) : std::nullopt;
        if (!at)
            return QString();
        // The node tags answer for the node.
        c.l1 = at->x();
        c.l2 = at->y();
        tag.name = tag.name.mid(3);
        return std::nullopt;
    }
    const auto field = manhole_fields().constFind(tag.name);
    if (field == manhole_fields().constEnd())
        return std::nullopt;
    if (!exists)
        return QString();
    QString v = (*field)(project, list[std::size_t(c.l1)], c.l1, tag);
    if (tag.name == QLatin1String("ts_doplywy") || tag.name == QLatin1String("ts_inlets"))
        tag.precision_given = false; // the inverts took the precision themselves
    return v;
}
