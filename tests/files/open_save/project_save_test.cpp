#include "files/open_save/open_save_test_support.h"
#include "small_filesystem_support.h"

#include "bench/project_generator.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "files/project/project_writer.h"
#include "platform/file_access.h"
#include "platform/file_write_layer.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Files may grow to `bytes` at most while it lives, as on a nearly full disk: a write past
// the limit fails with "file too large" instead of ending the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_signal_);
    }

private:
    rlimit previous_{};
    void (*previous_signal_)(int) = nullptr;
};

class SaveTest : public OpenSaveTest {
protected:
    SaveTest()
    {
        make_small_project();
        QObject::connect(&project_notifier(), &ProjectNotifier::caption_changed, &views_, [this] { ++captions_; });
    }
    // A titled project saved once, then changed.
    QString titled(const QString &name)
    {
        plik_projektu = save_as_file(name);
        odcinki[0].wezly[0].wez = QStringLiteral("K1 after ") + name;
        zmiany_niezapisane = 1;
        Form1.a_ProjectSave.Enabled = true;
        return plik_projektu;
    }
    QObject views_;
    int captions_ = 0;
};

TEST_F(SaveTest, AnUntitledProjectAsksForANameAndCancelChangesNothing)
{
    katalog_projektow = path("projekty/");
    zmiany_niezapisane = 1;
    EXPECT_EQ(a_ProjectSaveExecute(QStringLiteral("Gmina-Dolina")), SaveResult::cancelled);
    EXPECT_EQ(Form1.SD1.FileName, QStringLiteral("Gmina-Dolina")); // the name the dialog proposed
    EXPECT_TRUE(plik_projektu.isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());

    // The dialog opens in the projects folder, made for it (a missing folder sent the
    // dialog to the program's working folder).
    EXPECT_EQ(ui_.fake.dialog_folders, QStringList{katalog_projektow});
    EXPECT_TRUE(QFileInfo(katalog_projektow).isDir());

    ui_.fake.file_choices = {path("nowy")};
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("nowy.trs"));
    EXPECT_TRUE(QFileInfo::exists(path("nowy.trs")));
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
    EXPECT_EQ(captions_, 1);
    EXPECT_FALSE(QFileInfo::exists(path("nowy.trs.err")));
}

// A safety copy left by a save that was cut short stayed as it was while it was younger
// than 4 days, through later saves: restoring it gave an older project than the last one
// saved. Every save now makes the copy afresh from the file it replaces, and removes it
// once the new file is written.
TEST_F(SaveTest, EverySaveRefreshesTheSafetyCopyAndRemovesItWhenTheFileIsWritten)
{
    const struct {
        const char *name;
        bool copy_before;
        int copy_age_days;
        bool copy_smaller;
    } cases[] = {
        {"no copy before", false, 0, false},
        {"a young copy", true, 1, false},
        {"a young but smaller copy", true, 1, true},
        {"a copy of 4 days", true, 4, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = titled(QStringLiteral("c%1.trs").arg(n++));
        const QString name = QFileInfo(file).fileName();
        const QString copy = file + ".err";
        const QByteArray previous = bytes(name);
        if (c.copy_before) {
            ASSERT_TRUE(platform::write_file_bytes(copy, c.copy_smaller ? QByteArray("x")
                                                                        : previous + QByteArray(100, ';')));
            age_file(copy, c.copy_age_days);
        }
        {
            platform::ScopedFaultyFileWriteLayer layer;
            layer.fake.failing = platform::FaultyFileWriteLayer::Step::sync;
            layer.fake.fail_in_file = 2; // the project file, after its safety copy
            ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
        }
        EXPECT_EQ(bytes(name + ".err"), previous);
        EXPECT_EQ(bytes(name), previous);

        ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_NE(bytes(name), previous);
    }
}

// Saving used to delete the project file before writing the new one, so a failed write
// left nothing but an old ".err" copy. On a full disk the previous file now stays whole,
// the safety copy made before the write stays beside it, and the user is told.
TEST_F(SaveTest, ADiskFullSaveKeepsThePreviousFileAndReportsTheFailure)
{
    const QString file = titled("full.trs");
    const QByteArray previous = bytes("full.trs");
    ProjectShape shape;
    shape.nodes = 400;
    generate_project(shape);
    plik_projektu = file; // the generator starts the program afresh
    zmiany_niezapisane = 1;
    {
        ScopedFileSizeLimit nearly_full(rlim_t(previous.size() + 512));
        EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
    }
    EXPECT_EQ(bytes("full.trs"), previous);
    EXPECT_EQ(bytes("full.trs.err"), previous);
    ASSERT_EQ(shown("error").size(), 1);
    EXPECT_TRUE(shown("error").front().contains("full.trs"));
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"full.trs", "full.trs.err"}));

    ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_FALSE(QFileInfo::exists(path("full.trs.err")));
    EXPECT_EQ(zmiany_niezapisane, 0);
}

