/*
 * Copies one node column of a profile into a ColumnValues buffer and writes such a buffer back,
 * entry i belonging to node i. The column code is turned into a Field, and the field picks an
 * accessor that points into the node, so reading and writing reach the same members. Between the
 * two calls only the caller's buffer carries the values, and the number of nodes must stay the
 * same or the write-back is refused. Values go straight into the nodes: no undo entry and no
 * recomputation is made here.
 */
#include "core/editing/column_transfer.h"

#include "core/editing/cell_commit.h"
#include "core/model/project_state.h"

#include <QHash>

namespace {

enum class Field { mat, obiekt, kom, wez, ter, terp, lin, lin2, dno, zag, fi, szer, flow, dlug, odl, spad, rad, kat, scale, wsplx, wsply };

// Built on the first call and kept. Several codes may lead to one field: "ter" and "teren" both
// give Field::ter. The match is case-sensitive.
const QHash<QString, Field> &fields()
{
    static const QHash<QString, Field> table{
        {"mat", Field::mat},       {"obiekt", Field::obiekt},  {"kom", Field::kom},
        {"wez", Field::wez},       {"ter", Field::ter},        {"teren", Field::ter},
        {"terp", Field::terp},     {"teren_proj", Field::terp}, {"lin", Field::lin},
        {"linia", Field::lin},     {"lin2", Field::lin2},      {"linia2", Field::lin2},
        {"dno", Field::dno},       {"zag", Field::zag},        {"zaglebienie", Field::zag},
        {"fi", Field::fi},         {"szer", Field::szer},      {"flow", Field::flow},
        {"dlug", Field::dlug},     {"dlugosc", Field::dlug},   {"odl", Field::odl},
        {"odleglosc", Field::odl}, {"spad", Field::spad},      {"spadek", Field::spad},
        {"rad", Field::rad},       {"kat", Field::kat},        {"scale", Field::scale},
        {"wsplx", Field::wsplx},   {"wsply", Field::wsply},
    };
    return table;
}

std::optional<Field> field_of(const QString &code)
{
    // A code outside the table, such as "pipe", ends as nullopt, which the callers report as a
    // column not handled.
    const auto it = fields().constFind(code);
    return it == fields().cend() ? std::nullopt : std::optional(*it);
}

// The other texts; the name is read and written apart (`Field::wez`).
QString *text_field_of(wezel &w, Field f)
{
    switch (f) {
    case Field::mat: return &w.mat;
    case Field::obiekt: return &w.obiekt;
    case Field::kom: return &w.kom;
    default: return nullptr;
    }
}

// Null means the field is not a pair, and the caller tries the next accessor. A field that no
// accessor knows ends in the callers' last branch, which is the scale, so a new Field needs its
// case here or in a sibling.
dwie_wart *pair_of(wezel &w, Field f)
{
    switch (f) {
    case Field::ter: return &w.ter_ef;
    case Field::terp: return &w.terp_ef;
    case Field::lin: return &w.lin_ef;
    case Field::lin2: return &w.lin2_ef;
    case Field::dno: return &w.dno;
    case Field::zag: return &w.zag;
    case Field::fi: return &w.fi;
    case Field::szer: return &w.szer;
    default: return nullptr;
    }
}

double *number_of(wezel &w, Field f)
{
    switch (f) {
    case Field::flow: return &w.flow;
    case Field::dlug: return &w.dlug;
    case Field::odl: return &w.odl;
    case Field::spad: return &w.spad;
    case Field::rad: return &w.rad;
    case Field::kat: return &w.kat;
    case Field::wsplx: return &w.wsplx;
    case Field::wsply: return &w.wsply;
    default: return nullptr;
    }
}

// Null both for an index past the end and for a profile without nodes. The pointer is to the live
// vector, not to a copy.
std::vector<wezel> *nodes_of(uint16_t p)
{
    if (p >= odcinki.size() || odcinki[p].wezly.empty())
        return nullptr;
    return &odcinki[p].wezly;
}

} // namespace

bool column_transfer_handled(const QString &code) { return field_of(code).has_value(); }

bool column_transfer_textual(const QString &code)
{
    const auto f = field_of(code);
    return f && (*f == Field::mat || *f == Field::obiekt || *f == Field::kom || *f == Field::wez);
}

ColumnValues copy2tempSimple(const QString &code, uint16_t p)
{
    ColumnValues out;
    const auto f = field_of(code);
    std::vector<wezel> *nodes = nodes_of(p);
    if (!f || !nodes)
        return out;
    out.handled = true;
    out.textual = column_transfer_textual(code);
    // Sized for text columns too, because temp2copySimple checks this length whatever the kind:
    // three nodes of a text column give three default pairs besides the three strings.
    out.temp.resize(nodes->size());
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        wezel &w = (*nodes)[i];
        if (*f == Field::wez)
            out.temp_txt << w.wez.text();
        else if (QString *t = text_field_of(w, *f))
            out.temp_txt << *t;
        else if (dwie_wart *pair = pair_of(w, *f))
            out.temp[i] = *pair;
        else if (double *d = number_of(w, *f))
            out.temp[i].s1 = *d;
        else // scale
            out.temp[i].s1 = w.scale;
    }
    return out;
}

bool temp2copySimple(const QString &code, uint16_t p, const ColumnValues &values)
{
    const auto f = field_of(code);
    std::vector<wezel> *nodes = nodes_of(p);
    // The length checks come before the first write, so a refused buffer leaves every node as it
    // was.
    if (!f || !nodes || !values.handled || values.temp.size() != nodes->size())
        return false;
    // Taken from the code, not from the buffer's own flag: a number buffer aimed at a text column
    // has no strings and is refused by the count below.
    const bool textual = column_transfer_textual(code);
    if (textual && std::size_t(values.temp_txt.size()) != nodes->size())
        return false;
    // Same order of accessors as in copy2tempSimple. In the scale branch a number that gives no
    // denominator leaves that node's scale unchanged while the other nodes are still written.
    for (std::size_t i = 0; i < nodes->size(); ++i) {
        wezel &w = (*nodes)[i];
        if (*f == Field::wez)
            w.wez = values.temp_txt[qsizetype(i)];
        else if (QString *t = text_field_of(w, *f))
            *t = values.temp_txt[qsizetype(i)];
        else if (dwie_wart *pair = pair_of(w, *f))
            *pair = values.temp[i];
        else if (double *d = number_of(w, *f))
            *d = values.temp[i].s1;
        else
            w.scale = node_scale_of(values.temp[i].s1).value_or(w.scale);
    }
    return true;
}
