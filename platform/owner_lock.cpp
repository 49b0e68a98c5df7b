#include "platform/owner_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

bool OwnerLock::take(const QString &path, const QByteArray &owner, QString *error)
{
    release(false);
    if (error)
        error->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    // The owner's line is information only: the lock itself is what counts.
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::write(fd, owner.constData(), size_t(owner.size()));
        (void)written;
    }
    return true;
}

void OwnerLock::release(bool remove)
{
    if (fd_ < 0)
        return;
    if (remove)
        QFile::remove(path_);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool owner_lock_held(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

} // namespace platform
