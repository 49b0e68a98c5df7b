#include "qt_gtest_printers.h"
#include "small_filesystem_support.h"

#include "platform/file_write_layer.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDateTime>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

QByteArray content(const QString &path) { return read_file_bytes(path).value_or("<missing>"); }

QStringList files_in(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// A target of two blocks and a bit: the faults below land in each part of the write.
constexpr qsizetype new_size = 150 * 1024;

} // namespace

TEST(WholeFileWriter, WritesReplacesAndKeepsTheTargetsPermissionsAndLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("a.trs");
    ASSERT_TRUE(write_file_bytes(target, "old"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup));
    const QFileDevice::Permissions permissions = QFileInfo(target).permissions();
    const QByteArray bytes = pattern(new_size);
    QString error;
    ASSERT_TRUE(write_file_bytes(target, bytes, &error)) << error.toStdString();
    EXPECT_EQ(content(target), bytes);
    EXPECT_EQ(QFileInfo(target).permissions(), permissions);
    ASSERT_TRUE(write_file_bytes(target, QByteArray()));
    EXPECT_EQ(content(target), QByteArray());

    const QString link = dir.filePath("link.trs");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(write_file_bytes(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(content(target), "through the link");
    EXPECT_EQ(files_in(dir.path()), QStringList({"a.trs", "link.trs"}));
}

// The writer trusted QSaveFile, whose write only fills a buffer and whose commit reported
// success although the flush had met a full disk: the target was left cut short or empty.
// A fault at any step now fails the write and leaves the target as it was.
TEST(WholeFileWriter, AFaultAtAnyStepFailsTheWriteAndKeepsTheTarget)
{
    using Step = FaultyFileWriteLayer::Step;
    const struct {
        const char *name;
        Step step;
        qint64 after_bytes;
        int call;
    } cases[] = {
        {"write at the first byte", Step::write, 0, 1},
        {"write inside the second block", Step::write, 70000, 1},
        {"write at the last byte", Step::write, new_size - 1, 1},
        {"first flush", Step::flush, 0, 1},
        {"last flush", Step::flush, 0, 3},
        {"sync", Step::sync, 0, 1},
        {"rename", Step::replace, 0, 1},
    };
    QTemporaryDir dir;
    const QString target = dir.filePath("a.trs");
    const QByteArray previous = pattern(5000).toUpper();
    ASSERT_TRUE(write_file_bytes(target, previous));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFaultyFileWriteLayer layer;
        layer.fake.failing = c.step;
        layer.fake.fail_after_bytes = c.after_bytes;
        layer.fake.fail_on_call = c.call;
        QString error;
        EXPECT_FALSE(write_file_bytes(target, pattern(new_size), &error));
        EXPECT_EQ(error, qt_error_string(ENOSPC));
        EXPECT_EQ(content(target), previous);
        EXPECT_EQ(files_in(dir.path()), QStringList({"a.trs"}));
    }
}

TEST(WholeFileWriter, ATargetThatCannotBeReplacedFailsWithTheReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(write_file_bytes(dir.filePath("missing/a.trs"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    error.clear();
    EXPECT_FALSE(write_file_bytes(dir.filePath("folder"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
}

TEST(WholeFileWriter, AFullDiskFailsTheWriteAndKeepsTheTarget)
{
    ScopedSmallFilesystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs the superuser)";
    const QString target = disk.path("a.trs");
    const QByteArray previous = pattern(13479);
    ASSERT_TRUE(write_file_bytes(target, previous));
    for (const qsizetype size : {qsizetype(60 * 1024), qsizetype(200 * 1024)}) {
        SCOPED_TRACE(size);
        QString error;
        EXPECT_FALSE(write_file_bytes(target, pattern(size), &error));
        EXPECT_EQ(error, qt_error_string(ENOSPC));
        EXPECT_EQ(content(target), previous);
        EXPECT_EQ(files_in(disk.folder()), QStringList({"a.trs"}));
    }
    EXPECT_TRUE(write_file_bytes(target, pattern(20000)));
    EXPECT_EQ(content(target), pattern(20000));
}

// 100 kills during saves of one project left 13 new files beside it. The next write of the
// same target removes those of its own naming that no running write holds; files of other
// names, of other targets, a fresh one and a locked one stay.
TEST(WholeFileWriter, NewFilesLeftByKilledWritesAreRemovedAtTheNextWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("projekt.trs");
    const auto make = [&](const QString &name, bool old) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
        file.flush();
        if (old)
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    };
    for (const char *name : {"projekt.trs.~11cb1c2", "projekt.trs.~0", "projekt.trs.err.~os6mm4", "projekt.trs.~held",
                             "projekt.trs.~notes.txt", "projekt.trs.~TOOLONG12", "inny.trs.~11cb1c2", "projekt.trs.bak"})
        make(QString::fromLatin1(name), true);
    make(QStringLiteral("projekt.trs.~fresh1"), false);
    // A write in progress in another process holds its new file locked.
    const int held = ::open(QFile::encodeName(dir.filePath("projekt.trs.~held")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(write_file_bytes(target, "nowy"));
    ::close(held);
    QStringList left = files_in(dir.path());
    left.sort();
    EXPECT_EQ(left, QStringList({"inny.trs.~11cb1c2", "projekt.trs", "projekt.trs.bak", "projekt.trs.err.~os6mm4",
                                 "projekt.trs.~TOOLONG12", "projekt.trs.~fresh1", "projekt.trs.~held",
                                 "projekt.trs.~notes.txt"}));
    // The safety copy's own leftovers go at its next write.
    ASSERT_TRUE(write_file_bytes(dir.filePath("projekt.trs.err"), "kopia"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("projekt.trs.err.~os6mm4")));
}

// Small files are read in one block, larger ones grow: every size reads back whole.
TEST(WholeFileReader, ReadsFilesOfEverySizeWhole)
{
    QTemporaryDir dir;
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(16383), qsizetype(16384), qsizetype(16385),
                                 qsizetype(100000)}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7 % 251);
        const QString path = dir.filePath(QStringLiteral("f%1").arg(size));
        ASSERT_TRUE(write_file_bytes(path, bytes));
        const auto read = read_file_bytes(path);
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
    QString error;
    EXPECT_FALSE(read_file_bytes(dir.filePath("missing"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(read_file_bytes(dir.path(), &error)); // a folder is no file
}

// Whether a file still holds the bytes read from it, told by the bytes themselves: a change
// of one byte anywhere (the last of a block read included), one byte more or fewer.
TEST(WholeFileReader, TellsWhetherAFileHoldsTheBytesGiven)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    constexpr qsizetype block = 1024 * 1024;
    for (const qsizetype size : {qsizetype(0), qsizetype(1), block - 1, block, block + 1, 3 * block}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7 % 251);
        ASSERT_TRUE(write_file_bytes(path, bytes));
        EXPECT_TRUE(file_holds_bytes(path, bytes));
        EXPECT_FALSE(file_holds_bytes(path, bytes + 'x'));
        if (size == 0)
            continue;
        EXPECT_FALSE(file_holds_bytes(path, bytes.chopped(1)));
        for (const qsizetype at : {qsizetype(0), std::min(size, block) - 1, size - 1}) {
            QByteArray other = bytes;
            other[at] = char(other[at] ^ 1);
            EXPECT_FALSE(file_holds_bytes(path, other)) << at;
        }
    }
    EXPECT_FALSE(file_holds_bytes(dir.filePath(QStringLiteral("missing")), QByteArray()));
}
