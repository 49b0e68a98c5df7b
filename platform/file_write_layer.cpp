/*
 * Carries out the steps that fill a new file and put it in a target's place, turning each failure
 * into false and a reason text. Callers go through file_write_layer() and run the steps in the
 * order create, write, flush, sync, replace. The test double passes its calls on to the same
 * system steps, but counts files, bytes and flushes to choose the one that fails.
 */
#include "platform/file_write_layer.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {
FileWriteLayer *installed_file_write_layer = nullptr;

// Returning false lets a step be written as `worked || set_reason(...)`: the reason is filled in
// only after a failure, and the whole expression is the step's result.
bool set_reason(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The reason of a QFile step that failed: the system's error number where it left one,
// since QFile's own text for a failed write can be "Unknown error".
bool file_step_failed(QString *error, const QFile &file, int system_error)
{
    return set_reason(error, system_error != 0 ? qt_error_string(system_error) : file.errorString());
}
} // namespace

FileWriteLayer &file_write_layer()
{
    static SystemFileWriteLayer system;
    return installed_file_write_layer ? *installed_file_write_layer : system;
}

void set_file_write_layer(FileWriteLayer *implementation) { installed_file_write_layer = implementation; }

bool SystemFileWriteLayer::create(QFile &file, QString *error)
{
    // Cleared first, so that a number left by an earlier call is not taken for this step's reason.
    // If it is still zero after a failure, QFile's own text is used.
    errno = 0;
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file_step_failed(error, file, errno);
}

bool SystemFileWriteLayer::write(QFile &file, const char *data, qint64 size, QString *error)
{
    errno = 0;
    // A short write counts as a failure too, not only the -1 of an error.
    return file.write(data, size) == size || file_step_failed(error, file, errno);
}

bool SystemFileWriteLayer::flush(QFile &file, QString *error)
{
    errno = 0;
    return file.flush() || file_step_failed(error, file, errno);
}

bool SystemFileWriteLayer::sync(QFile &file, QString *error)
{
    // fsync sees only what the system already has, so bytes still in QFile's buffer must be
    // flushed before this step.
    return ::fsync(file.handle()) == 0 || set_reason(error, qt_error_string(errno));
}

bool SystemFileWriteLayer::replace(const QString &from, const QString &target, QString *error)
{
    // rename works within one file system only, so `from` has to lie on the same one as `target`.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) == 0
        || set_reason(error, qt_error_string(errno));
}

bool FaultyFileWriteLayer::fail(QString *error) const { return set_reason(error, qt_error_string(ENOSPC)); }

bool FaultyFileWriteLayer::create(QFile &file, QString *error)
{
    // Byte and flush counts start again with each file; the file count runs on, and includes a
    // creation that fails.
    ++files_;
    written_ = 0;
    flushes_ = 0;
    return SystemFileWriteLayer::create(file, error);
}

bool FaultyFileWriteLayer::write(QFile &file, const char *data, qint64 size, QString *error)
{
    // With fail_after_bytes 10 and 8 bytes written, a write of 5 would reach 13: 2 bytes are
    // passed on, then the step fails. A further write passes on none.
    if (failing_here(Step::write) && written_ + size > fail_after_bytes) {
        const qint64 accepted = std::max<qint64>(0, fail_after_bytes - written_);
        if (accepted > 0)
            SystemFileWriteLayer::write(file, data, accepted, nullptr);
        written_ += accepted;
        return fail(error);
    }
    written_ += size;
    return SystemFileWriteLayer::write(file, data, size, error);
}

bool FaultyFileWriteLayer::flush(QFile &file, QString *error)
{
    // Flushes are counted in the chosen file alone, and only the one whose number matches fails;
    // later ones go through.
    if (failing_here(Step::flush) && ++flushes_ == fail_on_call)
        return fail(error);
    return SystemFileWriteLayer::flush(file, error);
}

bool FaultyFileWriteLayer::sync(QFile &file, QString *error)
{
    if (failing_here(Step::sync))
        return fail(error);
    return SystemFileWriteLayer::sync(file, error);
}

bool FaultyFileWriteLayer::replace(const QString &from, const QString &target, QString *error)
{
    if (failing_here(Step::replace))
        return fail(error);
    return SystemFileWriteLayer::replace(from, target, error);
}

} // namespace platform
