/*
 * Writes the water network as an EPANET input file, section by section, into a list of lines that
 * is saved in one go at the end. The network is first reduced to names and links; demands are
 * summed by name, and each linked part gets at least one reservoir, either its own tanks or a
 * chosen supply node. That set then decides whether a node is written under reservoirs or
 * junctions. The node ids are made once and used in each section, so that pipes, pumps and
 * coordinates refer to the same nodes.
 */
#include "files/export/hydraulic_export.h"
#include "files/export/hydraulic_network.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <QSet>

#include <tuple>
#include <utility>

namespace {

// EPANET reads ids of at most 31 characters.
constexpr int epanet_id_limit = 31;

bool is_tank(const wezel &w) { return w.obiekt.toLower() == QLatin1String("zbiornikw"); }

// The parts of the network that hang together through links: name -> its part's first name.
QHash<QString, QString> network_parts(const HydraulicNetwork &net)
{
    QHash<QString, QString> parent;
    // Follows the parents up to the name that is its own parent, then points each name on the way
    // straight at it.
    auto root = [&parent](QString n) {
        QString top = n;
        while (parent.value(top, top) != top)
            top = parent.value(top);
        while (n != top) // shorten the path for the next look-up
            n = std::exchange(parent[n], top);
        return top;
    };
    // Position in net.names, which makes the naming of parts independent of the order of the
    // links. With names A, B, C and links C-B and C-A, C first goes under B, then B under A, so
    // all three end in part A.
    QHash<QString, int> order;
    for (const QString &name : net.names) {
        parent.insert(name, name);
        order.insert(name, int(order.size()));
    }
    for (const HydraulicLink &l : net.links) {
        const QString a = root(net.name(l.from));
        const QString b = root(net.name(l.to));
        if (a == b)
            continue;
        // The part is named by the name that came first.
        if (order.value(a) < order.value(b))
            parent[b] = a;
        else
            parent[a] = b;
    }
    QHash<QString, QString> part;
    for (const QString &name : net.names)
        part.insert(name, root(name));
    return part;
}

// A node's demand: its inflows in every water profile that holds it.
QHash<QString, double> node_demands(const HydraulicNetwork &net)
{
    QHash<QString, double> demand;
    // A name met for the first time starts at 0, so a node with inflows of 2 and 1.5 in two
    // profiles gets 3.5.
    for (const NodeRef &n : net.nodes)
        demand[net.name(n)] += net.node(n).flow;
    return demand;
}

// The reservoir names: the tank nodes, and for every part of the network without a tank
// the node where its supply enters: one that no link enters, without a demand (a
// reservoir has none, so a demand there would be lost), with the largest flow leaving it;
// any node of the part when every node is entered or carries a demand.
QSet<QString> reservoirs(const HydraulicNetwork &net, const QHash<QString, double> &demand, QSet<QString> *supply_points)
{
    QSet<QString> tanks;
    for (const NodeRef &n : net.nodes)
        if (is_tank(net.node(n)))
            tanks.insert(net.name(n));
    const QHash<QString, QString> part = network_parts(net);
    // A part with a tank anywhere in it needs no other reservoir, so none of its nodes is
    // considered below.
    QSet<QString> supplied;
    for (const QString &t : tanks)
        supplied.insert(part.value(t));
    QHash<QString, double> outflow;
    // Keeps the largest single flow, not a sum: links with flows 3 and 5 leaving a node give 5.
    for (const HydraulicLink &l : net.links)
        outflow[net.name(l.from)] = std::max(outflow.value(net.name(l.from)), net.node(l.dane).sflow);
    QHash<QString, QString> best;
    for (const QString &name : net.names) {
        const QString &p = part.value(name);
        // A node without links would be a part of its own and be made a reservoir that feeds
        // nothing.
        if (supplied.contains(p) || !net.linked(name))
            continue;
        const auto chosen = best.constFind(p);
        // Tuples compare from the left, so the flow decides only between nodes equal in the first
        // two. An unentered node with no demand and flow 2 (1, 1, 2) beats an unentered one with a
        // demand and flow 9 (1, 0, 9), which still beats an entered one with flow 50 (0, 1, 50).
        auto rank = [&net, &outflow, &demand](const QString &n) {
            return std::tuple(net.entering.contains(n) ? 0 : 1, demand.value(n) == 0.0 ? 1 : 0, outflow.value(n));
        };
        // The strict comparison keeps the earlier name of net.names on a tie, so the result does
        // not hang on hash order.
        if (chosen == best.constEnd() || rank(name) > rank(*chosen))
            best.insert(p, name);
    }
    for (const QString &name : std::as_const(best)) {
        // The chosen nodes join the real tanks, but are also reported apart so that the file can
        // say why they are reservoirs.
        tanks.insert(name);
        supply_points->insert(name);
    }
    return tanks;
}

} // namespace

