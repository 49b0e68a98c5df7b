#include "core/recompute/interpolation.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/queries/kept_choices.h"
#include "core/queries/ordinates.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "core/records/stored_number.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {
struct Quantity {
    dwie_wart wezel::*entered;
    dwie_wart wezel::*effective;
    bool invert = false;  // the quantity is `dno`
    bool terrain = false; // the ends of the line are filled
    bool extend = false;  // the ends are extended along the line (else 0)
};

std::optional<Quantity> quantity_of(GridSlot kol_)
{
    if (kol_ == pozycje_kolumn[LogicalColumn::ter])
        return Quantity{&wezel::ter, &wezel::ter_ef, false, true, topcje.cb_ExtrapolationGroundExists};
    if (kol_ == pozycje_kolumn[LogicalColumn::terp])
        return Quantity{&wezel::terp, &wezel::terp_ef, false, true, topcje.cb_ExtrapolationGroundProj};
    if (kol_ == pozycje_kolumn[LogicalColumn::lin])
        return Quantity{&wezel::lin, &wezel::lin_ef};
    if (kol_ == pozycje_kolumn[LogicalColumn::lin2])
        return Quantity{&wezel::lin2, &wezel::lin2_ef};
    if (kol_ == pozycje_kolumn[LogicalColumn::dno])
        return Quantity{&wezel::dno, &wezel::dno, true};
    return std::nullopt;
}

// A gap's anchor: the vertex it stopped at and whether that vertex holds an entered value.
struct Anchor {
    int at = 0;
    bool found = false;
};

class GapFiller {
public:
    GapFiller(std::vector<teren> &line, const Quantity &q, bool always)
        : v_(line), q_(q), always_(always), empty_(opcja_zero), last_(int(line.size()) - 1)
    {
    }

    void walk(int from, int to);

private:
    bool is_empty(const teren &t) const { return t.wart_wpis.s1 == empty_ && t.wart_wpis.s2 == empty_; }
    // What the file keeps of a vertex's entered value and of its chainage. A gap is filled
    // from them as the opening fills it from the file: a line extended far beyond its two
    // values (survey coordinates in a profile of local ones put nodes millions of metres
    // on) carries the rounding of those values into the nodes it reaches many thousand
    // times over, and a depth below such a node came out otherwise once the project was
    // opened. The nodes filled are placed on the line by their kept chainages as well: one
    // at the very chainage of a value takes that value, not what the few hundredths of a
    // micrometre between its chainage in memory and the file's carry into it there. A line
    // re-graded (`always_`) writes entered values the file keeps as they are.
    [[gnu::always_inline]] double kept(const teren &t, double value) const
    {
        return always_ ? value : as_stored(value, t.aktywny == 1 ? pair_digits : real_digits);
    }
    [[gnu::always_inline]] double kept_chainage(const teren &t) const
    {
        return always_ ? t.odl : as_stored(t.odl, real_digits);
    }
    dwie_wart kept_pair(const teren &t) const { return {kept(t, t.wart.s1), kept(t, t.wart.s2)}; }
    // The kept chainage and entered value of a vertex that holds one: the gap after a
    // vertex mostly starts where the gap before it ended, and takes them from there.
    struct KeptVertex {
        int at = -1;
        double chainage = 0.0;
        dwie_wart entered;
    };
    [[gnu::always_inline]] KeptVertex kept_vertex(int at) const
    {
        if (last_vertex_.at != at) {
            const teren &t = v_[at];
            const double left = kept(t, t.wart_wpis.s1);
            last_vertex_ = {at, kept_chainage(t), {left, t.wart_wpis.s2 == t.wart_wpis.s1 ? left : kept(t, t.wart_wpis.s2)}};
        }
        return last_vertex_;
    }
    Anchor left_of(int i) const;
    Anchor right_of(int i) const;
    void fill_start(Anchor l, Anchor r);
    void fill_inside(Anchor l, Anchor r);
    void fill_end(Anchor l, Anchor r);
    void set_range(int first, int last, const dwie_wart &value);
    static void set_both(dwie_wart &pair, double value);

    std::vector<teren> &v_;
    mutable KeptVertex last_vertex_; // the last one asked for
    Quantity q_;
    bool always_;
    double empty_;
    int last_;
};


Anchor GapFiller::left_of(int i) const
{
    for (int k = i - 1; k >= 0; --k)
        if (v_[k].wart_wpis.s2 != empty_)
            return {k, true};
    return {0, false};
}