// Saving onto a full disk said nothing, left the project file empty or cut short and
// removed the safety copy. Now the save fails with the program's message and the reason,
// the file stays byte for byte, and the safety copy made before the write stays beside it.
TEST_F(SaveTest, AFullDiskFailsTheSaveWithAMessageAndKeepsTheFileAndItsSafetyCopy)
{
    ScopedSmallFilesystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs the superuser)";
    const QString file = disk.path("osiedle.trs");
    ASSERT_TRUE(write_project_file(file).ok);
    const QByteArray previous = platform::read_file_bytes(file).value_or("");
    ProjectShape shape;
    shape.nodes = 2000;
    generate_project(shape);
    plik_projektu = file;
    zmiany_niezapisane = 1;

    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
    ASSERT_EQ(shown("error").size(), 1);
    EXPECT_TRUE(shown("error").front().contains(file));
    EXPECT_TRUE(shown("error").front().contains(qt_error_string(ENOSPC)));
    EXPECT_EQ(platform::read_file_bytes(file), previous);
    EXPECT_EQ(platform::read_file_bytes(file + ".err"), previous);
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files), QStringList({"osiedle.trs", "osiedle.trs.err"}));
    EXPECT_EQ(zmiany_niezapisane, 1);
}

TEST_F(SaveTest, AFaultAtAnyStepOfTheWriteFailsTheSaveAndKeepsTheFileAndItsSafetyCopy)
{
    using Step = platform::FaultyFileWriteLayer::Step;
    const struct {
        const char *name;
        Step step;
        int in_file; // 1: the safety copy, 2: the project file
        qint64 after_bytes;
    } cases[] = {
        {"project file: write at byte 100", Step::write, 2, 100},
        {"project file: flush", Step::flush, 2, 0},
        {"project file: sync", Step::sync, 2, 0},
        {"project file: rename", Step::replace, 2, 0},
        {"safety copy: write at byte 0", Step::write, 1, 0},
        {"safety copy: sync", Step::sync, 1, 0},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = titled(QStringLiteral("f%1.trs").arg(n++));
        const QString name = QFileInfo(file).fileName();
        const QByteArray previous = bytes(name);
        const QByteArray old_copy = "a copy left by an earlier save";
        ASSERT_TRUE(platform::write_file_bytes(file + ".err", old_copy));
        const qsizetype errors_before = shown("error").size();
        {
            platform::ScopedFaultyFileWriteLayer layer;
            layer.fake.failing = c.step;
            layer.fake.fail_in_file = c.in_file;
            layer.fake.fail_after_bytes = c.after_bytes;
            EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
        }
        ASSERT_EQ(shown("error").size(), errors_before + 1);
        const QString message = shown("error").back();
        EXPECT_TRUE(message.contains(file));
        EXPECT_TRUE(message.contains(qt_error_string(ENOSPC)));
        EXPECT_EQ(bytes(name), previous);
        EXPECT_EQ(bytes(name + ".err"), c.in_file == 1 ? old_copy : previous);
        EXPECT_EQ(zmiany_niezapisane, 1);
        EXPECT_TRUE(Form1.a_ProjectSave.Enabled);
    }
    EXPECT_EQ(QDir(dir_.path()).entryList({"*.~*"}, QDir::Files), QStringList());
}

