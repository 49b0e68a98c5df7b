#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// What the scheme layout gathered at one node it walked: the values of the node's label
// in the scheme (and of the template tags that show them) and where the scheme's pipe
// line stops short of the node. A profile keeps them by node index beside its nodes, not
// in the node record: only a scheme drawing fills them.
struct opis_wezla_schematu {
    double rzedna_terenu_maks = 0.0; // highest terrain of the profiles meeting at the node
    double rzedna_dna_wezla = 0.0;   // invert of the node
    double skrocenie = 0.0;          // trim of the pipe line at the node, m
    QString rzedne_dna;              // the pipe inverts at the node, as the label lists them
    uint8_t w_schemacie_wezel = 0;   // 1 where this node (not a joined one) carries the label

    friend bool operator==(const opis_wezla_schematu &, const opis_wezla_schematu &) = default;
};

// Entry i of `v` for reading: a default entry where the layout left none.
inline const opis_wezla_schematu &wpis_schematu(const std::vector<opis_wezla_schematu> &v, std::size_t i)
{
    static const opis_wezla_schematu pusty;
    return i < v.size() ? v[i] : pusty;
}

// Entry i of `v` for writing, added (default) where there is none yet.
inline opis_wezla_schematu &wpis_schematu_do_zapisu(std::vector<opis_wezla_schematu> &v, std::size_t i)
{
    if (i >= v.size())
        v.resize(i + 1);
    return v[i];
}