Anchor GapFiller::right_of(int i) const
{
    for (int k = i + 1; k <= last_; ++k)
        if (v_[k].wart_wpis.s1 != empty_)
            return {k, true};
    return {last_, false};
}

void GapFiller::set_both(dwie_wart &pair, double value)
{
    if (std::isfinite(value))
        pair = {value, value};
}

void GapFiller::set_range(int first, int last, const dwie_wart &value)
{
    for (int j = first; j <= last; ++j)
        v_[j].wart = value;
}

// Before the first entered value: back along the line through the first two entered ones.
void GapFiller::fill_start(Anchor l, Anchor r)
{
    if (!q_.extend) {
        set_range(l.at, r.at - 1, {0.0, 0.0});
        return;
    }
    const teren &vr = v_[r.at];
    const Anchor r2 = right_of(r.at);
    const double at = kept_chainage(vr);
    if (!r2.found || kept(vr, vr.wart_wpis.s2) == kept(v_[r2.at], v_[r2.at].wart_wpis.s1) ||
        at == kept_chainage(v_[r2.at])) {
        set_range(l.at, r.at - 1, kept_pair(vr));
        return;
    }
    const teren &v2 = v_[r2.at];
    if (v2.odl == v_[l.at].odl)
        return;
    const double g = (kept(v2, v2.wart_wpis.s1) - kept(vr, vr.wart_wpis.s2)) / (kept_chainage(v2) - at);
    const double from = kept(vr, vr.wart_wpis.s1);
    for (int j = r.at - 1; j >= l.at; --j)
        set_both(v_[j].wart, from - (at - kept_chainage(v_[j])) * g);
}

void GapFiller::fill_inside(Anchor l, Anchor r)
{
    const KeptVertex vl = kept_vertex(l.at);
    const KeptVertex vr = kept_vertex(r.at);
    const double a = vl.entered.s2;
    const double from = vl.chainage;
    const double to = vr.chainage;
    if (to == from) {
        // Over no distance the line stands at the left value there, as it does just past a
        // vertex: the nodes between take it, not whatever they held before, which no file
        // keeps.
        if (!always_)
            for (int j = l.at + 1; j < r.at; ++j)
                set_both(v_[j].wart, a);
        return;
    }
    const double b = vr.entered.s1;
    for (int j = l.at + 1; j < r.at; ++j) {
        const double value = a - (a - b) * (kept_chainage(v_[j]) - from) / (to - from);
        set_both(always_ ? v_[j].wart_wpis : v_[j].wart, value);
    }
}

// After the last entered value: on along the line through the last two entered ones.
void GapFiller::fill_end(Anchor l, Anchor r)
{
    if (!q_.extend) {
        set_range(l.at + 1, r.at, {0.0, 0.0});
        return;
    }
    const teren &vl = v_[l.at];
    const Anchor l2 = left_of(l.at);
    const double at = kept_chainage(vl);
    if (!l2.found || kept(v_[l2.at], v_[l2.at].wart_wpis.s2) == kept(vl, vl.wart_wpis.s1) ||
        kept_chainage(v_[l2.at]) == at) {
        set_range(l.at + 1, r.at, kept_pair(vl));
        return;
    }
    const teren &v2 = v_[l2.at];
    if (v_[r.at].odl == v2.odl)
        return;
    const double g = (kept(vl, vl.wart_wpis.s1) - kept(v2, v2.wart_wpis.s2)) / (at - kept_chainage(v2));
    const double from = kept(vl, vl.wart_wpis.s2);
    for (int j = l.at + 1; j <= r.at; ++j)
        set_both(v_[j].wart, from + (kept_chainage(v_[j]) - at) * g);
}

void GapFiller::walk(int from, int to)
{
    int i = from;
    while (i <= to) {
        if (!always_ && !is_empty(v_[i])) {
            v_[i].wart = v_[i].wart_wpis;
            ++i;
            continue;
        }
        Anchor l{from, true};
        Anchor r{to, true};
        if (always_) {
            v_[from].wart_wpis = v_[from].wart;
            v_[to].wart_wpis = v_[to].wart;
        } else {
            l = left_of(i);
            r = right_of(i);
        }
        if (q_.terrain && !l.found && r.found && l.at < r.at)
            fill_start(l, r);
        if (l.found && r.found)
            fill_inside(l, r);
        if (q_.terrain && l.found && !r.found && l.at < r.at)
            fill_end(l, r);
        if (q_.terrain && !l.found && !r.found && l.at <= r.at)
            set_range(l.at, r.at, {0.0, 0.0});
        i = r.found && !always_ ? r.at : r.at + 1;
    }
}

