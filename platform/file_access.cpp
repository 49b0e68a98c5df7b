/*
 * Answers questions about files on disk and copies them, with the lock check behind a replaceable
 * process-wide pointer. That check opens the file and asks about both record locks and whole-file
 * locks. Copying reads the source completely before it writes the target, then optionally carries
 * over the modification time.
 */
#include "platform/file_access.h"

#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {
FileAccess *installed_file_access = nullptr;

bool record_lock_held(int fd)
{
    // A write probe conflicts with read and write locks alike, and length 0 reaches to the end of
    // the file. F_GETLK takes no lock; it overwrites probe with a conflicting one or sets F_UNLCK.
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    if (fcntl(fd, F_GETLK, &probe) != 0)
        return false;
    return probe.l_type != F_UNLCK;
}

bool whole_file_lock_held(int fd)
{
    // Success means that this call now holds the lock, so it is released at once. LOCK_NB keeps it
    // from waiting.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}
} // namespace

FileAccess &file_access()
{
    static SystemFileAccess system;
    return installed_file_access ? *installed_file_access : system;
}

void set_file_access(FileAccess *implementation) { installed_file_access = implementation; }

bool SystemFileAccess::held_by_other_application(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = record_lock_held(fd) || whole_file_lock_held(fd);
    ::close(fd);
    return held;
}

std::optional<qint64> file_size(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.size();
}

QDateTime file_modification_time(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

bool set_file_modification_time(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // Append keeps the content but would create a missing file, hence the existence test first.
    if (!QFileInfo::exists(path) || !file.open(QIODevice::Append))
        return false;
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

bool copy_file_over(const QString &source, const QString &target, bool keep_time, QString *error)
{
    const auto bytes = read_file_bytes(source, error);
    if (!bytes || !write_file_bytes(target, *bytes, error))
        return false;
    // Set after the write, which would otherwise renew the time. On failure here the target
    // already has the new content.
    if (keep_time && !set_file_modification_time(target, file_modification_time(source))) {
        if (error)
            *error = QStringLiteral("cannot set the time of ") + target;
        return false;
    }
    return true;
}

} // namespace platform
