// Crossing tags "tk_" and protective-tube tags "to_".
#include "templates/tag_families.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/queries/lookups.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/styles/crossing_colours.h"
#include "files/styles/data_bands.h"
#include "platform/cad_palette.h"
#include "platform/number_format.h"
#include "templates/crossing_label.h"

#include <cmath>

namespace {

// These values link the name table to the switch in crossing_value; a new tag needs an entry in
// both, or it is either not recognised or yields an empty text.
enum class Tk { opis, projektowana, do_usuniecia, medium, srednica, rzedna, kat, wezel, odleglosc, pikieta, h, zaglebienie, kolor };
enum class To { srednica, material, dlugosc, opis, wezel, odleglosc, typ };

const QHash<QString, Tk> &crossing_tags()
{
    // Built on the first call and kept for the rest of the run. Both spellings in a row lead to
    // the same value, and nullptr stands where a row has just one spelling.
    static const QHash<QString, Tk> tags = tag_names<Tk>({
        {"tk_opis", "tk_comment", Tk::opis},
        {"tk_czy_projektowana", "tk_is_projected", Tk::projektowana},
        {"tk_czy_do_usuniecia", "tk_is_to_remove", Tk::do_usuniecia},
        {"tk_medium", nullptr, Tk::medium},
        {"tk_srednica", "tk_diameter", Tk::srednica},
        {"tk_rzedna_dna", "tk_pipe_bottom_level", Tk::rzedna},
        {"tk_kat", "tk_angle", Tk::kat},
        {"tk_wezel", "tk_node", Tk::wezel},
        {"tk_odleglosc_od_wezla", "tk_distance_from_node", Tk::odleglosc},
        {"tk_odleglosc_od_pocz", "tk_distance_from_begin", Tk::pikieta},
        {"tk_h", nullptr, Tk::h},
        {"tk_zaglebienie", "tk_depth", Tk::zaglebienie},
        {"tk_kolor", "tk_color", Tk::kolor},
    });
    return tags;
}

const QHash<QString, To> &tube_tags()
{
    static const QHash<QString, To> tags = tag_names<To>({
        {"to_srednica", "to_diameter", To::srednica},
        {"to_material", nullptr, To::material},
        {"to_dlugosc", "to_length", To::dlugosc},
        {"to_opis", "to_comment", To::opis},
        {"to_wezel", "to_node", To::wezel},
        {"to_odleglosc_od_wezla", "to_node_distance", To::odleglosc},
        {"to_typ", "to_type", To::typ},
    });
    return tags;
}

// Item l2 of profile l1's list, nullptr when either does not exist.
template <typename T>
const T *item(const TagProject &project, const std::vector<T> odcinek::*list, const TagContext &c)
{
    // Negative indexes are turned away before the cast, so the comparison with size() is between
    // unsigned values.
    if (c.l1 < 0 || static_cast<std::size_t>(c.l1) >= project.profiles.size())
        return nullptr;
    // The member pointer picks the list, which lets crossings and tubes share these bounds checks.
    // The returned pointer refers into that vector, so it holds only while the list is unchanged.
    const std::vector<T> &items = project.profiles[static_cast<std::size_t>(c.l1)].*list;
    return c.l2 >= 0 && static_cast<std::size_t>(c.l2) < items.size() ? &items[static_cast<std::size_t>(c.l2)] : nullptr;
}

// "RRGGBB" of the CAD colour that the options give the crossing's medium; "ff0000" for a
// medium that is not listed or a colour cell that names no CAD colour.
QString crossing_colour(const TagProject &project, const kolizja &k)
{
    const QString unlisted = QStringLiteral("ff0000");
    // The row is found from the medium's text, using the program's own list and the names in other
    // languages; zero or less counts as not listed.
    const int row = crossing_colour_row(k.medium, media_kolizji, other_languages_crossing_media());
    if (row <= 0)
        return unlisted;
    bool ok = false;
    // The cell is text, so blanks around the number are dropped, and ok stays false for an empty
    // or non-numeric cell.
    const int c = project.options.sag_CrossingsFonts.cell(2, row).trimmed().toInt(&ok);
    // Keeps the palette index within 1 to 255; 0 and 256 both end in the fallback colour.
    if (!ok || c < 1 || c > 255)
        return unlisted;
    // Two digits with a leading zero keep the result at six characters: 10 becomes "0A", 255
    // becomes "FF".
    const auto hex = [](uint8_t v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    const auto idx = static_cast<std::size_t>(c);
    return hex(paleta_cad_r[idx]) + hex(paleta_cad_g[idx]) + hex(paleta_cad_b[idx]);
}

// Expects a profile index that item() has already accepted, since the label case narrows it to 16
// bits and passes it on to the profile queries.
QString crossing_value(const TagProject &project, const kolizja &k, Tk tag, const ParsedTag &t, int32_t profile)
{
    switch (tag) {
    case Tk::opis: return uzupelnij_opis_kolizji(k.opis, k, static_cast<uint16_t>(profile), project);
    // The words for yes and no come from the parsed tag, so each tag can carry its own pair.
    case Tk::projektowana: return k.projektowana ? t.yes : t.no;
    case Tk::do_usuniecia: return k.do_usuniecia ? t.yes : t.no;
    case Tk::medium: return k.medium;
    case Tk::srednica:
        // A height other than zero marks a crossing with two dimensions, written as srednica, "x",
        // wysokosc; otherwise the single dimension stands alone.
        return k.wysokosc != 0.0
                   ? platform::format_f(k.srednica) + QLatin1Char('x') + platform::format_f(k.wysokosc)
                   : platform::format_f(k.srednica);
    case Tk::rzedna: return platform::format_f(k.rzedna);
    case Tk::kat: return platform::format_f(k.kat);
    case Tk::wezel: return k.nazwa_wezla;
    case Tk::odleglosc: return platform::format_f(k.odleglosc);
    // The same sum that the label uses for "@l": a node at 120.0 and a distance of 5.5 give 125.5.
    case Tk::pikieta: return platform::format_f(k.pikieta_wezla + k.odleglosc);
    case Tk::h: return platform::format_f(k.h_pionowe);
    // Prints the stored depth, while "@z" in a label is computed from the terrain chosen by the
    // options, so the two may differ.
    case Tk::zaglebienie: return platform::format_f(k.zaglebienie);
    case Tk::kolor: return crossing_colour(project, k);
    }
    return QString();
}

// The node column of the tube editor: the node's name, "nr " and its number when it has
// none, empty for a tube placed at no node.
QString tube_node(const TagProject &project, const oslonowa &o, int32_t profile)
{
    if (o.wezel_id == 0)
        return QString();
    // The tube keeps the node's id, not its position, so the position is looked up here; a
    // negative result means that the profile has no such node.
    const int32_t i = node_id2idx(static_cast<uint16_t>(profile), o.wezel_id, project.profiles);
    if (i < 0)
        return QString();
    const wezel &w = project.profiles[static_cast<std::size_t>(profile)].wezly[static_cast<std::size_t>(i)];
    // The index counts from zero and the shown number from one, so an unnamed first node reads "nr
    // 1".
    return w.wez.isEmpty() ? QStringLiteral("nr %1").arg(i + 1) : w.wez.text();
}

QString tube_value(const TagProject &project, const oslonowa &o, To tag, int32_t profile)
{
    switch (tag) {
    case To::srednica: return platform::format_f(o.srednica);
    case To::material: return o.material;
    // The sign of the stored length is dropped: -4.5 and 4.5 print alike.
    case To::dlugosc: return platform::format_f(std::abs(o.dlugosc));
    case To::opis: return uzupelnij_opis(o.opis, o);
    case To::wezel: return tube_node(project, o, profile);
    case To::odleglosc: return platform::format_f(o.odleglosc);
    case To::typ: return o.typ;
    }
    return QString();
}

} // namespace

// Keeps two outcomes apart: nullopt says that the name is not a tag of these two families, while
// an empty text says that the tag is known but its crossing or tube does not exist.
std::optional<QString> crossing_tag(const QString &name, TagContext &c, const ParsedTag &tag)
{
    const bool crossing = name.startsWith(QLatin1String("tk_"));
    if (!crossing && !name.startsWith(QLatin1String("to_")))
        return std::nullopt;
    const TagProject project = tag_project(c);
    // In this case l1 arrives holding the item's index and the profile is the active one. The
    // index must move to l2 before l1 is overwritten: l1 = 3 with active profile 0 becomes item 3
    // of profile 0. The context belongs to the caller, so the shift remains after the return.
    if (c.l4 != -1) {
        c.l2 = c.l1;
        c.l1 = project.active_profile;
    }
    if (crossing) {
        const auto t = crossing_tags().constFind(name);
        if (t == crossing_tags().constEnd())
            return std::nullopt;
        const kolizja *k = item(project, &odcinek::kolizje, c);
        return k ? crossing_value(project, *k, *t, tag, c.l1) : QString();
    }
    const auto t = tube_tags().constFind(name);
    if (t == tube_tags().constEnd())
        return std::nullopt;
    const oslonowa *o = item(project, &odcinek::oslonowe, c);
    return o ? tube_value(project, *o, *t, c.l1) : QString();
}