TEST_F(SaveTest, AReadOnlyFileOrFolderKeepsThePreviousFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString file = titled("ro.trs");
    const QByteArray previous = bytes("ro.trs");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
    EXPECT_EQ(bytes("ro.trs"), previous);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(bytes("ro.trs"), previous);
    EXPECT_EQ(shown("error").size(), 2);
    EXPECT_EQ(zmiany_niezapisane, 1);
}

TEST_F(SaveTest, AFolderThatCannotHoldTheFileFailsTheSave)
{
    plik_projektu = path("missing/folder/a.trs");
    zmiany_niezapisane = 1;
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::failed);
    EXPECT_EQ(shown("error").size(), 1);
    EXPECT_EQ(zmiany_niezapisane, 1);
}

TEST_F(SaveTest, AnOldFormatProjectIsSavedBesideItsFileAsTrs)
{
    write_text("x.txt", "101.5\n99.8\n1.7\n40\n0.5\nPVC\n200\n0\nsump\nstart\nK1\n$$$\n[format]\nkolumny=11\n",
               platform::TextEncoding::Ansi, false);
    const QByteArray old_file = bytes("x.txt");
    ASSERT_TRUE(otworz(path("x.txt")));
    EXPECT_EQ(plik_projektu, path("x.txt"));

    ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("x.txt.trs"));
    EXPECT_EQ(bytes("x.txt"), old_file);
    ASSERT_TRUE(otworz(plik_projektu));
    EXPECT_EQ(node_names(), QStringList({"K1"}));
    ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("x.txt.trs"));
    EXPECT_EQ(bytes("x.txt"), old_file);
}

TEST_F(SaveTest, AnOldFormatProjectWhoseTrsExistsAsksBeforeWritingOverIt)
{
    write_text("y.txt", "101.5\n99.8\n$$$\n", platform::TextEncoding::Ansi, false);
    ASSERT_TRUE(otworz(path("y.txt")));
    write_text("y.txt.trs", "[p0]\r\nnazwa=someone else's\r\n");
    const QByteArray theirs = bytes("y.txt.trs");
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::cancelled);
    EXPECT_EQ(bytes("y.txt.trs"), theirs);
    EXPECT_EQ(plik_projektu, path("y.txt"));
    ui_.fake.file_choices = {path("y2.trs")};
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("y2.trs"));
}

TEST_F(SaveTest, SaveAsCancelledKeepsNameCaptionAndFlag)
{
    const QString file = titled("a.trs");
    EXPECT_EQ(mi_SaveAsClick(QString()), SaveResult::cancelled);
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(Form1.a_ProjectSave.Enabled);

    ui_.fake.file_choices = {path("b.trs")};
    EXPECT_EQ(mi_SaveAsClick(QString()), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("b.trs"));
    EXPECT_EQ(zmiany_niezapisane, 0);
}

TEST_F(SaveTest, EverySaveDropsTankRecordsWhoseNodeHoldsNoTank)
{
    odcinek &a = odcinki[0];
    a.wezly[1].obiekt = QStringLiteral("osadnik");
    a.wezly[2].obiekt = QStringLiteral("sump");
    mat_osadnik kept, dropped, orphan;
    kept.dane_dodatkowe.nr = a.wezly[1].id;
    dropped.dane_dodatkowe.nr = a.wezly[2].id;
    orphan.dane_dodatkowe.nr = 77;
    a.osadniki = {kept, dropped, orphan};
    EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::cancelled); // also when the name is not given
    ASSERT_EQ(a.osadniki.size(), 2u);
    EXPECT_EQ(a.osadniki[0].dane_dodatkowe.nr, a.wezly[1].id);
    EXPECT_EQ(a.osadniki[1].dane_dodatkowe.nr, 77);
}

} // namespace
