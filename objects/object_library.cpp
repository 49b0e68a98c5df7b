#include "objects/object_library.h"

#include "core/objects/object_kinds.h"
#include "core/state/folders.h"
#include "objects/object_file.h"
#include "platform/profile_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

QString object_library_folder() { return katalog_konfiguracji + QStringLiteral("objects"); }

Tlob read_library_item(const QString &path)
{
    const auto file = platform::ProfileSection::load(path, object_section);
    Tlob lob;
    lob.ms.dane_glowne = czytaj_dane_obiekt_main(file);
    lob.ms.dane_dodatkowe = czytaj_dane_obiekt_adds(file);
    if (lob.ms.dane_glowne.nazwa.isEmpty())
        lob.ms.dane_glowne.nazwa = obiekt2nazwa(lob.ms.dane_dodatkowe.typ, false);
    return lob;
}

QString library_kind(const QString &kind)
{
    if (jest_obiekt2(kind, QStringLiteral("inne")))
        return QStringLiteral("inne");
    if (jest_obiekt2(kind, QStringLiteral("armatura")))
        return QStringLiteral("armatura");
    return kind;
}

namespace {

bool kind_passes(const QString &kind, const QString &listed, const QString &filter)
{
    if (filter.isEmpty() || listed == filter || kind == filter || library_kind(filter) == listed)
        return true;
    const QString tanks = QStringLiteral("osadnikopodobne");
    return jest_obiekt2(filter, tanks) && jest_obiekt2(kind, tanks);
}

} // namespace

void scan_object_files(const QString &folder, const QString &mask, bool sub_dirs, ObjectLibrary &library,
                       QStringList *kinds, const QString &filter)
{
    QDir dir(folder);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QFileInfo &info : dir.entryInfoList({mask}, files, QDir::Name)) {
        Tlob lob = read_library_item(info.filePath());
        const QString kind = lob.ms.dane_dodatkowe.typ;
        library.Strings << info.filePath();
        library.Objects.push_back(std::move(lob));
        if (!kinds)
            continue;
        const QString listed = library_kind(kind);
        if (listed.isEmpty() || kinds->contains(listed) || !kind_passes(kind, listed, filter))
            continue;
        kinds->insert(std::lower_bound(kinds->begin(), kinds->end(), listed,
                                       [](const QString &a, const QString &b) {
                                           return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                                       }),
                      listed);
    }
    if (!sub_dirs)
        return;
    const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo &info : dir.entryInfoList(folders, QDir::Name)) {
        const QString name = info.fileName();
        if (name.startsWith(QChar('.')) || name.toUpper() == u"RECYCLED")
            continue;
        scan_object_files(info.filePath(), mask, true, library, kinds, filter);
    }
}
