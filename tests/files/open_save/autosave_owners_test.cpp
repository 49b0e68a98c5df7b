#include "files/open_save/open_save_test_support.h"

#include "core/state/folders.h"
#include "files/open_save/autosave.h"
#include "platform/owner_lock.h"
#include "platform/text_file.h"

#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another running program: a forked process that runs `first` (its start and autosave),
// reports whether that worked, and then waits, holding what it took, until it is told to
// exit normally or is killed.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<bool()> &first)
    {
        int to_child[2];
        int from_child[2];
        if (::pipe(to_child) != 0 || ::pipe(from_child) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(to_child[1]);
            ::close(from_child[0]);
            char report = first() ? 'y' : 'n';
            if (::write(from_child[1], &report, 1) != 1)
                ::_exit(2);
            char order = 0;
            if (::read(to_child[0], &order, 1) == 1 && order == 'x')
                delete_autosave_file();
            ::_exit(0);
        }
        ::close(to_child[0]);
        ::close(from_child[1]);
        orders_ = to_child[1];
        char report = 0;
        started_ = ::read(from_child[0], &report, 1) == 1 && report == 'y';
        ::close(from_child[0]);
    }
    ~OtherProgram() { kill(); }

    bool started() const { return pid_ > 0 && started_; }
    pid_t pid() const { return pid_; }

    void exit_normally()
    {
        if (pid_ <= 0)
            return;
        const char order = 'x';
        if (::write(orders_, &order, 1) == 1)
            wait();
    }
    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        wait();
    }

private:
    void wait()
    {
        ::close(orders_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int orders_ = -1;
    bool started_ = false;
};

class AutosaveOwnersTest : public OpenSaveTest {
protected:
    AutosaveOwnersTest() { make_small_project(); }
    ~AutosaveOwnersTest() override { delete_autosave_file(); }

    static QString file_of(pid_t pid) { return katalog_konfiguracji + QStringLiteral("autosave-%1.~tr").arg(pid); }
};

TEST_F(AutosaveOwnersTest, EachProgramWritesItsOwnFileAndALiveOnesIsNeverOffered)
{
    ASSERT_TRUE(t_SaveTimer());
    OtherProgram other([] { return t_SaveTimer(); });
    ASSERT_TRUE(other.started());
    EXPECT_NE(file_of(other.pid()), autosave_file());
    EXPECT_TRUE(QFileInfo::exists(file_of(other.pid())));
    EXPECT_TRUE(QFileInfo::exists(autosave_file()));
    EXPECT_TRUE(platform::owner_lock_held(katalog_konfiguracji + QStringLiteral("autosave-%1.lock").arg(other.pid())));

    // Neither the other program's live copy nor this program's own is offered.
    EXPECT_EQ(claim_recoverable_autosave(), QString());

    // The other program's normal exit removes its copy only.
    other.exit_normally();
    EXPECT_FALSE(QFileInfo::exists(file_of(other.pid())));
    EXPECT_TRUE(QFileInfo::exists(autosave_file()));

    delete_autosave_file();
    EXPECT_FALSE(QFileInfo::exists(autosave_file()));
}

// A second program used to offer the first one's live autosave, overwrite it every minute
// with its own project and delete it at its normal exit: killing the first then lost its
// work. Now the second program's exit leaves the first one's copy, and once the first is
// gone its copy is offered.
TEST_F(AutosaveOwnersTest, AKilledProgramsCopyOutlivesAnotherProgramsExitAndIsOfferedOnce)
{
    OtherProgram first([] { return t_SaveTimer(); });
    ASSERT_TRUE(first.started());
    const QString first_copy = file_of(first.pid());
    const QByteArray first_bytes = platform::read_file_bytes(first_copy).value_or(QByteArray());
    ASSERT_FALSE(first_bytes.isEmpty());

    EXPECT_EQ(claim_recoverable_autosave(), QString());
    ASSERT_TRUE(t_SaveTimer());
    delete_autosave_file(); // this program exits normally
    EXPECT_EQ(platform::read_file_bytes(first_copy).value_or(QByteArray()), first_bytes);

    first.kill();
    {
        // A program started meanwhile claims it first: this one is not offered it while
        // that one runs.
        OtherProgram second([first_copy] { return claim_recoverable_autosave() == first_copy; });
        ASSERT_TRUE(second.started());
        EXPECT_EQ(claim_recoverable_autosave(), QString());
    }
    EXPECT_EQ(claim_recoverable_autosave(), first_copy);
    EXPECT_EQ(claim_recoverable_autosave(), first_copy) << "asked again, the same claim";
    EXPECT_EQ(platform::read_file_bytes(first_copy).value_or(QByteArray()), first_bytes);

    // The normal exit after the offer removes the copy and its lock file.
    delete_autosave_file();
    EXPECT_FALSE(QFileInfo::exists(first_copy));
    EXPECT_FALSE(QFileInfo::exists(katalog_konfiguracji + QStringLiteral("autosave-%1.lock").arg(first.pid())));
    EXPECT_EQ(claim_recoverable_autosave(), QString());
}

TEST_F(AutosaveOwnersTest, TheEarlierVersionsSingleCopyIsOfferedWhileNoOneHoldsIt)
{
    const QString legacy = katalog_konfiguracji + QStringLiteral("autosave.~tr");
    ASSERT_TRUE(platform::write_file_bytes(legacy, "[p0]\r\n"));
    {
        OtherProgram holder([] {
            static platform::OwnerLock lock;
            return lock.take(katalog_konfiguracji + QStringLiteral("autosave.lock"), "holder\n");
        });
        ASSERT_TRUE(holder.started());
        EXPECT_EQ(claim_recoverable_autosave(), QString());
    }
    EXPECT_EQ(claim_recoverable_autosave(), legacy);
    delete_autosave_file();
    EXPECT_FALSE(QFileInfo::exists(legacy));
}

TEST_F(AutosaveOwnersTest, OnlyTheConfigurationFoldersAutosaveNamesAreAutosaveFiles)
{
    const struct {
        QString path;
        bool autosave;
    } cases[] = {
        {autosave_file(), true},
        {katalog_konfiguracji + "autosave.~tr", true},
        {katalog_konfiguracji + "autosave-123.~tr", true},
        {katalog_konfiguracji + "autosave-x.~tr", false},
        {katalog_konfiguracji + "autosave-123.trs", false},
        {katalog_konfiguracji + "sub/autosave-123.~tr", false},
        {path("elsewhere/autosave.~tr"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(is_autosave_file(c.path), c.autosave);
    }
}

} // namespace
