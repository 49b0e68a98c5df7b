// Node tags "td_": the values of node l2 of profile l1 and of the segment starting at it.
#include "templates/tag_families.h"

#include "core/columns/column_model.h"
#include "core/helpers/number_helpers.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "core/queries/bends.h"
#include "core/queries/kept_choices.h"
#include "core/queries/ordinates.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/cells/cell_text.h"
#include "files/language/caption_table.h"
#include "platform/number_format.h"

#include <array>

namespace {

using L = LogicalColumn;

// Three chained switches share these values: node_value passes what it does not handle to
// segment_value, and that one to ordinate_value. A value added here without a case in one of them
// ends as empty text.
enum class Td {
    ter, ter_l, ter_p, ter_max, terp, terp_l, terp_p, rura, dno, rura_l, rura_p, rura_typ, dno_wezla, dna_lista,
    zag, zag_l, zag_p, zag_proj, zag_istn, flow_node, flow_seg, sflow_node, sflow_seg, flow_unit, dlug, dlug_luk,
    slope_ter, slope_terp, slope_unit, spad, mat, pipe_wall, pipe_class, pipe_sdr, pipe_sn, pipe_pn, fi, fi_m, odl,
    user, obiekt, kom, wez, x, y, lin, lin_l, lin_p, lin2, lin2_l, lin2_p, kat, rad, szer, szer_l, szer_p, nasyp,
    wymiana, uzbrojenie
};

const QHash<QString, Td> &node_tags()
{
    // Each row pairs a Polish and an English name of one value; the right side is "_p" in the
    // Polish names and "_r" in the English ones.
    static const QHash<QString, Td> tags = tag_names<Td>({
            {"td_rzedna_terenu", "td_ground_level", Td::ter},
            {"td_rzedna_terenu_l", "td_ground_level_l", Td::ter_l},
            {"td_rzedna_terenu_p", "td_ground_level_r", Td::ter_p},
            {"td_rzedna_terenu_maks", "td_max_ground_level", Td::ter_max},
            {"td_rzedna_terenu_proj", "td_ground_level_proj", Td::terp},
            {"td_rzedna_terenu_proj_l", "td_ground_level_proj_l", Td::terp_l},
            {"td_rzedna_terenu_proj_p", "td_ground_level_proj_r", Td::terp_p},
            {"td_rzedna_rury", "td_pipe_level", Td::rura},
            {"td_rzedna_dna_rury", "td_pipe_bottom_level", Td::dno},
            {"td_rzedna_rury_l", "td_pipe_level_l", Td::rura_l},
            {"td_rzedna_rury_p", "td_pipe_level_r", Td::rura_p},
            {"td_rzedna_rury_typ", "td_pipe_level_mode", Td::rura_typ},
            {"td_rzedna_dna", "td_bottom_level", Td::dno_wezla},
            {"td_rzedne_dna", "td_bottom_levels", Td::dna_lista},
            {"td_zaglebienie", "td_depth", Td::zag},
            {"td_zaglebienie_l", "td_depth_l", Td::zag_l},
            {"td_zaglebienie_p", "td_depth_r", Td::zag_p},
            {"td_zaglebienie_dna_do_proj", "td_depth_bottom_to_proj", Td::zag_proj},
            {"td_zaglebienie_dna_do_istn", "td_depth_bottom_to_exist", Td::zag_istn},
            {"td_przeplyw_z_odc_jako_wezel", "td_flow_from_section_as_node", Td::flow_node},
            {"td_przeplyw_z_odc_jako_odc", "td_flow_from_section_as_sec", Td::flow_seg},
            {"td_przeplyw_caly_jako_wezel", "td_summary_flow_as_node", Td::sflow_node},
            {"td_przeplyw_caly_jako_odc", "td_summary_flow_as_sec", Td::sflow_seg},
            {"td_przeplyw_jednostka", "td_flow_unit", Td::flow_unit},
            {"td_dlugosc", "td_length", Td::dlug},
            {"td_dlugosc_po_luku", "td_length_by_arc", Td::dlug_luk},
            {"td_spadek_terenu_istn", "td_slope_terrain", Td::slope_ter},
            {"td_spadek_terenu_proj", "td_slope_terrain_proj", Td::slope_terp},
            {"td_spadek_jednostka", "td_slope_unit", Td::slope_unit},
            {"td_spadek", "td_slope", Td::spad},
            {"td_material", "td_material", Td::mat},
            {"td_rura_grubosc_sciany", "td_pipe_wall_thickness", Td::pipe_wall},
            {"td_rura_klasa", "td_pipe_class", Td::pipe_class},
            {"td_rura_sdr", "td_pipe_sdr", Td::pipe_sdr},
            {"td_rura_sn", "td_pipe_sn", Td::pipe_sn},
            {"td_rura_pn", "td_pipe_pn", Td::pipe_pn},
            {"td_srednica", "td_diameter", Td::fi},
            {"td_srednica_m", "td_diameter_m", Td::fi_m},
            {"td_odleglosc", "td_chainage", Td::odl},
            {"td_oblicz", "td_user", Td::user},
            {"td_obiekt", "td_object", Td::obiekt},
            {"td_komentarz", "td_comment", Td::kom},
            {"td_wezel", "td_node", Td::wez},
            {"td_wspl_x", "td_coord_x", Td::x},
            {"td_wspl_y", "td_coord_y", Td::y},
            {"td_linia1", "td_line1", Td::lin},
            {"td_linia1_l", "td_line1_l", Td::lin_l},
            {"td_linia1_p", "td_line1_r", Td::lin_p},
            {"td_linia2", "td_line2", Td::lin2},
            {"td_linia2_l", "td_line2_l", Td::lin2_l},
            {"td_linia2_p", "td_line2_r", Td::lin2_p},
            {"td_kat", "td_angle", Td::kat},
            {"td_promien_giecia", "td_radius", Td::rad},
            {"td_szerokosc", "td_width", Td::szer},
            {"td_szerokosc_l", "td_width_l", Td::szer_l},
            {"td_szerokosc_p", "td_width_r", Td::szer_p},
            {"td_nasyp", "td_embankment", Td::nasyp},
            {"td_objetosc_wymiany", "td_volume_to_exchange", Td::wymiana},
            {"td_powierzchnia_uzbrojenia", "td_infrastructure_area", Td::uzbrojenie},
    });
    return tags;
}

// A node comment is filled once: a comment tag inside a comment gives the empty text, so
// a comment that names a comment is never filled again and again.
constexpr int max_comment_depth = 1;
// Counts the nesting across the recursion from comment through wypelnij_linie and back. It is one
// plain counter for all nodes, so the tags have to be filled on a single thread.
int comment_depth = 0;

// One node of one profile, with what its tags need to know about it.
struct NodeRef {
    // The project, the profile and the node are held by reference: a NodeRef is meant for one tag
    // and must not outlive the TagProject or a change to the node list.
    const TagProject &project;
    uint16_t tab;
    uint16_t index;
    const odcinek &profile;
    const wezel &node;
    // 1 selects the left value, 2 the right one; by_side joins both for any other number.
    int32_t side; // l4

