#include "files/open_save/open_save_test_support.h"

#include "bench/project_generator.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "platform/file_access.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    zmiany_niezapisane = 1;
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::cancelled);
    EXPECT_TRUE(plik_projektu.isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList());

    ui_.fake.file_choices = {path("nowy")};
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("nowy.trs"));
    EXPECT_TRUE(QFileInfo::exists(path("nowy.trs")));
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
    EXPECT_EQ(captions_, 1);
    EXPECT_FALSE(QFileInfo::exists(path("nowy.trs.err")));
}

TEST_F(SaveTest, TheSafetyCopyFollowsItsFourDayRule)
{
    const struct {
        const char *name;
        bool copy_before;
        int copy_age_days;
        bool copy_smaller;
        bool copy_after;
        bool refreshed;
    } cases[] = {
        {"no copy before: made for the save and removed", false, 0, false, false, false},
        {"a young copy stays as it was", true, 1, false, true, false},
        {"a young but smaller copy is refreshed and stays", true, 1, true, true, true},
        {"a copy of 4 days is refreshed and stays", true, 4, false, true, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = titled(QStringLiteral("c%1.trs").arg(n++));
        const QString copy = file + ".err";
        const QByteArray previous = bytes(QFileInfo(file).fileName());
        const QByteArray old_copy = c.copy_smaller ? QByteArray("x") : previous + QByteArray(100, ';');
        if (c.copy_before) {
            ASSERT_TRUE(platform::write_file_bytes(copy, old_copy));
            age_file(copy, c.copy_age_days);
        }
        ASSERT_EQ(a_ProjectSaveExecute(), SaveResult::saved);
        EXPECT_EQ(QFileInfo::exists(copy), c.copy_after);
        if (c.copy_after)
            EXPECT_EQ(bytes(QFileInfo(copy).fileName()), c.refreshed ? previous : old_copy);
        EXPECT_NE(bytes(QFileInfo(file).fileName()), previous);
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
        EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::failed);
    }
    EXPECT_EQ(bytes("full.trs"), previous);
    EXPECT_EQ(bytes("full.trs.err"), previous);
    ASSERT_EQ(shown("error").size(), 1);
    EXPECT_TRUE(shown("error").front().contains("full.trs"));
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"full.trs", "full.trs.err"}));

    // The copy left by the interrupted save keeps guarding the previous content.
    ASSERT_EQ(a_ProjectSaveExecute(), SaveResult::saved);
    EXPECT_EQ(bytes("full.trs.err"), previous);
    EXPECT_EQ(zmiany_niezapisane, 0);
}

TEST_F(SaveTest, AReadOnlyFileOrFolderKeepsThePreviousFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString file = titled("ro.trs");
    const QByteArray previous = bytes("ro.trs");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::failed);
    EXPECT_EQ(bytes("ro.trs"), previous);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::failed);
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(bytes("ro.trs"), previous);
    EXPECT_EQ(shown("error").size(), 2);
    EXPECT_EQ(zmiany_niezapisane, 1);
}

TEST_F(SaveTest, AFolderThatCannotHoldTheFileFailsTheSave)
{
    plik_projektu = path("missing/folder/a.trs");
    zmiany_niezapisane = 1;
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::failed);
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

    ASSERT_EQ(a_ProjectSaveExecute(), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("x.txt.trs"));
    EXPECT_EQ(bytes("x.txt"), old_file);
    ASSERT_TRUE(otworz(plik_projektu));
    EXPECT_EQ(node_names(), QStringList({"K1"}));
    ASSERT_EQ(a_ProjectSaveExecute(), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("x.txt.trs"));
    EXPECT_EQ(bytes("x.txt"), old_file);
}

TEST_F(SaveTest, AnOldFormatProjectWhoseTrsExistsAsksBeforeWritingOverIt)
{
    write_text("y.txt", "101.5\n99.8\n$$$\n", platform::TextEncoding::Ansi, false);
    ASSERT_TRUE(otworz(path("y.txt")));
    write_text("y.txt.trs", "[p0]\r\nnazwa=someone else's\r\n");
    const QByteArray theirs = bytes("y.txt.trs");
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::cancelled);
    EXPECT_EQ(bytes("y.txt.trs"), theirs);
    EXPECT_EQ(plik_projektu, path("y.txt"));
    ui_.fake.file_choices = {path("y2.trs")};
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::saved);
    EXPECT_EQ(plik_projektu, path("y2.trs"));
}

TEST_F(SaveTest, SaveAsCancelledKeepsNameCaptionAndFlag)
{
    const QString file = titled("a.trs");
    EXPECT_EQ(mi_SaveAsClick(), SaveResult::cancelled);
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(Form1.a_ProjectSave.Enabled);

    ui_.fake.file_choices = {path("b.trs")};
    EXPECT_EQ(mi_SaveAsClick(), SaveResult::saved);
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
    EXPECT_EQ(a_ProjectSaveExecute(), SaveResult::cancelled); // also when the name is not given
    ASSERT_EQ(a.osadniki.size(), 2u);
    EXPECT_EQ(a.osadniki[0].dane_dodatkowe.nr, a.wezly[1].id);
    EXPECT_EQ(a.osadniki[1].dane_dodatkowe.nr, 77);
}

} // namespace
