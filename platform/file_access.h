#pragma once
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

namespace platform {

// Whether another application holds a file, as a CAD program holds the drawing it shows.
class FileAccess {
public:
    virtual ~FileAccess() = default;
    // True when another process holds a lock on the existing file.
    virtual bool held_by_other_application(const QString &path) = 0;
};

// The file access in force: the installed one, else SystemFileAccess.
FileAccess &file_access();
// Installs an implementation (not owned); nullptr restores the default.
void set_file_access(FileAccess *implementation);

// Looks for a lock another process holds on the file: a POSIX record lock (fcntl) or a
// whole-file lock (flock). Files nobody locks are free, as on this system nothing else
// stops a program from replacing a file another one has open.
class SystemFileAccess : public FileAccess {
public:
    bool held_by_other_application(const QString &path) override;
};

// Test double: the paths in `held` are held by another application.
class FakeFileAccess : public FileAccess {
public:
    QSet<QString> held;
    bool held_by_other_application(const QString &path) override { return held.contains(path); }
};

class ScopedFakeFileAccess {
public:
    ScopedFakeFileAccess() { set_file_access(&fake); }
    ~ScopedFakeFileAccess() { set_file_access(nullptr); }
    FakeFileAccess fake;
};

// Size in bytes; nullopt when the file cannot be opened for reading.
std::optional<qint64> file_size(const QString &path);
// Last modification time; invalid when the file does not exist.
QDateTime file_modification_time(const QString &path);
// Sets the last modification time of an existing, writable file.
bool set_file_modification_time(const QString &path, const QDateTime &time);

// Copies source over target through write_file_bytes (a failed copy leaves the old target),
// giving the copy the source's modification time when keep_time is set.
bool copy_file_over(const QString &source, const QString &target, bool keep_time = true,
                    QString *error = nullptr);

} // namespace platform
