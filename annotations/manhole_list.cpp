/*
 * Filters, words and reorders the current project's manholes for their list, and works out which
 * of them are attached. tworz_liste hands out positions in biezacy_projekt.studzienki, and the
 * text functions look the manhole up again by such a position. A reordering by przesun_studzienke
 * therefore makes earlier positions point at other manholes, so the filtered list has to be built
 * anew after it. odswiez_studzienki_listy has to run before the filter, because the attachment and
 * backdrop filters read the bottom ordinate that it resets and computes.
 */
#include "annotations/manhole_list.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_name_index.h"
#include "core/records/sentinels.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"
#include "templates/open_project/open_project_tags.h"

#include <algorithm>
#include <optional>

bool studzienka_podlaczona(const mat_studzienka &s)
{
    // An exact comparison of doubles is enough here: the sentinel is stored as it stands, not
    // reached by calculation.
    return s.rzedna_dna != manhole_bottom_not_computed;
}

bool studzienka_przypieta(const mat_studzienka &s)
{
    // A manhole just given to a node has its name and inlet key while its bottom may still be
    // uncomputed. It counts as attached here but not in studzienka_podlaczona.
    return !s.dane_dodatkowe.nazwa_wezla.isEmpty() || !s.inlets.isEmpty() || studzienka_podlaczona(s);
}

double highest_inlet(const mat_studzienka &s)
{
    // The start value doubles as the answer for no inlets, so an invert below -1000 would be lost.
    // Entries that are no number are skipped: "101.2", "x" and "101.5" give 101.5.
    double h = -1000.0;
    for (const QString &part : s.wloty_dna.split(QChar(u'\x1E'), Qt::SkipEmptyParts)) {
        double v = 0.0;
        if (parse_number_any_separator(part.trimmed(), &v))
            h = std::max(h, v);
    }
    return h;
}

namespace {

// A number field of the filter: none when empty or when its text is no number yet.
std::optional<double> filter_number(const QString &text)
{
    double v = 0.0;
    // An empty optional switches the criterion off in passes, so a half-typed number does not
    // empty the list.
    if (text.isEmpty() || !parse_number_any_separator(text, &v))
        return std::nullopt;
    return v;
}

bool passes(const mat_studzienka &s, const ManholeFilter &f, const std::optional<double> &from,
            const std::optional<double> &to, const std::optional<double> &backdrop)
{
    const bool attached = studzienka_podlaczona(s);
    if (f.show == ShowConnected::connected && !attached)
        return false;
    if (f.show == ShowConnected::unconnected && attached)
        return false;
    // Diameters are stored in millimetres and typed in metres. A limit of 1 becomes 1000, which
    // leaves out a manhole of exactly 1000 and lets one of 1200 through.
    if (from && !(s.diameter > *from * 1000.0))
        return false;
    if (to && !(s.diameter < *to * 1000.0))
        return false;
    // With the highest inlet at 101.5 and the bottom at 100 the drop is 1.5, which passes a limit
    // of 1 but not one of 1.5. A manhole without inlets and with its bottom at 100 comes out at
    // -1100, so it fails any limit from zero up.
    if (backdrop && !(highest_inlet(s) - s.rzedna_dna > *backdrop))
        return false;
    if (!f.name.isEmpty()) {
        const QString n = f.name.toLower();
        if (!s.dane_glowne.nazwa.toLower().contains(n) && !s.dane_dodatkowe.opis.toLower().contains(n))
            return false;
    }
    if (!f.material.isEmpty() && !s.dane_dodatkowe.material.toLower().contains(f.material.toLower()))
        return false;
    if (!f.node_name.isEmpty() && !s.dane_dodatkowe.nazwa_wezla.contains(f.node_name))
        return false;
    return true;
}

} // namespace

std::vector<int> tworz_liste(const ManholeFilter &filter)
{
    // The number fields are parsed once here, not again for each manhole.
    const std::optional<double> from = filter_number(filter.diameter_from);
    const std::optional<double> to = filter_number(filter.diameter_to);
    const std::optional<double> backdrop = filter_number(filter.backdrop);
    const std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    std::vector<int> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (passes(list[i], filter, from, to, backdrop))
            out.push_back(int(i));
    return out;
}

QString manhole_value_text(int index)
{
    const std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    if (index < 0 || std::size_t(index) >= list.size())
        return {};
    return QStringLiteral("Studz. fi ") + platform::format_general(list[std::size_t(index)].diameter / 1000.0) +
           QStringLiteral(" m");
}

QString manhole_line(const QString &template_text, int index)
{
    return wypelnij_linie(template_text, QStringLiteral("txt"), index, 0, 0, 0);
}

QString manhole_list_text(const QString &template_text, const std::vector<int> &shown)
{
    QString out;
    for (int i : shown)
        out += QStringLiteral("\r\n") + manhole_line(template_text, i);
    return out;
}

QString manhole_count_text(int shown, int total)
{
    return QString::number(shown) + QChar(u'/') + QString::number(total);
}

void przesun_studzienke(int s, int t)
{
    std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    const int n = int(list.size());
    // The check comes before any iterator is formed, since an index outside the list would make
    // std::rotate work on an invalid range.
    if (s < 0 || t < 0 || s >= n || t >= n || s == t)
        return;
    // Rotating just the stretch between the two places keeps the order of the others. In A B C D,
    // moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (s < t)
        std::rotate(list.begin() + s, list.begin() + s + 1, list.begin() + t + 1);
    else
        std::rotate(list.begin() + t, list.begin() + s, list.begin() + s + 1);
}

QString default_manhole_template()
{
    return QStringLiteral("[@_ts_wezel] fi @_ts_srednica m, @_ts_nazwa ");
}

void odswiez_studzienki_listy()
{
    // The reset comes first, so a manhole that no node claims in the pass below stays unattached
    // instead of keeping an old bottom.
    zeruj_studzienki();
    std::vector<uint16_t> tabs;
    // Profile numbers travel as uint16_t, hence the upper bound on p. Profiles with fewer than two
    // nodes are left out of both loops below.
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p)
        if (odcinki[p].wezly.size() > 1)
            tabs.push_back(uint16_t(p));
    if (tabs.empty())
        return;
    // The flows summed once, and one index of the names, of the nodes and of the manholes
    // for the whole pass: on a project kept settled, the recomputation of a profile moves
    // no flow and reads no manhole, and a manhole's computation renames no node.
    przelicz_przeplywy();
    RecomputeNameIndex names(odcinki);
    // All these profiles are recomputed before the first manhole is, so the two lookups made next,
    // and the manholes computed through them, see finished profiles.
    for (const uint16_t tab : tabs)
        przelicz(tab, true, GridSlot::all(), names);
    const ManholeNodeIndex index(topcje.cb_MarkInletsFromDeactivatedProfiles);
    ObjectRecordLookup records(odcinki, biezacy_projekt);
    for (const uint16_t tab : tabs)
        odswiez_studzienki_profilu(tab, &index, &records);
}
