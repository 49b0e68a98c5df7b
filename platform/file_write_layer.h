#pragma once
#include <QFile>
#include <QString>

namespace platform {

// The file-system steps of the whole-file writer (write_file_bytes) on the new file it
// fills beside the target. Each step returns false when it fails, with the system's reason
// in *error.
class FileWriteLayer {
public:
    virtual ~FileWriteLayer() = default;
    // Creates the file `file` names, new and empty, for writing; fails when it exists.
    virtual bool create(QFile &file, QString *error) = 0;
    // Hands `size` bytes to the file, which may keep them in its buffer.
    virtual bool write(QFile &file, const char *data, qint64 size, QString *error) = 0;
    // Passes the file's buffered bytes to the system.
    virtual bool flush(QFile &file, QString *error) = 0;
    // Makes the file's content durable (fsync).
    virtual bool sync(QFile &file, QString *error) = 0;
    // Puts the file `from` in the place of `target` in one step (rename).
    virtual bool replace(const QString &from, const QString &target, QString *error) = 0;
};

// The layer in force: the installed one, else SystemFileWriteLayer.
FileWriteLayer &file_write_layer();
// Installs an implementation (not owned); nullptr restores the default.
void set_file_write_layer(FileWriteLayer *implementation);

class SystemFileWriteLayer : public FileWriteLayer {
public:
    bool create(QFile &file, QString *error) override;
    bool write(QFile &file, const char *data, qint64 size, QString *error) override;
    bool flush(QFile &file, QString *error) override;
    bool sync(QFile &file, QString *error) override;
    bool replace(const QString &from, const QString &target, QString *error) override;
};

// Test double: the system's steps, with one step of the `fail_in_file`-th file created
// (counted from 1) failing as on a full disk ("No space left on device"). A write fails once
// `fail_after_bytes` bytes of that file have been handed over, after passing on those
// before it; a flush fails at its `fail_on_call`-th call for that file (counted from 1).
class FaultyFileWriteLayer : public SystemFileWriteLayer {
public:
    enum class Step { none, write, flush, sync, replace };
    Step failing = Step::none;
    qint64 fail_after_bytes = 0;
    int fail_on_call = 1;
    int fail_in_file = 1;

    bool create(QFile &file, QString *error) override;
    bool write(QFile &file, const char *data, qint64 size, QString *error) override;
    bool flush(QFile &file, QString *error) override;
    bool sync(QFile &file, QString *error) override;
    bool replace(const QString &from, const QString &target, QString *error) override;

private:
    bool failing_here(Step step) const { return failing == step && files_ == fail_in_file; }
    bool fail(QString *error) const;
    int files_ = 0;
    qint64 written_ = 0;
    int flushes_ = 0;
};

class ScopedFaultyFileWriteLayer {
public:
    ScopedFaultyFileWriteLayer() { set_file_write_layer(&fake); }
    ~ScopedFaultyFileWriteLayer() { set_file_write_layer(nullptr); }
    FaultyFileWriteLayer fake;
};

} // namespace platform
