#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// A lock file that says which running program owns something: an exclusive whole-file
// lock (flock) on the file, which holds a line naming the owner. The system releases the
// lock when the owner ends, killed or not, so a lock file nobody holds belongs to a
// program that is gone.
class OwnerLock {
public:
    OwnerLock() = default;
    ~OwnerLock() { release(false); }
    OwnerLock(const OwnerLock &) = delete;
    OwnerLock &operator=(const OwnerLock &) = delete;

    // Creates the lock file when missing and takes its lock without waiting; on success the
    // file then holds `owner`. False when another holder has it or it cannot be opened; in
    // the second case *error (when given) receives the system's reason, in the first it is
    // left empty.
    bool take(const QString &path, const QByteArray &owner, QString *error = nullptr);
    bool held() const { return fd_ >= 0; }
    const QString &path() const { return path_; }
    // Gives the lock up; with `remove` the lock file is removed first.
    void release(bool remove);

private:
    int fd_ = -1;
    QString path_;
};

// True when some holder, in this process or another, has the lock of the file `path`; a
// missing file is held by no one.
bool owner_lock_held(const QString &path);

} // namespace platform
