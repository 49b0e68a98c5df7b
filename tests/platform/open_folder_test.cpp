#include "qt_gtest_printers.h"

#include "platform/open_folder.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform;

namespace {

// A folder of awkward names: Polish letters in both cases, extensions in any case (and one
// with a long s, which ignoring case matches "s"), dot files and a dot folder, a folder whose
// name matches the mask, links to a file, to a folder, to nothing and to themselves, a FIFO,
// names that do not match.
class OpenFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"a.tso", "A.tso", "b.TSO", "c.Tso", "d.tſo", "żaba.tso", "Żaba.tso", "Łódź.tso",
                                 "łódź.TSO", "ąę.tso", "Z.tso", "z.tso", "10.tso", "9.tso", "_x.tso", ".kropka.tso",
                                 ".tso", "notatka.txt", "tso", "x.tso.bak", "x.tsox"})
            write(QString::fromUtf8(name));
        for (const char *name : {"sub", "sub.tso", ".ukryty", "Podfolder", "RECYCLED"})
            QDir(dir.path()).mkpath(QString::fromUtf8(name));
        link("a.tso", "link.tso");
        link("sub", "linkdir");
        link("sub.tso", "linkdir.tso");
        link("nowhere", "zepsuty.tso");
        link("petla.tso", "petla.tso");
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.tso")).constData(), 0600), 0);
    }

    void write(const QString &name) { ASSERT_TRUE(write_file_bytes(dir.filePath(name), name.toUtf8())); }
    void link(const QString &target, const QString &name) { ASSERT_TRUE(QFile::link(target, dir.filePath(name))); }

    QStringList names(EntryKind kind) const
    {
        QStringList out;
        for (const FolderEntry &entry : OpenFolder(dir.path()).entries())
            if (entry.kind == kind)
                out << entry.name;
        return out;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(OpenFolderTest, ListsAsQDirListsFilesAndFolders)
{
    const QDir qdir(dir.path());
    const std::vector<FolderEntry> entries = OpenFolder(dir.path()).entries();
    for (const QString mask : {"*.tso", "*", "*.TSO", "?.tso", "[a-c]*", "*ż*", "*.Tso", ".*", "*o"}) {
        // Files as the scan asked QDir for them: everything but folders that matches.
        QStringList files;
        const NameFilter filter(mask);
        for (const FolderEntry &entry : entries)
            if (entry.kind != EntryKind::Folder && filter.matches(entry.name))
                files << entry.name;
        EXPECT_EQ(files, qdir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) << mask.toStdString();
    }
    // Folders as the scan asked for them: everything that is no file (links to nothing and
    // the FIFO included).
    QStringList folders;
    for (const FolderEntry &entry : entries)
        if (entry.kind != EntryKind::File)
            folders << entry.name;
    EXPECT_EQ(folders, qdir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name));
}

TEST_F(OpenFolderTest, TellsWhatEachEntryIsLinksFollowed)
{
    EXPECT_EQ(names(EntryKind::Folder),
              QStringList({".ukryty", "Podfolder", "RECYCLED", "linkdir", "linkdir.tso", "sub", "sub.tso"}));
    EXPECT_EQ(names(EntryKind::Other), QStringList({"fifo.tso", "petla.tso", "zepsuty.tso"}));
    EXPECT_TRUE(names(EntryKind::File).contains("link.tso"));
}

TEST_F(OpenFolderTest, ReadsFilesByName)
{
    const OpenFolder folder(dir.path());
    ASSERT_TRUE(folder.is_open());
    EXPECT_EQ(folder.read_file(QStringLiteral("Łódź.tso")), QStringLiteral("Łódź.tso").toUtf8());
    EXPECT_EQ(folder.read_file(QStringLiteral("link.tso")), QByteArray("a.tso"));
    EXPECT_FALSE(folder.read_file(QStringLiteral("zepsuty.tso")));
    EXPECT_FALSE(folder.read_file(QStringLiteral("brak.tso")));
    // Larger than the first block of a read.
    const QByteArray big(100 * 1024, 'x');
    ASSERT_TRUE(write_file_bytes(dir.filePath("duzy.tso"), big));
    EXPECT_EQ(folder.read_file(QStringLiteral("duzy.tso")), big);
}

// On a local disk a file is read without a last read to see its end: every size around the
// first block of a read comes whole, as the general reader gives it.
TEST(OpenFolder, ReadsFilesWholeWhateverTheirSize)
{
    QTemporaryDir dir;
    const OpenFolder folder(dir.path());
    for (const qsizetype size : {0, 1, 1000, 16 * 1024 - 1, 16 * 1024, 16 * 1024 + 1, 32 * 1024, 70000}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        ASSERT_TRUE(write_file_bytes(dir.filePath("plik"), bytes));
        EXPECT_EQ(folder.read_file(QStringLiteral("plik")), bytes);
        EXPECT_EQ(read_file_bytes(dir.filePath("plik")), bytes);
    }
}

TEST(OpenFolder, AMissingFolderOrAFileListsNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(write_file_bytes(dir.filePath("plik"), "x"));
    for (const QString path : {dir.filePath("brak"), dir.filePath("plik")}) {
        const OpenFolder folder(path);
        EXPECT_FALSE(folder.is_open());
        EXPECT_TRUE(folder.entries().empty());
        EXPECT_FALSE(folder.read_file(QStringLiteral("plik")));
    }
}
