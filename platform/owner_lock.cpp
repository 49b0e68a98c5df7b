#include "platform/owner_lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

std::function<void(const QString &)> &opened_hook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// How often a lock is taken again when its file was removed or replaced between the
// opening and the locking; each time another program removed the file under its lock.
constexpr int lock_attempts = 100;

enum class Locked { yes, held_elsewhere, failed };

// Opens `path` (created when missing with `create`) and takes its lock without waiting.
// The lock counts only while the path still names the file locked: a holder removes its
// lock file while it holds it, so a file opened before that removal and locked after it
// is one that no other program will ever look at, and the path is opened again.
Locked lock_file(const QString &path, bool create, int *fd_out, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_CLOEXEC | O_NOFOLLOW | (create ? O_RDWR | O_CREAT : O_RDONLY);
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        const int fd = ::open(name.constData(), flags, 0600);
        if (fd < 0) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return Locked::failed;
        }
        if (opened_hook()) {
            const std::function<void(const QString &)> hook = opened_hook(); // it may replace itself
            hook(path);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return Locked::held_elsewhere;
        }
        struct stat locked {};
        struct stat named {};
        const bool named_ok = ::fstat(fd, &locked) == 0 && ::lstat(name.constData(), &named) == 0;
        const int named_errno = errno;
        if (named_ok && locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            *fd_out = fd;
            return Locked::yes;
        }
        ::close(fd);
        if (!create && !named_ok && named_errno == ENOENT)
            return Locked::failed; // removed meanwhile, and not to be made anew
    }
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(EAGAIN));
    return Locked::failed;
}

} // namespace

bool OwnerLock::take(const QString &path, const QByteArray &owner, QString *error)
{
    release(false);
    if (error)
        error->clear();
    int fd = -1;
    if (lock_file(path, true, &fd, error) != Locked::yes)
        return false;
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
    // Removed while still locked: a program that opened the file meanwhile finds, once it
    // has the lock, that the name no longer stands for it.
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

bool remove_free_owner_lock(const QString &path, const std::function<bool()> &may_remove)
{
    int fd = -1;
    if (lock_file(path, false, &fd, nullptr) != Locked::yes)
        return false;
    const bool removed = (!may_remove || may_remove()) && QFile::remove(path);
    ::close(fd);
    return removed;
}

void set_owner_lock_opened_hook(std::function<void(const QString &path)> hook)
{
    opened_hook() = std::move(hook);
}

} // namespace platform
