#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// What the hydraulic exports (EPANET, EPA SWMM) read of the project: the drawn profiles
// of some network types, their nodes under their export ids and their links in flow
// direction, and the ids as the engines accept them.

// One node of a profile.
struct NodeRef {
    uint16_t profil = 0;
    uint16_t wezel = 0;
};

struct wezel;
struct odcinek;
struct projekt;

// A number as the input files write it: two decimals rounded as the grid, the bands and
// the table export show them (tekst_wyswietlany), and ".".
QString inp_fixed(double v);

// A stretch between two neighbouring nodes of a profile, oriented by the profile's flow
// direction. The segment's length, diameter and flow are those of `dane`, the link's
// left node in profile order.
struct HydraulicLink {
    NodeRef from;
    NodeRef to;
    NodeRef dane;
    // The node it leaves needs a pumping station (pompownia_w_wezle), judged here from the
    // node and its manhole, never from the flag the bill of materials leaves.
    bool pump = false;
};

// The nodes and links of the drawn profiles whose network type is one of `types`
// ("w"; "dk"), in profile order and node order; links of each profile in link order.
// The node name of a node is `tworz_nazwe_wezla_short`: nodes of the same name are one
// node of the network, so two neighbours of one name give no link.
struct HydraulicNetwork {
    // The project the network is of, as the export reads it.
    const std::vector<odcinek> &profiles;
    const projekt &project;
    std::vector<NodeRef> nodes;
    std::vector<HydraulicLink> links;
    QStringList names;                // names of the network's nodes, each once, first occurrence first
    QHash<QString, NodeRef> first;    // name -> its first occurrence
    QHash<QString, int> leaving;      // name -> links that leave it
    QHash<QString, int> entering;     // name -> links that enter it

    // No link joins two nodes (no profile, one-node profiles only): nothing the engines
    // could run, and they refuse such a file.
    bool empty() const { return links.empty(); }
    QString name(NodeRef n) const;
    // The node itself.
    const wezel &node(NodeRef n) const;
    // Whether a link starts or ends at the node of that name.
    bool linked(const QString &name) const { return leaving.contains(name) || entering.contains(name); }
};

HydraulicNetwork hydraulic_network(const std::vector<odcinek> &profiles, const projekt &project, const QString &types);

// Ids as the engines read them: no white space and nothing that opens a comment, a quoted
// name or a section in either format (";", '"', "["; they become "_"), Polish
// letters without their marks and other characters beyond ASCII as "_", at most `limit`
// characters (0: no limit), each id once. A wanted id already given, or one that had to
// be cut, is numbered: "~2", "~3", ... within the limit.
class ExportIds {
public:
    explicit ExportIds(int limit) : limit_(limit) {}
    // A new id for `wanted`.
    QString add(const QString &wanted);

private:
    int limit_;
    QHash<QString, int> used_;
};

// The node ids of a network: one per node name, in the order of `names`.
QHash<QString, QString> node_ids(const HydraulicNetwork &network, int limit);

// The line's trailing comment naming what an id stands for, when the id is not that
// text itself ("" otherwise); line breaks and tabs in the text become spaces.
QString id_comment(const QString &id, const QString &original);

// The lines of an input file as one text: each ended by CR LF.
QString inp_text(const QStringList &lines);

// Writes the text as UTF-8 without a byte-order mark through the whole-file writer; on
// failure *error says why and an earlier file stays as it was.
bool save_inp(const QString &path, const QStringList &lines, QString *error);

// ";" followed by `dashes` "-".
QString dash_line(int dashes);
