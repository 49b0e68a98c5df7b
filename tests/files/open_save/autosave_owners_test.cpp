#include "files/open_save/open_save_test_support.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/open_save/autosave.h"
#include "platform/owner_lock.h"
#include "platform/text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <dlfcn.h>
#include <sched.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Called with the path of each file this test program removes, just before it goes, so
// that a test can put another program's step at that moment. Empty: none.
std::function<void(const QString &path)> &removal_hook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

// Every removal of a file by name in this test program, the program's own included (Qt's
// QFile::remove comes here), goes through this, which runs removal_hook() first.
extern "C" int unlink(const char *path) noexcept
{
    using Unlink = int (*)(const char *);
    static const Unlink system_unlink = reinterpret_cast<Unlink>(::dlsym(RTLD_NEXT, "unlink"));
    if (removal_hook()) {
        const std::function<void(const QString &)> hook = removal_hook(); // it may replace itself
        hook(QFile::decodeName(path));
    }
    return system_unlink(path);
}

namespace {

// Another running program: a forked process that runs `first` (its start and autosave),
// reports whether that worked, and then waits, holding what it took, until it is told to
// exit normally or is killed. With `own_namespace` it runs in a process namespace of its
// own, as sandboxed and container starts do, where its process number is 1.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<bool()> &first, bool own_namespace = false)
    {
        int to_child[2];
        int from_child[2];
        if (::pipe(to_child) != 0 || ::pipe(from_child) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0 && own_namespace) {
            // This process starts the program in the new namespace and ends with it; both
            // are one process group, which kill() ends at once.
            ::setpgid(0, 0);
            if (::unshare(CLONE_NEWPID) != 0) {
                const char refused = 'u';
                ::_exit(::write(from_child[1], &refused, 1) == 1 ? 3 : 2);
            }
            const pid_t program = ::fork();
            if (program != 0) {
                ::waitpid(program, nullptr, 0);
                ::_exit(0);
            }
        }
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
        namespace_refused_ = report == 'u';
        own_namespace_ = own_namespace;
        ::close(from_child[0]);
    }
    ~OtherProgram() { kill(); }

