// Material lists: entry l2 of the list of profile l1 ("tm_") and entry l1 of the project's
// list ("tm_a"), the project's list being that of the network type the statistics window
// shows; and the eight variables of a node's object ("v1".."v8").
#include "templates/tag_families.h"

#include "core/helpers/text_helpers.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/objects/object_variables.h"
#include "core/records/koszt_jednostki.h"
#include "core/state/traport_state.h"
#include "platform/number_format.h"

namespace {

// One set of values serves the profile table and the project table, so material_value can format
// entries of either list.
enum class Tm { nazwa, ilosc, jednostka, wezel, nr_kat, producent, material, data };

const QHash<QString, Tm> &profile_material_tags()
{
    static const QHash<QString, Tm> tags = tag_names<Tm>({
        {"tm_nazwa", "tm_name", Tm::nazwa},
        {"tm_ilosc", "tm_quantity", Tm::ilosc},
        {"tm_jednostka", "tm_unit", Tm::jednostka},
        {"tm_wezel", "tm_node", Tm::wezel},
        {"tm_nr_kat", "tm_cat_no", Tm::nr_kat},
        {"tm_producent", "tm_producer", Tm::producent},
        {"tm_material", "tm_material", Tm::material},
        {"tm_data", "tm_date", Tm::data},
    });
    return tags;
}

// Kept apart from the profile table because the table a name is found in decides what c.l1 means:
// an entry of the project's list here, a profile there.
const QHash<QString, Tm> &project_material_tags()
{
    static const QHash<QString, Tm> tags = tag_names<Tm>({
        {"tm_anazwa", "tm_aname", Tm::nazwa},
        {"tm_ailosc", "tm_aquantity", Tm::ilosc},
        {"tm_ajednostka", "tm_aunit", Tm::jednostka},
        {"tm_awezel", "tm_anode", Tm::wezel},
        {"tm_anr_kat", "tm_acat_no", Tm::nr_kat},
        {"tm_aproducent", "tm_aproducer", Tm::producent},
        {"tm_amaterial", "tm_amaterial", Tm::material},
        {"tm_adata", "tm_adate", Tm::data},
    });
    return tags;
}

// A project entry lists its nodes: "auto W1 W2" gives "W1;W2".
QString node_list(const QString &nazwa_wezla)
{
    QString t = usun_tekst(nazwa_wezla, QStringLiteral("auto"), 0);
    // The blank left behind by "auto" has to go before blanks become semicolons, or the list would
    // begin with ";".
    t = usun_tekst(t, QStringLiteral(" "), 1);
    return t.replace(QLatin1Char(' '), QLatin1Char(';'));
}

// The project flag changes only the node column; the other values read the same fields for both
// kinds of list.
QString material_value(Tm tag, const mat_stat &m, bool project)
{
    switch (tag) {
    case Tm::nazwa: return m.dane_glowne.nazwa;
    case Tm::ilosc: return platform::format_f(m.dane_glowne.ilosc);
    case Tm::jednostka: return koszt_jedn2txt(m.dane_glowne.jednostka);
    case Tm::wezel:
        // A project entry gathers several nodes and is turned into a list with semicolons; a
        // profile entry only loses its "auto" mark.
        return project ? node_list(m.dane_dodatkowe.nazwa_wezla)
                       : usun_tekst(m.dane_dodatkowe.nazwa_wezla, QStringLiteral("auto"), 0);
    case Tm::nr_kat: return m.dane_dodatkowe.indeks_kat;
    case Tm::producent: return m.dane_dodatkowe.producent;
    case Tm::material: return m.dane_dodatkowe.material;
    case Tm::data: return m.dane_dodatkowe.data;
    }
    return QString();
}

} // namespace

// Returns a reference into the project, so it must not be kept beyond a change of the project or
// its lists.
const std::vector<mat_stat> &project_material_list(const projekt &project)
{
    const int choice = traport.cb_NetworkType.ItemIndex;
    // The choice is one-based: 1 picks zestawienia_sieci[0]. A choice of 0, a negative one or one
    // above network_type_count gives the list of the whole project.
    if (choice >= 1 && choice <= network_type_count)
        return project.zestawienia_sieci[std::size_t(choice - 1)];
    return project.zestawienie;
}

std::optional<QString> material_tag(const QString &name, const TagContext &c)
{
    if (!name.startsWith(QLatin1String("tm_")))
        return std::nullopt;
    const TagProject project = tag_project(c);
    if (const auto tag = project_material_tags().constFind(name); tag != project_material_tags().constEnd()) {
        // This tests the list of the whole project, whichever network type is chosen: while it is
        // empty, the project tags give empty text.
        if (project.project.zestawienie.empty())
            return QString();
        // Here c.l1 is a position in the chosen list, so the same context value that names a
        // profile for "tm_nazwa" names an entry for "tm_anazwa".
        const mat_stat *m = list_entry(project_material_list(project.project), c.l1);
        return m ? material_value(*tag, *m, true) : QString();
    }
    const auto tag = profile_material_tags().constFind(name);
    if (tag == profile_material_tags().constEnd())
        return std::nullopt;
    const odcinek *o = list_entry(project.profiles, c.l1);
    // A missing profile must be caught before its material list is read; either index being out of
    // range ends in empty text.
    const mat_stat *m = o ? list_entry(o->materialy, c.l2) : nullptr;
    return m ? material_value(*tag, *m, false) : QString();
}

std::optional<QString> object_variable_tag(const QString &name, const TagContext &c)
{
    // Exactly two characters are accepted, a small "v" and a digit 1 to 8, so "v9", "V1" and "v10"
    // give nullopt.
    if (name.size() != 2 || name.at(0) != QLatin1Char('v') || name.at(1) < QLatin1Char('1')
        || name.at(1) > QLatin1Char('8'))
        return std::nullopt;
    const TagProject project = tag_project(c);
    // The name is already recognised here, so a wrong context or a node that does not exist gives
    // empty text and not nullopt. The range tests also protect the casts to uint16_t below from
    // negative indexes.
    if (c.l4 != node_object_context || c.l1 < 0 || std::size_t(c.l1) >= project.profiles.size() || c.l2 < 0
        || std::size_t(c.l2) >= project.profiles[std::size_t(c.l1)].wezly.size())
        return QString();
    // The digit becomes a zero-based number: "v1" asks for variable 0 and "v8" for variable 7.
    return wyciag_var(int8_t(name.at(1).unicode() - u'1'), uint16_t(c.l1), uint16_t(c.l2), false, 1, project.profiles);
}
