/*
 * Proposes names for new nodes and builds the captions under which nodes and profiles are listed.
 * NodeNumbering scans the names in scope the first time a prefix is asked for and keeps the
 * largest number found; later requests for that prefix use the kept number, which note raises as
 * names are given. The caption functions look the node up first and return an empty text when
 * there is none.
 */
#include "core/queries/node_naming.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

const QString line_break = QStringLiteral("\r\n");
constexpr qsizetype max_node_name_length = 9;

// The number a name holds for the prefix: the rest after the prefix's length, when the
// name contains the prefix and that rest is a whole number; numbers past the 32-bit range
// count as no number.
bool number_after(const QString &name, const QString &suger, long long *n)
{
    // The prefix may stand anywhere in the name, but the number is read from the prefix's length
    // on. For prefix "S1", the name "S15" holds 5, not 15.
    return name.contains(suger) && platform::parse_int(name.mid(suger.size()), n) &&
           *n <= std::numeric_limits<int32_t>::max();
}

// The largest number that follows the prefix in the names of one profile, at least `b`.
long long largest_suffix(const odcinek &o, const QString &suger, long long b)
{
    // Starting from b lets the caller chain profiles: each scan hands its maximum to the next.
    for (const wezel &w : o.wezly) {
        long long n = 0;
        if (number_after(w.wez, suger, &n))
            b = std::max(b, n);
    }
    return b;
}

} // namespace

NodeNumbering::NodeNumbering(uint16_t profil)
    : profil_(profil), whole_project_(topcje.cb_WholeProjectNodeIncrementation)
{
}

QString NodeNumbering::next(const QString &suger)
{
    // A kept number is not rescanned, so a rename made without note goes unseen for this prefix.
    auto found = largest_.find(suger);
    if (found == largest_.end()) {
        long long b = 0;
        if (whole_project_) {
            for (const odcinek &o : odcinki)
                b = largest_suffix(o, suger, b);
        } else if (profil_ < odcinki.size()) {
            b = largest_suffix(odcinki[profil_], suger, b);
        }
        found = largest_.insert(suger, b);
    }
    // The new number is not recorded here. Two calls in a row give the same name unless note is
    // called between them.
    return (suger + QString::number(found.value() + 1)).left(max_node_name_length);
}

void NodeNumbering::note(const QString &name)
{
    // Only prefixes already asked for are updated; another prefix is scanned in full when next
    // first meets it.
    for (auto it = largest_.begin(); it != largest_.end(); ++it) {
        long long n = 0;
        if (number_after(name, it.key(), &n))
            it.value() = std::max(it.value(), n);
    }
}

// A fresh object each time, so every call scans the names again.
QString inkrem(const QString &suger, uint16_t profil) { return NodeNumbering(profil).next(suger); }

QString tworz_nazwe_wezla(uint16_t profil_nr, uint16_t wezel_nr)
{
    const wezel *w = node_at(profil_nr, wezel_nr, odcinki);
    if (!w)
        return QString();
    if (!w->wez.isEmpty() || !w->kom.isEmpty())
        return w->wez + QStringLiteral(" - ") + w->kom;
    return nazwy_kolumn[ColumnCode::odl] + QStringLiteral(": ") + platform::format_fixed(w->odl, 2) +
           QStringLiteral(" m");
}

QString tworz_nazwe_wezla_short(uint16_t profil_nr, uint16_t wezel_nr)
{
    return tworz_nazwe_wezla_short(profil_nr, wezel_nr, odcinki);
}

QString tworz_nazwe_wezla_short(uint16_t profil_nr, uint16_t wezel_nr, const std::vector<odcinek> &profiles)
{
    const wezel *w = node_at(profil_nr, wezel_nr, profiles);
    if (!w)
        return QString();
    if (!w->wez.isEmpty())
        return w->wez;
    // Profile idp 3 and node id 12 give "3.12". The index into profiles is in range because
    // node_at found the node.
    return QString::number(profiles[profil_nr].idp) + QChar('.') + QString::number(w->id);
}

QString tworz_nazwe_wezla_short_new(uint16_t profil_nr, uint16_t wezel_nr)
{
    const wezel *w = node_at(profil_nr, wezel_nr, odcinki);
    if (!w)
        return QString();
    return w->wez.isEmpty() ? platform::format_fixed(w->odl, 2) : w->wez.text();
}

QString tworz_liste_wezlow(uint16_t profil_nr)
{
    if (profil_nr >= odcinki.size())
        return QString();
    QString list;
    // The cap keeps every i within the 16-bit node index.
    const std::size_t n = std::min<std::size_t>(odcinki[profil_nr].wezly.size(), 65535);
    for (std::size_t i = 0; i < n; ++i)
        list += tworz_nazwe_wezla(profil_nr, uint16_t(i)) + line_break;
    return list;
}

QString tworz_liste_profili(bool AddAllProfile)
{
    QString list;
    for (const odcinek &o : odcinki)
        list += o.nazwa + line_break;
    // With a single profile the extra entry would mean the same as that profile's own line, so it
    // is left out.
    if (AddAllProfile && odcinki.size() > 1)
        list += read_lang_msg(QStringLiteral("msg_AllMarkedProfiles"), QStringLiteral("wszystkie zaznaczone profile")) +
                line_break;
    return list;
}
