/*
 * Carries an object from one node to another through a short text. object_reference writes the
 * text, parse_object_reference checks its form, and take_object_reference checks the numbers
 * against the current lists and makes the copy. The last number is a position in a list chosen by
 * the kind: the project's manholes, a profile's tanks or a profile's nodes. Since positions and
 * not ids are stored, a reference means whatever stands there when it is taken.
 */
#include "core/editing/object_reference.h"

#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"

#include <QStringList>

namespace {

QString reference(const QString &kind, uint16_t tab, int index)
{
    return kind + "|" + QString::number(tab) + "|" + QString::number(index);
}

} // namespace

std::optional<QString> object_reference(uint16_t tab, uint16_t n)
{
    if (tab >= odcinki.size() || n >= odcinki[tab].wezly.size())
        return std::nullopt;
    const QString kind = odcinki[tab].wezly[n].obiekt;
    std::optional<QString> out;
    if (is_sump(kind) && !biezacy_projekt.studzienki.empty()) {
        const int16_t s = znajdz_obiekt(tab, n, odcinki, biezacy_projekt);
        // A negative index means no record was found, and the result stays empty unless a later
        // rule fills it.
        if (s >= 0)
            out = reference(QStringLiteral("sump"), tab, s);
    }
    if (jest_obiekt2(kind, QStringLiteral("osadnikopodobne"))) {
        const int16_t t = znajdz_obiekt(tab, n, odcinki, biezacy_projekt);
        if (t >= 0)
            out = reference(kind, tab, t);
    }
    if (jest_obiekt2(kind, QStringLiteral("vars")))
        out = reference(kind, tab, n);
    return out;
}

std::optional<ObjectReference> parse_object_reference(const QString &text)
{
    // Empty parts are kept, so a trailing "|" makes four parts and the text is refused.
    const QStringList parts = text.split(QChar(u'|'));
    if (parts.size() != 3 || parts[0].isEmpty())
        return std::nullopt;
    bool ok1 = false;
    bool ok2 = false;
    // Blanks around the numbers are accepted: "sump| 2 |5" gives tab 2 and index 5. Negative
    // numbers parse too and are turned away in take_object_reference.
    ObjectReference ref{parts[0], parts[1].trimmed().toInt(&ok1), parts[2].trimmed().toInt(&ok2)};
    if (!ok1 || !ok2)
        return std::nullopt;
    return ref;
}

bool take_object_reference(const ObjectReference &ref, uint16_t tab, uint16_t n)
{
    if (tab >= odcinki.size() || n >= odcinki[tab].wezly.size() || ref.tab < 0 ||
        std::size_t(ref.tab) >= odcinki.size() || ref.index < 0)
        return false;
    odcinek &target = odcinki[tab];
    const wezel &node = target.wezly[n];
    const std::size_t i = std::size_t(ref.index);
    if (is_sump(ref.kind)) {
        std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
        if (i >= list.size())
            return false;
        mat_studzienka copy = list[i];
        // Replaces the copied inlet list, so the new manhole serves just this node and does not
        // claim the source's inlets.
        copy.inlets = inlet_key(target.idp, node.id) + QChar(inlet_separator);
        list.push_back(copy);
        return true;
    }
    if (jest_obiekt2(ref.kind, QStringLiteral("osadnikopodobne"))) {
        const std::vector<mat_osadnik> &tanks = odcinki[std::size_t(ref.tab)].osadniki;
        if (i >= tanks.size())
            return false;
        // Copied by value before the push, as source and target may be the same list when both
        // nodes lie in one profile.
        mat_osadnik copy = tanks[i];
        copy.dane_dodatkowe.nr = node.id;
        target.osadniki.push_back(copy);
        return true;
    }
    if (jest_obiekt2(ref.kind, QStringLiteral("vars"))) {
        const std::vector<wezel> &nodes = odcinki[std::size_t(ref.tab)].wezly;
        if (i >= nodes.size())
            return false;
        // Just var is taken over; the node's obiekt is not set here.
        target.wezly[n].var = nodes[i].var;
        return true;
    }
    return false;
}
