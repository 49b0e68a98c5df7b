/*
 * Fills the buffer of one table band for one profile, choosing the source of the values by the
 * band's key. A built-in key takes a number pair from each node's fields, the project's options
 * and the neighbouring pipe diameters. The "user" key instead fills a text template for the nodes
 * and turns each result into a number until one proves to be text. The buffers get one entry per
 * node before either path runs, since both write by node index.
 */
#include "templates/band_fill.h"

#include "core/helpers/number_helpers.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/bends.h"
#include "core/queries/ordinates.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/cells/cell_text.h"
#include "files/rules/user_rules_condition.h"
#include "templates/tag_engine.h"


namespace {

// A number text of a user band into one half; the half keeps its value when it fails.
void compute(const QString &text, bool divide_pairs, PairSide side, double &half)
{
    // "1.20/1.35" is a pair here: side s1 takes the part before the slash, s2 the one after. With
    // divide_pairs the slash reaches the formula as a division, so "3/2" gives 1.5.
    if (text.contains(QChar(u'/')) && !divide_pairs) {
        half = wyciag(text, side);
        return;
    }
    if (const std::optional<double> value = evaluate_rule_formula(text))
        half = *value;
}

void fill_user_band(BandValues &out, uint16_t p, const dane_pod_profil &band, const TagProject &project)
{
    const int n = int(project.profiles[p].wezly.size());
    // With 5 nodes the last index is 4 for values at nodes and 3 for values per segment. A single
    // node without `flaga2` 1 gives -1, and the loop does not run.
    const int last = band.flaga2 == 1 ? n - 1 : n - 2;
    const QString tpl = popraw_separator(band.tekst);
    const bool divide_pairs = band.tekst == QLatin1String("@_td_zaglebienie_dna_do_proj");
    for (int r = 0; r <= last; ++r) {
        const QString before =
            wypelnij_linie(tpl, QStringLiteral("txt"), TagContext{.l1 = p, .l2 = r, .l4 = 1, .project = project}).trimmed();
        // Once set, the flag stays set: later nodes only store their texts, while numbers computed
        // for earlier nodes remain in `temp`.
        out.textual = out.textual || shown_as_text(before);
        out.temp_txt[r] = before;
        if (!out.textual)
            compute(before, divide_pairs, PairSide::s1, out.temp[std::size_t(r)].s1);
        if (band.flaga2 != 1) {
            out.temp[std::size_t(r)].s2 = out.temp[std::size_t(r)].s1;
            continue;
        }
        const QString after =
            wypelnij_linie(tpl, QStringLiteral("txt"), TagContext{.l1 = p, .l2 = r, .l4 = 2, .project = project}).trimmed();
        // The nodes after this one keep the empty texts and zero pairs they were given at the
        // start.
        if (after.isEmpty()) {
            out.textual = true;
            return;
        }
        out.textual = out.textual || shown_as_text(after);
        // In a textual band the text after the node replaces the one stored before it, as there is
        // one text per node. In a numeric band the first text stays, ready in case a later node
        // turns the band textual.
        if (out.textual)
            out.temp_txt[r] = after;
        else
            compute(after, divide_pairs, PairSide::s2, out.temp[std::size_t(r)].s2);
    }
}

dwie_wart both(double v) { return {v, v}; }

} // namespace

BandValues copy2temp(const QString &klucz, uint16_t p, const dane_pod_profil &band, const TagProject &project)
{
    BandValues out;
    if (p >= project.profiles.size() || project.profiles[p].wezly.empty())
        return out;
    const odcinek &o = project.profiles[p];
    const int n = int(o.wezly.size());
    // The pairs and texts are sized together; fill_user_band() indexes both without adding
    // entries.
    out.temp.assign(std::size_t(n), dwie_wart{});
    for (int r = 0; r < n; ++r)
        out.temp_txt << QString();
    if (klucz == QLatin1String("user")) {
        fill_user_band(out, p, band, project);
        return out;
    }
    // The diameter (mm) of the segment starting at node i; the first and the last segment
    // stand for the ends.
    const auto D = [p, &project](int i) { return fi(p, i, QStringLiteral("s1"), project.profiles); };
    const double k = project.options.cb_AlwaysShowBottomPipe ? 0.0 : 1.0;
    // In the "dno" band, D / 2000 is half the diameter in metres: 200 mm with `ref` 1 and `k` 1
    // adds 0.1 to the stored level. With `k` 0 the level stays as stored. The depth bands subtract
    // a similar term that does not depend on `k`.
    const double ref = o.rzedna;
    for (int r = 0; r < n; ++r) {
        const wezel &w = o.wezly[std::size_t(r)];
        dwie_wart &t = out.temp[std::size_t(r)];
        // The last node has no next one, so it must use its own flow; the test keeps r + 1 within
        // the nodes. Otherwise the flow comes from the next node unless the profile or the band
        // asks for the node's own.
        const bool own_flow = o.pl2r_wart != 0 || band.flaga2 != 0 || r == n - 1;
        const wezel &flow_node = own_flow ? w : o.wezly[std::size_t(r + 1)];
        // An unknown key passes through the whole chain and leaves the pair at zero.
        if (klucz == QLatin1String("obj_wykopu"))
            t = both(w.objetosci_odcinka[slot::objetosc_wykopow]);
        else if (klucz == QLatin1String("przeplyw_odc"))
            t = both(flow_node.flow * project.flow_factor);
        else if (klucz == QLatin1String("przeplyw"))
            t = both(flow_node.sflow * project.flow_factor);
        else if (klucz == QLatin1String("skala"))
            t = both(skalaX(p, uint16_t(r), project.profiles));
        else if (klucz == QLatin1String("dlugosc"))
            t = both(w.dlug);
        else if (klucz == QLatin1String("teren"))
            t = w.ter_ef;
        else if (klucz == QLatin1String("teren_proj"))
            t = w.terp_ef;
        else if (klucz == QLatin1String("linia"))
            t = w.lin_ef;
        else if (klucz == QLatin1String("linia2"))
            t = w.lin2_ef;
        else if (klucz == QLatin1String("dno"))
            t = {w.dno.s1 + D(r - 1) * k * ref / 2000.0, w.dno.s2 + D(r) * k * ref / 2000.0};
        else if (klucz == QLatin1String("dno_wykopu"))
            t = {w.dno.s1 - project.podsypka, w.dno.s2 - project.podsypka};
        else if (klucz == QLatin1String("wierzch_obsypki"))
            t = {D(r - 1) / 1000.0 + w.dno.s1 + project.obsypka, D(r) / 1000.0 + w.dno.s2 + project.obsypka};
        else if (klucz == QLatin1String("zaglebienie"))
            t = {w.zag.s1 - D(r - 1) * ref * project.zaglebienie / 2000.0, w.zag.s2 - D(r) * ref * project.zaglebienie / 2000.0};
        else if (klucz == QLatin1String("zaglebienie_terp"))
            t = {w.zag_terp.s1 - D(r - 1) * ref * project.zaglebienie / 2000.0,
                 w.zag_terp.s2 - D(r) * ref * project.zaglebienie / 2000.0};
        else if (klucz == QLatin1String("odleglosc"))
            t = both(w.odl);
        else if (klucz == QLatin1String("objetosc"))
            t = both(0.0); // no computation fills a per-node volume
    }
    return out;
}
