#include "files/language/network_type_names.h"

#include "core/records/network_types.h"
#include "files/language/caption_table.h"

QStringList network_type_names()
{
    const QStringList defaults(network_default_captions.begin(), network_default_captions.end());
    QStringList names = caption_table.items(QStringLiteral("Form1"), QStringLiteral("cb_NetworkType"), defaults);
    while (names.size() < network_type_count)
        names << defaults[names.size()];
    return names;
}

QString network_type_name(int type)
{
    if (type < 0 || type >= network_type_count)
        type = network_index(QChar(default_network_letter));
    return network_type_names()[type];
}
