#include "objects/object_library.h"

#include "core/objects/object_kinds.h"
#include "core/state/folders.h"
#include "objects/object_file.h"
#include "platform/open_folder.h"
#include "platform/parallel.h"
#include "platform/profile_file.h"

#include <algorithm>
#include <utility>

QString object_library_folder() { return katalog_konfiguracji + QStringLiteral("objects"); }

namespace {

Tlob library_item(const platform::ProfileSection &file)
{
    Tlob lob;
    lob.ms.dane_glowne = czytaj_dane_obiekt_main(file);
    lob.ms.dane_dodatkowe = czytaj_dane_obiekt_adds(file);
    if (lob.ms.dane_glowne.nazwa.isEmpty())
        lob.ms.dane_glowne.nazwa = obiekt2nazwa(lob.ms.dane_dodatkowe.typ, false);
    return lob;
}

} // namespace

Tlob read_library_item(const QString &path)
{
    return library_item(platform::ProfileSection::load(path, object_section));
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

// The path of an entry as QDir gives it: the folder as written, less one closing "/", then
// "/" and the name.
QString entry_prefix(QString folder)
{
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    if (folder.size() > 1 && folder.endsWith(QChar('/')))
        folder.chop(1);
    if (!folder.endsWith(QChar('/')))
        folder += QChar('/');
    return folder;
}

// Below this many files a folder is read in less time than a thread takes to start.
constexpr size_t files_worth_a_thread = 64;
// Files opened before they are closed together (a few dozen descriptors at a time).
constexpr size_t files_per_batch = 32;

void scan_folder(const QString &folder, const platform::NameFilter &mask, bool sub_dirs, ObjectLibrary &library,
                 QStringList *kinds, const QString &filter)
{
    const QString prefix = entry_prefix(folder);
    const platform::OpenFolder dir(prefix);
    const std::vector<platform::FolderEntry> entries = dir.entries();
    // Only regular files (links followed) are read: a FIFO would hold the scan for good, a
    // device could give bytes without end, and neither is an object file.
    std::vector<const QString *> names;
    for (const platform::FolderEntry &entry : entries)
        if (entry.kind == platform::EntryKind::File && mask.matches(entry.name))
            names.push_back(&entry.name);
    // The files are read a batch at a time, and a large folder's batches on several cores
    // at once; they join the library in the order of the listing.
    std::vector<Tlob> items(names.size());
    const size_t batches = (names.size() + files_per_batch - 1) / files_per_batch;
    platform::for_each_index(
        batches,
        [&](size_t b) {
            const size_t first = b * files_per_batch;
            const std::vector<const QString *> batch(names.begin() + first,
                                                     names.begin() + std::min(names.size(), first + files_per_batch));
            const std::vector<std::optional<QByteArray>> bytes = dir.read_files(batch);
            for (size_t k = 0; k < batch.size(); ++k)
                items[first + k] = library_item(bytes[k] ? platform::ProfileSection::from_bytes(*bytes[k], object_section)
                                                         : platform::ProfileSection());
        },
        names.size() >= files_worth_a_thread ? platform::file_work_threads : 1);
    for (size_t i = 0; i < names.size(); ++i) {
        const QString kind = items[i].ms.dane_dodatkowe.typ;
        library.Strings << prefix + *names[i];
        library.Objects.push_back(std::move(items[i]));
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
    for (const platform::FolderEntry &entry : entries) {
        if (entry.kind != platform::EntryKind::Folder || entry.name.startsWith(QChar('.')) ||
            entry.name.toUpper() == u"RECYCLED")
            continue;
        scan_folder(prefix + entry.name, mask, true, library, kinds, filter);
    }
}

} // namespace

void scan_object_files(const QString &folder, const QString &mask, bool sub_dirs, ObjectLibrary &library,
                       QStringList *kinds, const QString &filter)
{
    scan_folder(folder, platform::NameFilter(mask), sub_dirs, library, kinds, filter);
}
