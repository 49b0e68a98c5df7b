#include "platform/text_file.h"

#include "platform/file_write_layer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 block_size = 64 * 1024;
constexpr int name_attempts = 100;
// A new file older than this, and locked by no writer, was left by a write that was killed.
constexpr qint64 stale_seconds = 60;

// The name of a new file beside `target`: the target's name, ".~" and a random number in
// base 36.
QString new_file_name(const QString &target)
{
    return target + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 36);
}

bool failed(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The new file beside `target`, removed when it goes out of scope unless it was put in the
// target's place.
class NewFile {
public:
    explicit NewFile(FileWriteLayer &layer) : layer_(layer) {}
    ~NewFile()
    {
        if (created_ && !placed_) {
            file_.close();
            QFile::remove(file_.fileName());
        }
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool create(const QString &target, QString *error)
    {
        for (int attempt = 0; attempt < name_attempts; ++attempt) {
            file_.setFileName(new_file_name(target));
            if (QFileInfo::exists(file_.fileName()))
                continue;
            created_ = layer_.create(file_, error);
            // The lock tells a later write that this file is still being written; the
            // system releases it when the process ends, killed or not.
            if (created_ && file_.handle() >= 0)
                ::flock(file_.handle(), LOCK_EX | LOCK_NB);
            if (created_ || !QFileInfo::exists(file_.fileName()))
                return created_;
        }
        return failed(error, QStringLiteral("no free name for a new file beside ") + target);
    }

    bool fill(const QByteArray &bytes, QString *error)
    {
        for (qint64 at = 0; at < bytes.size(); at += block_size) {
            const qint64 size = std::min(block_size, bytes.size() - at);
            if (!layer_.write(file_, bytes.constData() + at, size, error) || !layer_.flush(file_, error))
                return false;
        }
        if (!layer_.sync(file_, error))
            return false;
        struct stat status = {};
        if (::fstat(file_.handle(), &status) != 0)
            return failed(error, qt_error_string(errno));
        if (status.st_size != bytes.size())
            return failed(error, QStringLiteral("%1 of %2 bytes written").arg(status.st_size).arg(bytes.size()));
        file_.close();
        return file_.error() == QFileDevice::NoError || failed(error, file_.errorString());
    }

    bool place(const QString &target, QString *error)
    {
        placed_ = layer_.replace(file_.fileName(), target, error);
        return placed_;
    }

    QFile &file() { return file_; }

private:
    FileWriteLayer &layer_;
    QFile file_;
    bool created_ = false;
    bool placed_ = false;
};

// Makes the rename in `folder` durable. The file is in place whatever this returns, so a
// failure here is not the write's failure.
void sync_folder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Removes the new files beside `target` that killed writes left: names of the pattern
// new_file_name gives for this target, older than stale_seconds and locked by no writer.
// Every other file stays.
void remove_stale_new_files(const QString &target)
{
    const QFileInfo info(target);
    static const QRegularExpression suffix(QStringLiteral("^\\.~[0-9a-z]{1,7}$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-stale_seconds);
    const QString prefix = info.fileName();
    const QDir folder = info.absoluteDir();
    for (const QFileInfo &left : folder.entryInfoList({prefix + QStringLiteral(".~*")}, QDir::Files | QDir::Hidden)) {
        if (!left.fileName().startsWith(prefix) || !suffix.match(left.fileName().mid(prefix.size())).hasMatch() ||
            left.lastModified().toUTC() > before || left.isSymLink())
            continue;
        const int fd = ::open(QFile::encodeName(left.filePath()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QFile::remove(left.filePath());
        ::close(fd);
    }
}

} // namespace


// Reads to the end; the size is asked only of a file larger than the first block, so that a
// scan over many small files makes no status calls.
std::optional<QByteArray> read_open_file(int fd, bool short_read_is_end)
{
    const auto read_into = [fd](char *to, qsizetype room) {
        ssize_t got;
        do
            got = ::read(fd, to, size_t(room));
        while (got < 0 && errno == EINTR);
        return qsizetype(got);
    };
    // Most files fit the first block: read there, then copied once at their size.
    char first[16 * 1024];
    qsizetype used = 0;
    for (;;) {
        const qsizetype got = read_into(first + used, qsizetype(sizeof first) - used);
        if (got < 0)
            return std::nullopt;
        used += got;
        if (got == 0 || used == qsizetype(sizeof first) || short_read_is_end)
            break;
    }
    if (used < qsizetype(sizeof first))
        return used > 0 ? QByteArray(first, used) : QByteArray();
    struct stat status;
    QByteArray bytes(std::max(::fstat(fd, &status) == 0 ? qsizetype(status.st_size) + 1 : 0, 2 * used),
                     Qt::Uninitialized);
    std::memcpy(bytes.data(), first, size_t(used));
    for (;;) {
        if (used == bytes.size())
            bytes.resize(2 * bytes.size());
        const qsizetype got = read_into(bytes.data() + used, bytes.size() - used);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        used += got;
    }
    bytes.truncate(used);
    return bytes;
}

namespace {

// The whole file through the system's calls alone. Nullopt on any failure (the caller asks
// QFile, which names it).
std::optional<QByteArray> read_through_system(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto bytes = read_open_file(fd);
    ::close(fd);
    return bytes;
}

} // namespace

std::optional<QByteArray> read_file_bytes(const QString &path, QString *error)
{
    if (auto bytes = read_through_system(path))
        return bytes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool file_holds_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    constexpr qint64 compared_block = 1024 * 1024;
    QByteArray block(qsizetype(std::min<qint64>(compared_block, std::max<qint64>(bytes.size(), 1))), Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return false;
        if (got == 0)
            return at == bytes.size();
        if (at + got > bytes.size() || std::memcmp(block.constData(), bytes.constData() + at, size_t(got)) != 0)
            return false;
        at += got;
    }
}

QString replaced_file(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString end = info.canonicalFilePath();
    return end.isEmpty() ? info.symLinkTarget() : end;
}

bool write_file_bytes(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString target = replaced_file(path);
    const QFileInfo existing(target);
    if (existing.exists() && (existing.isDir() || !existing.isWritable()))
        return failed(error, QStringLiteral("Existing file %1 is not writable").arg(target));
    remove_stale_new_files(target);
    NewFile file(file_write_layer());
    if (!file.create(target, error))
        return false;
    if (existing.exists())
        file.file().setPermissions(existing.permissions());
    if (!file.fill(bytes, error) || !file.place(target, error))
        return false;
    sync_folder(QFileInfo(target).absolutePath());
    return true;
}

std::optional<DecodedText> read_text_file(const QString &path, TextEncoding fallback, QString *error)
{
    const auto bytes = read_file_bytes(path, error);
    if (!bytes)
        return std::nullopt;
    return decode_with_bom(*bytes, fallback);
}

bool write_text_file(const QString &path, const QString &text, TextEncoding encoding, bool bom,
                     QString *error)
{
    return write_file_bytes(path, encode_with_bom(text, encoding, bom), error);
}

} // namespace platform