    // The number of decimals belongs to the column l and not to the value, so a tag can borrow the
    // format of a related column.
    QString fixed(double v, L l) const { return tekst_liczby(v, miejsca_dziesietne_kolumn[l]); }
    // The node's cell of column l as the node grid shows it.
    QString cell(L l) const
    {
        // The grid's text depends on the active profile, the view, the options and the depth and
        // flow settings, so all of them are handed over together.
        return tekst_komorki(tab, index, l,
                             CellSource{project.profiles, project.active_profile, project.view, project.options,
                                        project.zaglebienie, project.flow_factor});
    }
    // What the scheme layout gathered at the node.
    const opis_wezla_schematu &scheme() const
    {
        // The running scheme layout comes first, and the descriptions kept in the profile serve
        // when there is none. Both are looked up by the node's id, not by its index.
        return project.scheme ? project.scheme->of(tab, node.id, profile.opisy_schematu) : profile.opisy_schematu.of(node.id);
    }
    // The pair as the side l4 chooses: left, right, or both joined by "/".
    QString by_side(const dwie_wart &w, L l) const
    {
        if (side == 1)
            return fixed(w.s1, l);
        if (side == 2)
            return fixed(w.s2, l);
        return zlacz(w, miejsca_dziesietne_kolumn[l]);
    }
    QString both(double s1, double s2, L l) const { return zlacz(s1, s2, miejsca_dziesietne_kolumn[l]); }
    // Diameters (mm) of the pipes arriving at the node and leaving it.
    double fi_before() const { return fi(tab, static_cast<int32_t>(index) - 1, QStringLiteral("s1"), project.profiles); }
    // A node keeps the pipe that leaves it, so the arriving pipe is read from the node before; at
    // the first node fi_before therefore passes -1 as the index.
    double fi_after() const { return fi(tab, index, QStringLiteral("s1"), project.profiles); }
    // The profile's pipe-ordinate reference.
    uint8_t reference() const
    {
        return kept_choices(tab, project.profiles, project.active_profile, project.view).reference;
    }
    // The invert raised to the pipe reference shown, unless the bottom is always shown.
    double pipe_correction(double d) const
    {
        // Converts millimetres to metres and scales by the reference: 0 adds nothing, 1 half the
        // diameter, 2 the whole diameter. A 200 mm pipe with reference 1 is raised by 200 * 1 /
        // 2000 = 0.1.
        return project.options.cb_AlwaysShowBottomPipe ? 0.0 : d * reference() / 2000.0;
    }
    // The depth to the pipe reference, unless depths are always to the bottom.
    double depth_correction(double d) const { return d * project.zaglebienie * reference() / 2000.0; }
    const wezel *next() const
    {
        // Null at the last node, where no segment starts; callers have to test for it before they
        // read the neighbour.
        return static_cast<std::size_t>(index) + 1 < profile.wezly.size() ? &profile.wezly[index + 1u] : nullptr;
    }
};

// The segment's flow: of this node when the flow runs left to right or at the last node,
// else of the next node; converted to the unit shown.
double segment_flow(const NodeRef &n, double wezel::*field)
{
    const wezel *next = n.next();
    // With pl2r_wart unset, the segment from node 0 to node 1 takes its value from node 1: flows
    // of 2 at node 0 and 3 at node 1 give 3 times flow_factor. The last node has no neighbour and
    // falls back on itself.
    const wezel &source = n.profile.pl2r_wart || !next ? n.node : *next;
    return source.*field * n.project.flow_factor;
}

QString terrain_slope(const NodeRef &n, dwie_wart wezel::*line)
{
    const wezel *next = n.next();
    // Guards the neighbour read below as well as the division by the segment's length.
    if (!next || n.node.dlug == 0.0)
        return QString();
    // Goes from the right value of this node to the left value of the next, so a step in the
    // ground at a node does not count. 102.0 to 101.0 over a length of 50 gives 0.02; falling
    // ground is positive.
    return tekst_wyswietlany(((n.node.*line).s2 - (next->*line).s1) / n.node.dlug, 5);
}

QString flow_unit(const TopcjeState &options)
{
    const QStringList &volumes = TopcjeState::cb_FlowUnitV_items();
    const QStringList &times = TopcjeState::cb_FlowUnitT_items();
    // value() returns empty text for an index outside its list, so an unset choice leaves its side
    // of the slash blank.
    return QStringLiteral("%1/%2").arg(volumes.value(options.cb_FlowUnitV), times.value(options.cb_FlowUnitT));
}

// The pipe-system tags answer for a node with both pipe-system indexes set.
QString pipe_value(const NodeRef &n, Td tag)
{
    const auto &systems = n.project.project.typoszeregi;
    const int32_t i = n.node.typosz_idx;
    const int32_t j = n.node.typosz_idx2;
    // Both indexes must be set even for the class, SDR, SN and PN, which read only the system i;
    // the second index selects the wall thickness.
    if (i < 0 || j < 0 || static_cast<std::size_t>(i) >= systems.size())
        return QString();
    const mat_rura_typosz &s = systems[static_cast<std::size_t>(i)];
    switch (tag) {
    case Td::pipe_wall: return s.grubosci.value(j);
    case Td::pipe_class: return s.klasa;
    case Td::pipe_sdr: return s.sdr;
    case Td::pipe_sn: return s.sn;
    case Td::pipe_pn: return s.pn;
    default: return QString();
    }
}

QString diameter_m(const NodeRef &n)
{
    if (n.side == 1)
        return n.fixed(n.fi_before() / 1000.0, L::dlug);
    if (n.side == 2)
        return n.fixed(n.fi_after() / 1000.0, L::dlug);
    // Without a chosen side the diameters come from the node's own fi pair and not from the
    // neighbouring pipes. Either way 200 mm is shown as 0.2, with the decimals of the length
    // column.
    return n.both(n.node.fi.s1 / 1000.0, n.node.fi.s2 / 1000.0, L::dlug);
}

QString comment(const NodeRef &n, const TagContext &c)
{
    // The first comment enters with the counter at 0 and raises it to 1; a comment tag inside its
    // text then finds 1 and stops here.
    if (comment_depth >= max_comment_depth)
        return QString();
    ++comment_depth;
    // The text is filled in a new context that keeps the node and the project but not the side:
    // 11111 is neither 1 nor 2, so two-sided tags inside a comment show both values.
    const QString filled = wypelnij_linie(n.node.kom, QStringLiteral("htm"),
                                          TagContext{.l1 = c.l1, .l2 = c.l2, .l4 = 11111, .project = c.project});
    // The counter has to come back down before returning, or every later comment would be empty.
    --comment_depth;
    return filled;
}

// The pipe-ordinate reference of the profile, as the profile panel names it.
QString pipe_level_mode(const NodeRef &n)
{
    return pipe_ordinate_words().value(n.reference());
}

QString ordinate_value(const NodeRef &n, Td tag)
{
    const wezel &w = n.node;
    const double before = n.fi_before();
    const double after = n.fi_after();
    switch (tag) {
    case Td::ter: return n.by_side(w.ter_ef, L::ter);
    case Td::ter_l: return n.fixed(w.ter_ef.s1, L::ter);
    case Td::ter_p: return n.fixed(w.ter_ef.s2, L::ter);
    case Td::ter_max: return n.fixed(n.scheme().rzedna_terenu_maks, L::ter);
    case Td::terp: return n.by_side(w.terp_ef, L::terp);
    case Td::terp_l: return n.fixed(w.terp_ef.s1, L::terp);
    case Td::terp_p: return n.fixed(w.terp_ef.s2, L::terp);
    // This is the ordinate as the grid shows it, while Td::dno below gives the stored invert
    // without any correction for the pipe reference.
    case Td::rura: return n.cell(L::dno);
    case Td::dno: return n.by_side(w.dno, L::dno);
    // The left side is corrected with the arriving pipe and the right side with the leaving one,
    // as their diameters may differ. An invert of 100.00 with a 200 mm pipe and reference 2 gives
    // 100.20.
    case Td::rura_l: return n.fixed(w.dno.s1 + n.pipe_correction(before), L::dno);
    case Td::rura_p: return n.fixed(w.dno.s2 + n.pipe_correction(after), L::dno);
    case Td::rura_typ: return pipe_level_mode(n);
    case Td::dno_wezla: return n.fixed(n.scheme().rzedna_dna_wezla, L::dno);
    case Td::dna_lista: return n.scheme().rzedne_dna;
    case Td::zag: return n.cell(L::zag);
    // The correction is subtracted because a higher reference point lies less deep: depth 1.50, a
    // 200 mm pipe, zaglebienie 1 and reference 2 give 1.30. A zaglebienie of 0 leaves the depth to
    // the bottom.
    case Td::zag_l: return n.fixed(w.zag.s1 - n.depth_correction(before), L::zag);
    case Td::zag_p: return n.fixed(w.zag.s2 - n.depth_correction(after), L::zag);
    // Computed here from ground minus invert on each side, so the pipe reference has no influence;
    // this one uses terp_ef and the next ter_ef.
    case Td::zag_proj: return n.both(w.terp_ef.s1 - w.dno.s1, w.terp_ef.s2 - w.dno.s2, L::zag);
    case Td::zag_istn: return n.both(w.ter_ef.s1 - w.dno.s1, w.ter_ef.s2 - w.dno.s2, L::zag);
    case Td::lin: return n.by_side(w.lin_ef, L::lin);
    case Td::lin_l: return n.fixed(w.lin_ef.s1, L::lin);
    case Td::lin_p: return n.fixed(w.lin_ef.s2, L::lin);
    case Td::lin2: return n.by_side(w.lin2_ef, L::lin2);
    case Td::lin2_l: return n.fixed(w.lin2_ef.s1, L::lin2);
    case Td::lin2_p: return n.fixed(w.lin2_ef.s2, L::lin2);
    default: return QString();
    }
}

QString segment_value(const NodeRef &n, Td tag)
{
    const wezel &w = n.node;
    switch (tag) {
    case Td::flow_node: return n.fixed(w.flow, L::flow);
    case Td::flow_seg: return n.fixed(segment_flow(n, &wezel::flow), L::flow);
    case Td::sflow_node: return n.fixed(w.sflow, L::sflow);
    case Td::sflow_seg: return n.fixed(segment_flow(n, &wezel::sflow), L::sflow);
    case Td::flow_unit: return flow_unit(n.project.options);
    case Td::dlug: return n.fixed(w.dlug, L::dlug);
    // dlug2 counts only while the node's arc is valid; otherwise the plain length is given, so the
    // tag still has a value on a segment without an arc.
    case Td::dlug_luk: return n.fixed(arc_is_valid(n.tab, n.index, 'a', n.project.profiles) ? w.dlug2 : w.dlug, L::dlug);
    case Td::slope_ter: return terrain_slope(n, &wezel::ter_ef);
    case Td::slope_terp: return terrain_slope(n, &wezel::terp_ef);
    case Td::slope_unit: return jednostki_kolumn[ColumnCode::spad];
    case Td::spad: return n.cell(L::spad);
    case Td::pipe_wall:
    case Td::pipe_class:
    case Td::pipe_sdr:
    case Td::pipe_sn:
    case Td::pipe_pn: return pipe_value(n, tag);
    case Td::fi: return zlacz(w.fi, 0);
    case Td::fi_m: return diameter_m(n);
    case Td::szer: return n.by_side(w.szer, L::szer);
    case Td::szer_l: return n.fixed(w.szer.s1, L::szer);
    case Td::szer_p: return n.fixed(w.szer.s2, L::szer);
    // The two volumes and the area are written with the decimals of the lin column.
    case Td::nasyp: return n.fixed(w.objetosci_odcinka[slot::objetosc_nasypow], L::lin);
    case Td::wymiana: return n.fixed(w.objetosci_odcinka[slot::objetosc_wymiany], L::lin);
    case Td::uzbrojenie: return n.fixed(w.objetosci_odcinka[slot::powierzchnia_uzbrojenia], L::lin);
    // Everything not tied to the segment goes on to ordinate_value, the last of the chain, whose
    // own default is empty text.
    default: return ordinate_value(n, tag);
    }
}

// The context is passed along only for the comment, which needs it to fill the tags in its text;
// the other values come from the NodeRef alone.
QString node_value(const NodeRef &n, Td tag, const TagContext &c)
{
    const wezel &w = n.node;
    switch (tag) {
    case Td::mat: return w.mat;
    case Td::odl: return n.fixed(w.odl, L::odl);
    case Td::user: return n.fixed(w.user1, L::user1);
    case Td::obiekt: return obiekt2nazwa(w.obiekt, false);
    case Td::kom: return comment(n, c);
    case Td::wez: return w.wez;
    case Td::x: return n.fixed(w.wsplx, L::wsplx);
    case Td::y: return n.fixed(w.wsply, L::wsply);
    case Td::kat: return n.fixed(w.kat, L::kat);
    case Td::rad: return n.fixed(w.rad, L::rad);
    default: return segment_value(n, tag);
    }
}

} // namespace

