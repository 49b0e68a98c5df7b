/*
 * Turns the numbered annotation lines of a profile section into the lists of an odcinek. Each list
 * is read by one template, which builds a key per index, hands the value to a FieldReader and lets
 * the line's description fill the entry. Cross sections then get a second pass that splits their
 * soil texts into layers.
 */
#include "files/project/project_reader_lists.h"

#include "core/helpers/number_helpers.h"
#include "files/project/project_file_format.h"
#include "files/project/project_list_fields.h"
#include "files/project/project_reader_fields.h"

namespace {

template <typename T>
std::vector<T> read_list(const ProjectFileText &file, const QString &section, const ListLine<T> &line,
                         ProjectReadLog &log)
{
    std::vector<T> entries;
    for (int i = 0;; ++i) {
        // The first missing key ends the list: with indices 0, 1 and 3 present, 3 is not read.
        const auto v = file.value(section, QLatin1String(line.prefix) + QString::number(i));
        if (!v)
            break;
        const FieldReader f(v->text, v->line, log, line.each_field_ends);
        T entry{};
        // A blank value still adds a default entry, so an entry's position stays equal to its
        // key's index.
        if (!f.blank())
            read_list_line(line, f, entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The soil layers of a column: its text split at U+001E, a break at the end giving no
// further layer.
QStringList soil_layers(const QString &text)
{
    QStringList layers = text.split(soil_line_break);
    // split() gives an empty last part after a closing break: "a", break, "b", break yields three
    // parts, of which two stay.
    if (text.endsWith(soil_line_break))
        layers.removeLast();
    return layers;
}

void fill_soil_layers(przekroj &p)
{
    if (!p.geo1.isEmpty())
        p.warstwy_1 = soil_layers(p.geo1);
    if (!p.geo2.isEmpty())
        p.warstwy_2 = soil_layers(p.geo2);
    // Only the third text has its separators normalised, and only in the layers; geo3 stays as
    // read.
    if (!p.geo3.isEmpty())
        p.warstwy_3 = soil_layers(popraw_separator(p.geo3));
}

} // namespace

void read_profile_lists(const ProjectFileText &file, const QString &section, odcinek &o, ProjectReadLog &log)
{
    o.kolizje = read_list(file, section, crossing_line, log);
    o.oslonowe = read_list(file, section, tube_line, log);
    o.przekroje = read_list(file, section, section_line, log);
    for (przekroj &p : o.przekroje)
        fill_soil_layers(p);
    o.opisy_terenu = read_list(file, section, terrain_line, log);
    o.granice = read_list(file, section, boundary_line, log);
    o.rzedne = read_list(file, section, ordinate_line, log);
}
