#include "objects/object_library.h"

#include "core/objects/object_kinds.h"
#include "core/state/folders.h"
#include "objects/object_file.h"
#include "platform/profile_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

ObjectLibrary lista_obiektow;

void ObjectLibrary::clear()
{
    Strings.clear();
    Objects.clear();
}

QString object_library_folder() { return katalog_konfiguracji + QStringLiteral("objects"); }

Tlob read_library_item(const QString &path)
{
    const auto file = platform::ProfileFile::load(path);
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

QString object_line_text(const QString &pattern, const ObjectLibrary &library, int item)
{
    if (item < 0 || item >= library.count())
        return pattern;
    const mat_stat &ms = library.Objects[size_t(item)].ms;
    // Longer tags first, so that none is cut by a shorter one.
    const std::pair<const char *, QString> tags[] = {
        {"@_obj_description", ms.dane_dodatkowe.opis},
        {"@_obj_producer", ms.dane_dodatkowe.producent},
        {"@_obj_material", ms.dane_dodatkowe.material},
        {"@_obj_index", ms.dane_dodatkowe.indeks_kat},
        {"@_obj_name", ms.dane_glowne.nazwa},
        {"@_obj_date", ms.dane_dodatkowe.data},
        {"@_obj_type", obiekt2nazwa(ms.dane_dodatkowe.typ, false)},
        {"@_obj_file", QFileInfo(library.Strings.at(item)).fileName()},
    };
    QString text = pattern;
    for (const auto &[tag, value] : tags)
        text.replace(QLatin1String(tag), value, Qt::CaseInsensitive);
    return text;
}