// Pipe reference of the straight line through the inverts of profile tab: 0 bottom,
// 1 axis, 2 top.
double pipe_reference(uint16_t tab)
{
    return std::clamp<int>(kept_choices(tab, odcinki, aktywny_profil, Form1).reference, 0, 2);
}

// Moves the entered inverts from the pipe bottom to the pipe reference (sign +1) or back
// (sign -1); vertex i is node i.
void shift_to_reference(std::vector<teren> &line, uint16_t tab, double sign)
{
    const double k = pipe_reference(tab);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto node = static_cast<int32_t>(i);
        line[i].wart_wpis.s1 += sign * fi(tab, node - 1, QStringLiteral("s1"), odcinki) * k / 2000.0;
        line[i].wart_wpis.s2 += sign * fi(tab, node, QStringLiteral("s1"), odcinki) * k / 2000.0;
        line[i].wart = line[i].wart_wpis;
    }
}

void write_back_inverts(const std::vector<teren> &line, odcinek &profile, bool always)
{
    for (std::size_t j = 0; j < line.size() && j < profile.wezly.size(); ++j)
        profile.wezly[j].dno = always ? line[j].wart_wpis : line[j].wart;
}

void write_back(const std::vector<teren> &line, odcinek &profile, const Quantity &q, bool always)
{
    for (const teren &v : line) {
        if (v.aktywny == 1) {
            if (v.nr_wezla >= profile.wezly.size())
                continue;
            wezel &node = profile.wezly[v.nr_wezla];
            node.*q.effective = v.wart;
            if (always)
                node.*q.entered = v.wart_wpis;
        } else if (always && v.nr_wezla < profile.rzedne.size()) {
            profile.rzedne[v.nr_wezla].rzedna1 = v.wart_wpis.s1;
            profile.rzedne[v.nr_wezla].rzedna2 = v.wart_wpis.s2;
        }
    }
}

// A line of one vertex: its node takes the entered pair, or (0, 0) when nothing is entered.
void single_vertex(const teren &v, odcinek &profile, const Quantity &q)
{
    if (q.invert || v.aktywny != 1 || v.nr_wezla >= profile.wezly.size())
        return;
    wezel &node = profile.wezly[v.nr_wezla];
    const double empty = opcja_zero;
    const dwie_wart &entered = node.*q.entered;
    const bool nothing = entered.s1 == empty && entered.s2 == empty;
    node.*q.effective = nothing ? dwie_wart{0.0, 0.0} : entered;
}
} // namespace

void interpolacja_rzednych_2(std::vector<teren> &line, GridSlot kol_, uint16_t tab, uint16_t from_, uint16_t to_,
                             bool always_)
{
    const std::optional<Quantity> q = quantity_of(kol_);
    if (!q || tab >= odcinki.size() || line.empty())
        return;
    odcinek &profile = odcinki[tab];
    if (line.size() == 1) {
        single_vertex(line.front(), profile, *q);
        return;
    }
    if (q->invert && always_)
        shift_to_reference(line, tab, +1.0);
    const int last = std::min<int>(to_, int(line.size()) - 1);
    if (from_ <= last)
        GapFiller(line, *q, always_).walk(from_, last);
    if (!q->invert) {
        write_back(line, profile, *q, always_);
        return;
    }
    if (!always_) {
        write_back_inverts(line, profile, false);
        return;
    }
    shift_to_reference(line, tab, -1.0);
    write_back_inverts(line, profile, true);
    przelicz(tab, false, pozycje_kolumn[LogicalColumn::dno]);
}

void interpolate_whole_line(uint16_t tab, uint8_t mode, GridSlot kol_)
{
    std::vector<teren> line = przygotuj_linie_terenu(tab, mode);
    const std::size_t last = line.empty() ? 0 : line.size() - 1;
    interpolacja_rzednych_2(line, kol_, tab, 0, static_cast<uint16_t>(std::min<std::size_t>(last, UINT16_MAX)), false);
}

bool interpolate_line_between(uint16_t tab, uint8_t mode, GridSlot kol_, std::size_t first, std::size_t last)
{
    std::optional<std::vector<teren>> line = line_between(tab, mode, first, last);
    if (!line)
        return false;
    const std::size_t end = line->size() - 1;
    interpolacja_rzednych_2(*line, kol_, tab, 0, static_cast<uint16_t>(std::min<std::size_t>(end, UINT16_MAX)), false);
    return true;
}
