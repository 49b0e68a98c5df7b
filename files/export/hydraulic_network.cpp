/*
 * Turns the drawn profiles into one directed network and supplies the ids, comments and text for
 * writing it as an input file. hydraulic_network gathers nodes and links; node_ids then gives each
 * distinct name its id, and save_inp joins the caller's lines and writes them. Nodes are matched
 * by name, so profiles that share a name meet there. The network only refers to the profiles and
 * the project, so both must outlive it.
 */
#include "files/export/hydraulic_network.h"

#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/objects/pump_stations.h"
#include "core/queries/node_naming.h"
#include "platform/text_file.h"


QString inp_fixed(double v) { return tekst_wyswietlany(v, 2, QLatin1Char('.')); }

const wezel &HydraulicNetwork::node(NodeRef n) const { return profiles[n.profil].wezly[n.wezel]; }

QString HydraulicNetwork::name(NodeRef n) const { return tworz_nazwe_wezla_short(n.profil, n.wezel, profiles); }

HydraulicNetwork hydraulic_network(const std::vector<odcinek> &profiles, const projekt &project, const QString &types)
{
    HydraulicNetwork net{.profiles = profiles, .project = project};
    // Both caps keep indices within the 16 bits of NodeRef: the highest one used is 65534.
    const std::size_t count = std::min<std::size_t>(profiles.size(), 65535);
    for (std::size_t p = 0; p < count; ++p) {
        const odcinek &o = profiles[p];
        if (!o.rysuj || o.networktype.isNull() || !types.contains(o.networktype))
            continue;
        const auto profil = uint16_t(p);
        const std::size_t n = std::min<std::size_t>(o.wezly.size(), 65535);
        for (std::size_t i = 0; i < n; ++i) {
            const NodeRef ref{profil, uint16_t(i)};
            net.nodes.push_back(ref);
            const QString name = net.name(ref);
            // nodes keeps every occurrence, so that callers can combine a node's values across
            // profiles; names and first keep the earliest.
            if (!net.first.contains(name)) {
                net.first.insert(name, ref);
                net.names << name;
            }
        }
        auto link = [&](std::size_t from, std::size_t to, std::size_t dane) {
            const wezel &start = o.wezly[from];
            HydraulicLink l{{profil, uint16_t(from)}, {profil, uint16_t(to)}, {profil, uint16_t(dane)},
                            pompownia_w_wezle(start, rodzaj_studzienki(start, project))};
            const QString a = net.name(l.from);
            const QString b = net.name(l.to);
            if (a == b)
                return; // two neighbours of one name are one node: nothing runs between them
            // A key appears here only with a link, and linked() tests the key, not the count.
            ++net.leaving[a];
            ++net.entering[b];
            net.links.push_back(l);
        };
        // With n = 0 the n - 1 below would wrap round to a huge unsigned value.
        if (n < 2)
            continue;
        // Three nodes give 0 to 1 and 1 to 2 in profile order, or 2 to 1 and 1 to 0 against it;
        // the data node is the left one either way.
        if (o.pl2r_wart != 0)
            for (std::size_t i = 0; i + 1 < n; ++i)
                link(i, i + 1, i);
        else
            for (std::size_t i = n - 1; i >= 1; --i)
                link(i, i - 1, i - 1);
    }
    return net;
}

namespace {

QString engine_text(const QString &wanted)
{
    QString id = bez_polskich_znakow(wanted);
    for (QChar &c : id)
        if (c.isSpace() || c == u';' || c == u'"' || c == u'[' || c.unicode() < 0x21 || c.unicode() > 0x7e)
            c = u'_';
    return id.isEmpty() ? QStringLiteral("_") : id;
}

} // namespace

QString ExportIds::add(const QString &wanted)
{
    const QString base = engine_text(wanted);
    const bool fits = limit_ <= 0 || base.size() <= limit_;
    if (fits && !used_.contains(base)) {
        used_.insert(base, 1);
        return base;
    }
    // The number last used is kept per base, so "S1" wanted three times gives "S1", "S1~2",
    // "S1~3". Each candidate is still checked, since "S1~2" may have been wanted itself. With a
    // limit of 4, "ABCDE" becomes "AB~2".
    for (int k = used_.value(base, 1) + 1;; ++k) {
        const QString suffix = QStringLiteral("~") + QString::number(k);
        const QString id = (limit_ > 0 ? base.left(limit_ - suffix.size()) : base) + suffix;
        if (!used_.contains(id)) {
            used_[base] = k;
            used_.insert(id, 1);
            return id;
        }
    }
}

QHash<QString, QString> node_ids(const HydraulicNetwork &network, int limit)
{
    ExportIds ids(limit);
    QHash<QString, QString> out;
    for (const QString &name : network.names)
        out.insert(name, ids.add(name));
    return out;
}

QString id_comment(const QString &id, const QString &original)
{
    if (id == original)
        return QString();
    // A line break would end the comment and leave the rest of the name as a data line.
    QString text = original;
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return QStringLiteral("\t;") + text;
}

QString dash_line(int dashes) { return QStringLiteral(";") + QString(dashes, u'-'); }

QString inp_text(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool save_inp(const QString &path, const QStringList &lines, QString *error)
{
    return platform::write_text_file(path, inp_text(lines), platform::TextEncoding::Utf8, false, error);
}
