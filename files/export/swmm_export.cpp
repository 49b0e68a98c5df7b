#include "files/export/hydraulic_export.h"
#include "files/export/hydraulic_network.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/model/value_pair_codec.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"

#include <algorithm>
#include <optional>

namespace {

// The bottom of the manhole of a sump node, when it has been computed.
std::optional<double> sump_bottom(const projekt &project, const wezel &w)
{
    if (w.obiekt.toLower() != QLatin1String("sump") || w.obiekt_idx < 0
        || std::size_t(w.obiekt_idx) >= project.studzienki.size())
        return std::nullopt;
    const double bottom = project.studzienki[std::size_t(w.obiekt_idx)].rzedna_dna;
    if (bottom == manhole_bottom_not_computed)
        return std::nullopt;
    return bottom;
}

// The invert of a node in one profile: its manhole's bottom for a sump, else the lower of
// the pipe inverts at it.
double node_invert(const projekt &project, const wezel &w)
{
    return sump_bottom(project, w).value_or(wyciag2(w.dno, PairSide::min));
}

// The highest existing terrain of a node in one profile, when it is known (a side that
// holds the empty value `opcja_zero` is not).
std::optional<double> node_terrain(const wezel &w)
{
    std::optional<double> top;
    for (const double t : {w.ter_ef.s1, w.ter_ef.s2})
        if (t != double(opcja_zero))
            top = std::max(top.value_or(t), t);
    return top;
}

// Manning's n of a segment: its pipe system's roughness when that is a Manning value,
// else that of a smooth sewer pipe, 0.013.
double manning_n(const projekt &project, const wezel &w)
{
    if (w.typosz_idx >= 0 && std::size_t(w.typosz_idx) < project.typoszeregi.size()) {
        QString text = project.typoszeregi[std::size_t(w.typosz_idx)].chropowatosc.trimmed();
        text.replace(u',', u'.');
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (ok && n >= 0.008 && n <= 0.035)
            return n;
    }
    return 0.013;
}

} // namespace

HydraulicExport create_epa_swmm(const std::vector<odcinek> &profiles, const projekt &project, const QString &plik_,
                                QString *error)
{
    const HydraulicNetwork net = hydraulic_network(profiles, project, QStringLiteral("dk"));
    if (net.empty())
        return HydraulicExport::no_network;
    const QHash<QString, QString> id = node_ids(net, 0);
    // A node's invert is the lowest of it in every profile that holds it, so that each
    // pipe keeps its own invert as an offset above the node.
    QHash<QString, double> invert;
    for (const NodeRef &n : net.nodes) {
        const QString name = net.name(n);
        const double z = node_invert(net.project, net.node(n));
        invert[name] = invert.contains(name) ? std::min(invert.value(name), z) : z;
    }
    // A manhole reaches from the node's invert up to the terrain: above it the water
    // floods. The highest known terrain of the node in the profiles that hold it.
    QHash<QString, double> terrain;
    for (const NodeRef &n : net.nodes)
        if (const auto t = node_terrain(net.node(n)))
            terrain[net.name(n)] = std::max(terrain.value(net.name(n), *t), *t);
    auto max_depth = [&](const QString &name) {
        const double depth = terrain.value(name, 0.0) - invert.value(name);
        return terrain.contains(name) && depth > 0.0 ? u'\t' + inp_fixed(depth) : QString();
    };
    // The inflow entered at a node, in every profile that holds it, enters it for the
    // whole run.
    QHash<QString, double> inflow;
    for (const NodeRef &n : net.nodes)
        inflow[net.name(n)] += net.node(n).flow;
    auto outfall = [&net](const QString &name) { return net.entering.contains(name) && !net.leaving.contains(name); };

    QStringList lines{QStringLiteral("[OPTIONS]"), QStringLiteral("FLOW_UNITS CMS"), QStringLiteral("START_TIME 10:00:00"),
                      QStringLiteral("END_TIME 15:00:00"), QString()};
    QStringList outfalls;
    lines << QStringLiteral("[JUNCTIONS]") << QStringLiteral(";Name Elev. MaxDepth") << dash_line(30);
    for (const QString &name : net.names) {
        if (!net.linked(name))
            continue;
        const QString line = id.value(name) + u'\t' + inp_fixed(invert.value(name));
        if (outfall(name))
            outfalls << line + QStringLiteral("\tFREE") + id_comment(id.value(name), name);
        else
            lines << line + max_depth(name) + id_comment(id.value(name), name);
    }
    lines << QString() << QStringLiteral("[OUTFALLS]") << QStringLiteral(";Name Elev. Type") << dash_line(30) << outfalls;

    ExportIds link_ids(0);
    QStringList pumps;
    QStringList sections;
    lines << QString() << QStringLiteral("[CONDUITS]") << QStringLiteral(";Name Node1 Node2 Length N Z1 Z2 Q0")
          << dash_line(61);
    for (const HydraulicLink &l : net.links) {
        const QString a = net.name(l.from);
        const QString b = net.name(l.to);
        const QString ends = id.value(a) + u'\t' + id.value(b);
        const QString link = link_ids.add(id.value(a) + u'-' + id.value(b));
        const QString comment = id_comment(link, a + u'-' + b);
        if (l.pump) {
            pumps << link + u'\t' + ends + QStringLiteral("\t*\tON\t0\t0") + comment;
            continue;
        }
        const wezel &d = net.node(l.dane);
        // The pipe leaves its first node at that node's invert after it and enters its
        // second node at the invert before it.
        const double z1 = std::max(0.0, net.node(l.from).dno.s2 - invert.value(a));
        const double z2 = std::max(0.0, net.node(l.to).dno.s1 - invert.value(b));
        lines << link + u'\t' + ends + u'\t' + inp_fixed(d.dlug) + u'\t' + platform::format_general_dot(manning_n(net.project, d)) + u'\t'
                     + inp_fixed(z1) + u'\t' + inp_fixed(z2) + u'\t' + platform::format_fixed_dot(d.sflow / 3600.0, 6) + comment;
        sections << link + QStringLiteral("\tCIRCULAR\t") + platform::format_fixed_dot(d.fi.s1 / 1000.0, 3)
                        + QStringLiteral("\t0\t0\t0");
    }
    lines << QString() << QStringLiteral("[PUMPS]") << QStringLiteral(";ID Node1 Node2 Properties") << dash_line(45)
          << pumps << QString();
    lines << QStringLiteral("[DWF]") << QStringLiteral(";Node Constituent Baseline") << dash_line(30);
    for (const QString &name : net.names)
        if (net.linked(name) && inflow.value(name) > 0.0)
            lines << id.value(name) + QStringLiteral("\tFLOW\t") + platform::format_fixed_dot(inflow.value(name) / 3600.0, 6);
    lines << QString() << QStringLiteral("[COORDINATES]") << QStringLiteral(";Node X-Coord. Y-Coord") << dash_line(31);
    for (const QString &name : net.names) {
        if (!net.linked(name))
            continue;
        const wezel &w = net.node(net.first.value(name));
        lines << id.value(name) + u'\t' + inp_fixed(w.dx) + u'\t' + inp_fixed(w.dy);
    }
    lines << QString() << QStringLiteral("[XSECTIONS]") << QStringLiteral(";Link Type G1 G2 G3 G4") << dash_line(31)
          << sections;
    return save_inp(plik_, lines, error) ? HydraulicExport::written : HydraulicExport::failed;
}
