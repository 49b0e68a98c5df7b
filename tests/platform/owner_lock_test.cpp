#include "qt_gtest_printers.h"

#include "platform/owner_lock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class OwnerLockTest : public testing::Test {
protected:
    void TearDown() override { platform::set_owner_lock_opened_hook({}); }
    QTemporaryDir dir;
    QString path = dir.filePath("autosave-7.lock");
};

} // namespace

TEST_F(OwnerLockTest, OneHolderAtATimeAndTheLastOneRemovesTheFile)
{
    platform::OwnerLock a, b;
    ASSERT_TRUE(a.take(path, "a\n"));
    EXPECT_TRUE(platform::owner_lock_held(path));
    EXPECT_FALSE(b.take(path, "b\n"));
    EXPECT_FALSE(b.held());
    EXPECT_FALSE(platform::remove_free_owner_lock(path));
    EXPECT_TRUE(QFile::exists(path));
    a.release(false);
    EXPECT_FALSE(platform::owner_lock_held(path));
    // Free: removed only when the caller, asked under the lock, agrees.
    EXPECT_FALSE(platform::remove_free_owner_lock(path, [] { return false; }));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(platform::remove_free_owner_lock(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(platform::remove_free_owner_lock(path)); // a missing file stays missing
    EXPECT_FALSE(QFile::exists(path));
}

// A program opened the lock file just as its holder removed it and another program made
// it anew: the lock it then took was on a file no one looks at any more, and two programs
// held "the" lock. It must find the new file held instead.
TEST_F(OwnerLockTest, ALockTakenOnAFileRemovedMeanwhileDoesNotCount)
{
    platform::OwnerLock holder, newcomer, late;
    ASSERT_TRUE(holder.take(path, "holder\n"));
    holder.release(false);
    bool once = true;
    platform::set_owner_lock_opened_hook([&](const QString &) {
        if (!once)
            return;
        once = false;
        // Between late's opening and its locking: the file is taken, removed under its
        // lock at a normal exit, and a starting program makes it anew.
        platform::set_owner_lock_opened_hook({});
        ASSERT_TRUE(holder.take(path, "holder\n"));
        holder.release(true);
        ASSERT_TRUE(newcomer.take(path, "newcomer\n"));
    });
    EXPECT_FALSE(late.take(path, "late\n"));
    EXPECT_FALSE(late.held());
    EXPECT_TRUE(newcomer.held());
    EXPECT_TRUE(platform::owner_lock_held(path));

    // With no one holding the new file, a lock taken over a removal ends on the new file.
    newcomer.release(false);
    once = true;
    platform::set_owner_lock_opened_hook([&](const QString &) {
        if (!once)
            return;
        once = false;
        platform::set_owner_lock_opened_hook({});
        ASSERT_TRUE(holder.take(path, "holder\n"));
        holder.release(true);
    });
    ASSERT_TRUE(late.take(path, "late\n"));
    EXPECT_TRUE(platform::owner_lock_held(path));
    holder.release(false);
    EXPECT_FALSE(holder.take(path, "holder\n"));
}

// A start that clears a free lock file removed it by name after finding it free; a program
// starting beside it could take that name in between, and its lock was removed under it
// (the next start then offered its live copy as a lost one). Now the file goes only under
// the lock of the one that removes it.
TEST_F(OwnerLockTest, AFreeLockIsRemovedOnlyUnderItsLock)
{
    platform::OwnerLock gone, running;
    ASSERT_TRUE(gone.take(path, "gone\n"));
    gone.release(false); // a program that ended without removing its lock
    bool asked = false;
    EXPECT_TRUE(platform::remove_free_owner_lock(path, [&] {
        asked = true;
        // A program starting now cannot take the lock being removed.
        EXPECT_FALSE(running.take(path, "running\n"));
        return true;
    }));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(running.held());
    EXPECT_FALSE(QFile::exists(path));

    // Taken before the remover locks it: the remover finds it held and leaves it.
    ASSERT_TRUE(gone.take(path, "gone\n"));
    gone.release(false);
    platform::set_owner_lock_opened_hook([&](const QString &) {
        platform::set_owner_lock_opened_hook({});
        ASSERT_TRUE(running.take(path, "running\n"));
    });
    EXPECT_FALSE(platform::remove_free_owner_lock(path));
    ASSERT_TRUE(running.held());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(platform::owner_lock_held(path));
}

// The same meeting left to the system's scheduling: a program taking and releasing the
// lock over and over beside another that clears it whenever it is free. Every lock taken
// is the file the path names, held, until its holder removes it; with the removal by name
// after a check, about one lock in forty was lost.
TEST_F(OwnerLockTest, ALockTakenIsNeverLostToAProgramClearingFreeLocks)
{
    std::atomic<bool> stop{false};
    std::thread cleaner([&] {
        while (!stop)
            platform::remove_free_owner_lock(path);
    });
    int taken = 0;
    int lost = 0;
    for (int round = 0; round < 20000; ++round) {
        platform::OwnerLock lock;
        if (!lock.take(path, "holder\n"))
            continue;
        ++taken;
        if (!platform::owner_lock_held(path))
            ++lost;
        lock.release(true);
    }
    stop = true;
    cleaner.join();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(lost, 0) << "of " << taken;
}
