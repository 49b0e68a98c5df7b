/*
 * Builds the numbered variable lists of object kinds from literal tables and joins values into the
 * text a node stores. object_variables lower-cases the kind, then either puts the building table
 * and an optional second part together or takes the kind's own table. Numbers come from the
 * position in a table, so the order of rows is part of the data format. second_part_size repeats
 * the row counts of the second parts and has to change along with them.
 */
#include "objects/variable_lists.h"

#include "core/objects/object_kinds.h"

namespace {

// Holds pointers to string literals only; numbered() copies them into QStrings.
struct Row {
    char16_t type;
    const char *key;
    const char16_t *title;
};

// Gives the rows consecutive numbers from first: three rows with first 10 become 10, 11 and 12.
std::vector<ObjectVariable> numbered(std::initializer_list<Row> rows, int first)
{
    std::vector<ObjectVariable> out;
    int number = first;
    for (const Row &r : rows)
        out.push_back({QChar(r.type), number++, QString::fromLatin1(r.key), QString::fromUtf16(r.title)});
    return out;
}

void append(std::vector<ObjectVariable> &to, const std::vector<ObjectVariable> &rows)
{
    to.insert(to.end(), rows.begin(), rows.end());
}

// The twelve rows take numbers 10 to 21, right up to the second part at 22. A thirteenth row would
// get 22, clash with the first appended variable and count as second_part(). A row put in the
// middle would renumber those after it.
std::vector<ObjectVariable> building()
{
    return numbered({{u'f', "basement_bottom_depth", u"Zagłębienie spodu ławy [m]"},
                     {u's', "floors_levels", u"Rzędna(e) stropu [m n.p.m.]"},
                     {u'f', "floor_length", u"Długość stropu [m]"},
                     {u'f', "floor_thickness", u"Grubość stropu [m]"},
                     {u'f', "wall_height", u"Wysokość ściany kolankowej [m]"},
                     {u'b', "roof", u"Dach"},
                     {u'f', "roof_slope", u"Kąt nachylenia dachu [°]"},
                     {u'b', "calc_basement_bottom_depth_from_0floor", u"Zagłębienie spodu ławy licz do \"0\""},
                     {u'f', "wall_thickness", u"Szerokość muru [m]"},
                     {u'f', "basement_thickness", u"Szerokość ławy [m]"},
                     {u'f', "basement_height", u"Wysokość ławy [m]"},
                     {u'f', "pipe_wall_angle", u"Kąt pomiędzy rurą a ścianą [°]"}},
                    10);
}

// Expects the kind in lower case, since the comparisons are exact. The longest table, for "pion",
// has seven rows and ends at 16, so second_part() is false for all of these variables.
std::vector<ObjectVariable> own_table(const QString &kind)
{
    if (kind == u"rów")
        return numbered({{u'f', "bottom_ordinate", u"Rzędna dna [m n.p.m.]"},
                         {u'f', "width_top", u"Szerokość - góra [m]"},
                         {u'f', "width_bottom", u"Szerokość dna [m]"},
                         {u'f', "bottom_hor_corr", u"Przesunięcie poz. dna [m]"},
                         {u'f', "water_level", u"Poziom lustra wody [m]"}},
                        10);
    if (kind == u"nawiertka")
        return numbered({{u'f', "network_diameter", u"Średnica sieci [mm]"},
                         {u'f', "network_axis_ordinate", u"Rzędna osi sieci [m n.p.m.]"},
                         {u'b', "on_the_right", u"Zasuwa z prawej strony"},
                         {u'f', "vertical_offset", u"Y [m]"}},
                        10);
    if (kind == u"rurociąg" || kind == u"trójnik")
        return numbered({{u'f', "network_diameter", u"Średnica sieci [mm]"},
                         {u'f', "network_axis_ordinate", u"Rzędna osi sieci [m n.p.m.]"}},
                        10);
    if (kind == u"pion")
        return numbered({{u'f', "diameter", u"Średnica [mm]"},
                         {u'f', "height", u"Wysokość [m]"},
                         {u'f', "heigth_above_roof", u"Wysokość ponad dach [m]"},
                         {u'b', "roof", u"Dach"},
                         {u'b', "vent_cowl", u"Wywiewka"},
                         {u'b', "bottom_2x45", u"Podejście 2x45°"},
                         {u'b', "bottom_with_cleanout", u"Podejście z rewizją"}},
                        10);
    if (kind == u"hydrant nadz." || kind == u"hydrant podz.")
        return numbered({{u'f', "diameter", u"Średnica hydrantu [mm]"}, {u'b', "on_branch", u"Na odgałęzieniu"}}, 10);
    return {};
}

} // namespace

// The same key can carry different numbers: "roof" is "b15=roof" for a building but "b13=roof" for
// "pion".
QString ObjectVariable::entry() const { return QString(type) + QString::number(number) + QChar('=') + key; }

std::vector<ObjectVariable> object_variables(const QString &kind)
{
    const QString lower = kind.toLower();
    std::vector<ObjectVariable> out;
    // Building-like kinds return from this branch, so own_table is not asked about them. The
    // second parts are numbered from 22 in a call of their own.
    if (jest_obiekt2(lower, QStringLiteral("budynkopodobne"))) {
        append(out, building());
        if (lower == u"rynna")
            append(out, numbered({{u'f', "diameter", u"Średnica rynny [mm]"}}, 22));
        else if (lower == u"zestaw wodomierzowy" || lower == u"wejscie do budynku")
            append(out, numbered({{u'f', "protect_pipe_diameter", u"Średnica rury osłonowej [mm]"},
                                  {u'f', "horizontal_offset", u"Przesunięcie poziome [m]"}},
                                 22));
        return out;
    }
    return own_table(lower);
}

// Looks at the name only and does not ask jest_obiekt2, so the names here must match those that
// get a second part in object_variables.
int second_part_size(const QString &kind)
{
    const QString lower = kind.toLower();
    if (lower == u"rynna")
        return 1;
    if (lower == u"zestaw wodomierzowy" || lower == u"wejscie do budynku")
        return 2;
    return 0;
}

// The separator also follows the last value, so an empty list gives "" while a single empty value
// gives "|".
QString join_variables(const QStringList &values)
{
    QString text;
    for (const QString &v : values)
        text += v + QChar('|');
    return text;
}
