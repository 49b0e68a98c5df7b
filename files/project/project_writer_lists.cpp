/*
 * Both functions walk the profile's lists through for_every_list, so the check meets the entries
 * in the order the writer puts them out.
 */
#include "files/project/project_writer_lists.h"

void write_profile_lists(const odcinek &o, QStringList &lines)
{
    for_every_list(o, [&lines](const auto &line, const auto &entries) { write_list_lines(line, entries, lines); });
}

std::optional<ListNumberBeyond> profile_list_number_beyond_file(const odcinek &o)
{
    std::optional<ListNumberBeyond> found;
    for_every_list(o, [&found](const auto &line, const auto &entries) {
        // The walk has no early exit; skipping the later lists keeps the first find.
        if (found)
            return;
        if (const auto field = first_field_beyond_file(line, entries))
            found = ListNumberBeyond{QLatin1String(line.prefix) + QString::number(field->entry) + QLatin1Char(' ')
                                         + QLatin1String(field->field),
                                     field->value};
    });
    return found;
}