    bool started() const { return pid_ > 0 && started_; }
    bool namespace_refused() const { return namespace_refused_; }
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
        ::kill(own_namespace_ ? -pid_ : pid_, SIGKILL);
        const pid_t group = pid_;
        wait();
        // The program in its own namespace is no child of this one: it has ended (and
        // its locks are free) once its process group is gone.
        for (int tries = 0; own_namespace_ && tries < 5000 && ::kill(-group, 0) == 0; ++tries)
            ::usleep(1000);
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
    bool namespace_refused_ = false;
    bool own_namespace_ = false;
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

// Programs started in process namespaces of their own all have process number 1: two of
// them used to write the one "autosave-1.~tr" in turn, and the normal exit of one deleted
// it, so the other's crash lost its work. Now the second takes a name of its own, the
// first's exit deletes only its own copy, and the second's copy outlives its crash.
TEST_F(AutosaveOwnersTest, TwoProgramsOfOneProcessNumberKeepACopyEach)
{
    const auto copies = [] {
        return QDir(katalog_konfiguracji).entryList({QStringLiteral("autosave-1*.~tr")}, QDir::Files, QDir::Name);
    };
    OtherProgram first([] { return t_SaveTimer() && t_SaveTimer(); }, true);
    if (first.namespace_refused())
        GTEST_SKIP() << "this system starts no process namespace for the test";
    ASSERT_TRUE(first.started());
    ASSERT_EQ(copies(), QStringList{"autosave-1.~tr"});
    OtherProgram second([] { return t_SaveTimer() && t_SaveTimer(); }, true);
    ASSERT_TRUE(second.started());
    QStringList both = copies();
    ASSERT_EQ(both.size(), 2) << both.join(", ").toStdString();
    both.removeAll("autosave-1.~tr");
    ASSERT_EQ(both.size(), 1);
    const QString second_copy = katalog_konfiguracji + both.at(0);
    EXPECT_TRUE(both.at(0).startsWith("autosave-1-")) << both.at(0).toStdString();
    const QByteArray second_bytes = platform::read_file_bytes(second_copy).value_or(QByteArray());

    EXPECT_EQ(claim_recoverable_autosave(), QString()) << "both are alive";
    first.exit_normally();
    EXPECT_EQ(copies(), QStringList{both.at(0)});
    second.kill();
    EXPECT_EQ(claim_recoverable_autosave(), second_copy);
    EXPECT_EQ(platform::read_file_bytes(second_copy).value_or(QByteArray()), second_bytes);
}

// Two programs of process number 1 were killed, the second under "autosave-1-<random>"
// because the first held "autosave-1". A third start of number 1 was offered the newer,
// second copy; once it had taken it, its autosave took the free lock of "autosave-1" and
// wrote its project over the first program's copy, which no one had recovered yet. Now a
// program writes no name whose file is there under a free lock: it keeps the first copy
// for the next start, whether the third ends normally or is killed too.
TEST_F(AutosaveOwnersTest, ATakenOverCopyNeverLeadsToWritingOverAnotherCrashedProgramsCopy)
{
    const auto copies = [] {
        return QDir(katalog_konfiguracji).entryList({QStringLiteral("autosave-1*.~tr")}, QDir::Files, QDir::Name);
    };
    // A program whose project is told apart by the name of its first profile.
    const auto saving_as = [](const char *name) {
        return [name] {
            odcinki[0].nazwa = QString::fromLatin1(name);
            return t_SaveTimer();
        };
    };
    for (const bool third_killed : {false, true}) {
        SCOPED_TRACE(third_killed ? "the third is killed" : "the third exits normally");
        const QString first_copy = katalog_konfiguracji + QStringLiteral("autosave-1.~tr");
        QString second_copy;
        {
            OtherProgram first(saving_as("first"), true);
            if (first.namespace_refused())
                GTEST_SKIP() << "this system starts no process namespace for the test";
            ASSERT_TRUE(first.started());
            OtherProgram second(saving_as("second"), true);
            ASSERT_TRUE(second.started());
            QStringList both = copies();
            ASSERT_EQ(both.size(), 2) << both.join(", ").toStdString();
            ASSERT_TRUE(both.removeAll(QStringLiteral("autosave-1.~tr")) == 1);
            second_copy = katalog_konfiguracji + both.at(0);
        } // both killed
        // The second copy is the newer one, the one a start offers first.
        QFile older(first_copy);
        ASSERT_TRUE(older.open(QIODevice::ReadWrite));
        ASSERT_TRUE(older.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        older.close();
        const QByteArray first_bytes = platform::read_file_bytes(first_copy).value_or(QByteArray());
        ASSERT_TRUE(first_bytes.contains("first"));

        {
            OtherProgram third(
                [second_copy, saving_as] {
                    return claim_recoverable_autosave() == second_copy && saving_as("third")() && t_SaveTimer();
                },
                true);
            ASSERT_TRUE(third.started()) << "the third start was offered the second copy and saved";
            EXPECT_TRUE(platform::read_file_bytes(first_copy).value_or(QByteArray()) == first_bytes) << "the first copy is kept";
            EXPECT_EQ(copies().size(), 3) << copies().join(", ").toStdString();
            if (!third_killed)
                third.exit_normally(); // its own copy and the second one go
        }
        EXPECT_TRUE(platform::read_file_bytes(first_copy).value_or(QByteArray()) == first_bytes) << "the first copy is kept";
        // Each next start offers the newest copy left, which its normal exit removes: the
        // third's and the second's when the third was killed, then the first program's.
        if (third_killed) {
            const QString offered = claim_recoverable_autosave();
            EXPECT_TRUE(platform::read_file_bytes(offered).value_or(QByteArray()).contains("third"));
            delete_autosave_file();
            EXPECT_EQ(claim_recoverable_autosave(), second_copy);
            delete_autosave_file();
        }
        EXPECT_EQ(copies(), QStringList{"autosave-1.~tr"});
        EXPECT_EQ(claim_recoverable_autosave(), first_copy);
        EXPECT_TRUE(platform::read_file_bytes(first_copy).value_or(QByteArray()) == first_bytes) << "the first copy is kept";
        delete_autosave_file();
        EXPECT_EQ(copies(), QStringList());
    }
}

// A start clears the lock files left without their autosave copy. It removed such a file by
// its name once it had found it free: a program starting beside it that took the lock in
// between lost it, its live copy then stood under no lock, and the next start offered it as
// the copy of a program that had ended. Here the other program takes the lock at the very
// moment the file is removed: it either holds the file the name still names, or finds the
// lock taken and takes the name anew; in both cases its live copy is never offered.
TEST_F(AutosaveOwnersTest, TheOfferRemovesNoLockARunningProgramTakesMeanwhile)
{
    const QString copy = katalog_konfiguracji + QStringLiteral("autosave-999999.~tr");
    const QString lock = katalog_konfiguracji + QStringLiteral("autosave-999999.lock");
    {
        // A program that ended without a normal exit before its first autosave: its lock
        // file stays, free, without a copy.
        platform::OwnerLock gone;
        ASSERT_TRUE(gone.take(lock, "gone\n"));
    }
    ASSERT_TRUE(QFileInfo::exists(lock));
    platform::OwnerLock running; // the program starting beside this one
    bool met = false;
    removal_hook() = [&](const QString &path) {
        if (QFileInfo(path).fileName() != QFileInfo(lock).fileName() || met)
            return;
        met = true;
        running.take(lock, "running\n");
    };
    EXPECT_EQ(claim_recoverable_autosave(), QString());
    removal_hook() = {};
    ASSERT_TRUE(met) << "the free lock file was not removed";
    // Its start goes on: a lock it found taken is taken again, and it writes its copy.
    if (!running.held())
        ASSERT_TRUE(running.take(lock, "running\n"));
    ASSERT_TRUE(platform::write_file_bytes(copy, "[p0]\r\n"));
    EXPECT_TRUE(platform::owner_lock_held(lock)) << "the running program's lock is no longer the file its name names";

    // The next start finds the copy's lock held and does not offer it.
    EXPECT_EQ(claim_recoverable_autosave(), QString());
    EXPECT_TRUE(QFileInfo::exists(copy));
    running.release(true);
    QFile::remove(copy);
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
