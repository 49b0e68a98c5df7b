/*
 * Gives the network types their names from the caption table and recognises a name written in
 * another language. Both paths fill up from the built-in names, so a list can be indexed by type;
 * the names of every language are gathered once and kept until the folder of the language files
 * changes.
 */
#include "files/language/network_type_names.h"

#include "core/records/network_types.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"

#include <array>
#include <optional>

namespace {

QStringList builtin_names() { return QStringList(network_default_captions.begin(), network_default_captions.end()); }

QStringList names_of(const CaptionTable &table)
{
    const QStringList defaults = builtin_names();
    QStringList names = table.items(QStringLiteral("Form1"), QStringLiteral("cb_NetworkType"), defaults);
    // Callers index the result by type unchecked, so it must hold at least network_type_count
    // names.
    while (names.size() < network_type_count)
        names << defaults[names.size()];
    return names;
}

// Every name of each network type, worked out once for the language files read.
const std::array<QStringList, network_type_count> &names_in_every_language()
{
    // Empty until the first reading, which tells "not read yet" from a folder whose name is empty.
    static std::optional<QString> read_from;
    static std::array<QStringList, network_type_count> names;
    const LanguageFiles &languages = every_language_file();
    if (read_from == languages.folder)
        return names;
    read_from = languages.folder;
    std::array<QStringList, network_type_count> found;
    const auto add = [&found](const QStringList &list) {
        for (int t = 0; t < network_type_count; ++t)
            if (!found[size_t(t)].contains(list[t]))
                found[size_t(t)] << list[t];
    };
    add(builtin_names());
    for (const auto &[language, document] : languages.files) {
        CaptionTable table;
        table.load(document);
        add(names_of(table));
    }
    names = std::move(found);
    return names;
}

} // namespace

QStringList network_type_names() { return names_of(caption_table); }

QString network_type_name(int type)
{
    // Replaced before the lookup, as the number indexes the list directly.
    if (type < 0 || type >= network_type_count)
        type = network_index(QChar(default_network_letter));
    return network_type_names()[type];
}

bool names_network_type(const QString &word, int type)
{
    if (type < 0 || type >= network_type_count)
        return false;
    // The comparison is exact, upper and lower case included.
    return names_in_every_language()[size_t(type)].contains(word);
}
