#include "files/language/network_type_names.h"

#include "core/records/network_types.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

QStringList builtin_names() { return QStringList(network_default_captions.begin(), network_default_captions.end()); }

QStringList names_of(const CaptionTable &table)
{
    const QStringList defaults = builtin_names();
    QStringList names = table.items(QStringLiteral("Form1"), QStringLiteral("cb_NetworkType"), defaults);
    while (names.size() < network_type_count)
        names << defaults[names.size()];
    return names;
}

// The folder of the language files: that of the file in use, else the program's.
QString languages_folder()
{
    if (!plik_jezyka.isEmpty())
        return QFileInfo(plik_jezyka).absolutePath();
    return language_folder(katalog_programu.isEmpty() ? platform::program_folder() : katalog_programu);
}

// Every name of each network type, read once for a folder of language files.
const std::array<QStringList, network_type_count> &names_in_every_language()
{
    static QString folder;
    static bool read = false;
    static std::array<QStringList, network_type_count> names;
    const QString now = languages_folder();
    if (read && now == folder)
        return names;
    read = true;
    folder = now;
    std::array<QStringList, network_type_count> found;
    const auto add = [&found](const QStringList &list) {
        for (int t = 0; t < network_type_count; ++t)
            if (!found[size_t(t)].contains(list[t]))
                found[size_t(t)] << list[t];
    };
    add(builtin_names());
    for (const QString &language : TopcjeState::cb_Language_items()) {
        const platform::IniFile file = platform::read_ini_file(QDir(folder).filePath(language + QStringLiteral(".lng")));
        CaptionTable table;
        table.load(file.document);
        add(names_of(table));
    }
    names = std::move(found);
    return names;
}

} // namespace

QStringList network_type_names() { return names_of(caption_table); }

QString network_type_name(int type)
{
    if (type < 0 || type >= network_type_count)
        type = network_index(QChar(default_network_letter));
    return network_type_names()[type];
}

bool names_network_type(const QString &word, int type)
{
    if (type < 0 || type >= network_type_count)
        return false;
    return names_in_every_language()[size_t(type)].contains(word);
}