HydraulicExport create_epa_water(const std::vector<odcinek> &profiles, const projekt &project, const QString &plik_,
                                 QString *error)
{
    const HydraulicNetwork net = hydraulic_network(profiles, project, QStringLiteral("w"));
    // Returns before anything is written, so a file already at that path stays as it is.
    if (net.empty())
        return HydraulicExport::no_network;
    const QHash<QString, double> demand = node_demands(net);
    QSet<QString> supply_points;
    const QSet<QString> tanks = reservoirs(net, demand, &supply_points);
    const QHash<QString, QString> id = node_ids(net, epanet_id_limit);
    QStringList lost_demands;

    QStringList lines{QStringLiteral("[OPTIONS]"), QStringLiteral("UNITS CMH"), QString()};
    lines << QStringLiteral("[RESERVOIRS]") << QStringLiteral(";ID   Head    Pattern") << dash_line(21);
    for (const QString &name : net.names) {
        if (!tanks.contains(name) || !net.linked(name))
            continue;
        if (supply_points.contains(name))
            lines << QStringLiteral(";") + id.value(name)
                         + QStringLiteral(": this part of the network has no tank; its supply enters here");
        // Happens with a tank that has inflows, or with a supply node in a part that offered no
        // better one. The loss is noted in the file and the name kept for the warning at the end.
        if (demand.value(name) != 0.0) {
            lines << QStringLiteral(";") + id.value(name) + QStringLiteral(": its demand of ")
                         + inp_fixed(demand.value(name)) + QStringLiteral(" is not modelled: a reservoir has none");
            lost_demands << name;
        }
        lines << id.value(name) + u'\t' + platform::format_general_dot(net.node(net.first.value(name)).ter_ef.s1 + 30.0)
                     + id_comment(id.value(name), name);
    }
    lines << QString() << QStringLiteral("[JUNCTIONS]") << QStringLiteral(";ID Elev. Demand Pattern") << dash_line(30);
    // The opposite test to the one for reservoirs, so a linked name stands in exactly one of the
    // two sections.
    for (const QString &name : net.names) {
        if (tanks.contains(name) || !net.linked(name))
            continue;
        // The elevation is that of the one node net.first gives for the name, while the demand
        // covers all nodes of that name.
        lines << id.value(name) + u'\t' + inp_fixed(net.node(net.first.value(name)).ter_ef.s1) + u'\t' + inp_fixed(demand.value(name))
                     + id_comment(id.value(name), name);
    }

    // Pipes and pumps draw their ids from this one set, so a pump cannot get the id of a pipe
    // between the same nodes.
    ExportIds link_ids(epanet_id_limit);
    // Pumps are met in the same loop as pipes but belong to a later section, so their rows wait
    // here until the pipes are done.
    QStringList pumps;
    lines << QString() << QStringLiteral("[PIPES]") << QStringLiteral(";ID Node1 Node2 Length Diam. Roughness Mloss Status")
          << dash_line(61);
    for (const HydraulicLink &l : net.links) {
        const QString a = net.name(l.from);
        const QString b = net.name(l.to);
        const QString ends = id.value(a) + u'\t' + id.value(b);
        const QString link = link_ids.add(id.value(a) + u'-' + id.value(b));
        const QString comment = id_comment(link, a + u'-' + b);
        if (l.pump)
            pumps << link + u'\t' + ends + QStringLiteral("\tPOWER 100") + comment;
        else
            lines << link + u'\t' + ends + u'\t' + inp_fixed(net.node(l.dane).dlug) + u'\t' + inp_fixed(net.node(l.dane).fi.s1)
                         + QStringLiteral("\t100") + comment;
    }
    lines << QString() << QStringLiteral("[PUMPS]") << QStringLiteral(";ID Node1 Node2 Properties") << dash_line(45)
          << pumps << QString();
    lines << QStringLiteral("[COORDINATES]") << QStringLiteral(";Node X-Coord. Y-Coord") << dash_line(31);
    for (const QString &name : net.names) {
        // Leaves out the same nodes as the sections above, so no coordinates are given for an id
        // that is not defined.
        if (!net.linked(name))
            continue;
        const wezel &w = net.node(net.first.value(name));
        lines << id.value(name) + u'\t' + inp_fixed(w.dx) + u'\t' + inp_fixed(w.dy);
    }
    if (!save_inp(plik_, lines, error))
        return HydraulicExport::failed;
    // Comes only after a successful save and does not change the result: the file is written, just
    // without these demands.
    if (!lost_demands.isEmpty())
        platform::ui().warning(fill_placeholders(
            read_lang_msg(QStringLiteral("msg_EpanetReservoirDemand"),
                          QString::fromUtf8("Zbiornik zasilający sieć wodociągową stoi w węźle z poborem: %s. "
                                            "EPANET nie liczy poboru w zbiorniku; dodaj węzeł zasilania bez poboru.")),
            {lost_demands.join(QStringLiteral(", "))}));
    return HydraulicExport::written;
}
