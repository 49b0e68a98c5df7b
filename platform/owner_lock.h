#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// A lock file that says which running program owns something: an exclusive whole-file
// lock (flock) on the file, which holds a line naming the owner. The system releases the
// lock when the owner ends, killed or not, so a lock file nobody holds belongs to a
// program that is gone. A lock file is removed only by a program that holds its lock, and
// a lock counts only while its path still names the file locked.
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

// Removes the lock file `path` when no one holds it and `may_remove` (when given), asked
// while this program holds the lock, agrees; true when removed. The file is removed under
// its lock, so a program that takes it at the same moment either finds it held or, once it
// holds it, finds that the name no longer stands for it and takes a file made anew: a
// running program's lock is never removed. A missing file is left missing.
bool remove_free_owner_lock(const QString &path, const std::function<bool()> &may_remove = {});

// For tests: called with the path each time a lock file has been opened and is about to
// be locked, so that a test can put another program's step there. Empty: none.
void set_owner_lock_opened_hook(std::function<void(const QString &path)> hook);

} // namespace platform