// Also answers for "ts_td_" names: manhole_tag cuts them down to "td_", sets c.l1 and c.l2 to the
// manhole's node and returns nullopt, so it has to run before this function.
std::optional<QString> node_tag(const QString &name, const TagContext &c, const ParsedTag &)
{
    if (!name.startsWith(QLatin1String("td_")))
        return std::nullopt;
    const auto tag = node_tags().constFind(name);
    // A name with the right prefix but no row in the table is still not a node tag and gives
    // nullopt; from here on a missing profile or node gives empty text.
    if (tag == node_tags().constEnd())
        return std::nullopt;
    const TagProject project = tag_project(c);
    if (c.l1 < 0 || static_cast<std::size_t>(c.l1) >= project.profiles.size())
        return QString();
    const odcinek &p = project.profiles[static_cast<std::size_t>(c.l1)];
    if (c.l2 < 0 || static_cast<std::size_t>(c.l2) >= p.wezly.size())
        return QString();
    // Both indexes must have passed the tests above, because the NodeRef binds references straight
    // to the list entries and narrows the indexes to uint16_t.
    const NodeRef n{project, static_cast<uint16_t>(c.l1), static_cast<uint16_t>(c.l2), p, p.wezly[static_cast<std::size_t>(c.l2)],
                    c.l4};
    return node_value(n, *tag, c);
}
