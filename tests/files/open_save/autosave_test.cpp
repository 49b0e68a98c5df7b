#include "files/open_save/open_save_test_support.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/autosave_clock.h"
#include "files/open_save/autosave_suspension.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/options/exit_state_writer.h"
#include "files/project/project_reader.h"

#include "platform/file_write_layer.h"
#include "platform/owner_lock.h"
#include "platform/text_file.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

#include <unistd.h>

namespace {

// A user interface whose message boxes let the autosave timer fire, as a modal message
// loop does.
class TickingUi : public platform::ScriptedUi {
public:
    void warning(const QString &text) override
    {
        ScriptedUi::warning(text);
        ticks_written += t_SaveTimer() ? 1 : 0;
    }
    int ticks_written = 0;
};

class AutosaveTest : public OpenSaveTest {
protected:
    AutosaveTest() { make_small_project(); }
};

TEST_F(AutosaveTest, TheTickWritesTheProjectWithoutTouchingItsNameOrFlags)
{
    plik_projektu = path("mine.trs");
    for (const uint8_t modified : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(modified));
        zmiany_niezapisane = modified;
        Form1.a_ProjectSave.Enabled = modified != 0;
        ASSERT_TRUE(t_SaveTimer());
        EXPECT_EQ(autosave_file(), katalog_konfiguracji + QString("autosave-%1.~tr").arg(::getpid()));
        EXPECT_TRUE(QFileInfo::exists(autosave_file()));
        EXPECT_FALSE(QFileInfo::exists(autosave_file() + ".err"));
        EXPECT_EQ(plik_projektu, path("mine.trs"));
        EXPECT_EQ(zmiany_niezapisane, modified);
        EXPECT_EQ(Form1.a_ProjectSave.Enabled, modified != 0);
        EXPECT_FALSE(QFileInfo::exists(path("mine.trs")));
    }
    const auto copy = read_project_file(autosave_file());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->odcinki.size(), 2u);

    delete_autosave_file();
    EXPECT_FALSE(QFileInfo::exists(autosave_file()));
}

TEST_F(AutosaveTest, TheClockRunsTheTickEveryIntervalAndCatchesUpAfterASuspension)
{
    AutosaveClock clock;
    Form1.t_Save.Interval = 0;
    clock.restart(0);
    EXPECT_FALSE(clock.poll(10'000'000));
    EXPECT_FALSE(QFileInfo::exists(autosave_file()));

    Form1.t_Save.Interval = 60'000;
    EXPECT_FALSE(clock.poll(10'059'999)); // counted from when it was switched on
    EXPECT_TRUE(clock.poll(10'060'000));
    delete_autosave_file();
    {
        AutosaveSuspension opening;
        EXPECT_FALSE(clock.poll(10'120'000));
        EXPECT_FALSE(t_SaveTimer());
        EXPECT_FALSE(QFileInfo::exists(autosave_file()));
    }
    EXPECT_TRUE(clock.poll(10'121'000));
    EXPECT_FALSE(clock.poll(10'122'000));
    EXPECT_TRUE(QFileInfo::exists(autosave_file()));
}

// The autosave timer fires inside modal loops; it used to rebuild the shared scratch list
// while the opening of a project was still using it, and could save a half-read project.
// Now nothing is shared and the autosave waits while a file is read or written.
TEST_F(AutosaveTest, TheTimerFiringDuringAnOpeningsMessageWritesNothing)
{
    TickingUi ticking;
    platform::set_ui(&ticking);
    write_text("warn.trs", "[p0]\r\nnazwa=P\r\nwiersze=4\r\nwez=A¤B¤\r\nter=x¤101¤\r\n[format]\r\nutf=1\r\n");
    const bool opened = otworz(path("warn.trs"));
    platform::set_ui(&ui_.fake);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ticking.texts("warning").size(), 1);
    EXPECT_EQ(ticking.ticks_written, 0);
    EXPECT_FALSE(QFileInfo::exists(autosave_file()));
    EXPECT_EQ(node_names(), QStringList({"A,B"}));
    EXPECT_TRUE(t_SaveTimer());
}

// Programs started in process namespaces of their own all have process number 1: two of
// them used to write the same "autosave-1.~tr" in turn, and the normal exit of one deleted
// it, so the other's crash lost its work. A program whose process number's lock another
// running program holds now takes a name of its own, and never writes or deletes a copy
// whose lock it does not hold. (The other program is this lock, taken here as a second
// program would take it.)
TEST_F(AutosaveTest, AProgramWhoseProcessNumberIsTakenKeepsACopyOfItsOwn)
{
    delete_autosave_file();
    const QString first = katalog_konfiguracji + QString("autosave-%1.~tr").arg(::getpid());
    platform::OwnerLock other;
    ASSERT_TRUE(other.take(first.chopped(4) + ".lock", "the other program\n"));
    ASSERT_TRUE(platform::write_file_bytes(first, "the other program's work"));

    ASSERT_TRUE(t_SaveTimer());
    const QString mine = autosave_file();
    EXPECT_NE(mine, first);
    EXPECT_TRUE(QRegularExpression(QString("/autosave-%1-[0-9a-z]+\\.~tr$").arg(::getpid())).match(mine).hasMatch())
        << mine.toStdString();
    EXPECT_TRUE(is_autosave_file(mine));
    ASSERT_TRUE(read_project_file(mine));
    EXPECT_EQ(platform::read_file_bytes(first), QByteArray("the other program's work"));
    ASSERT_TRUE(t_SaveTimer());
    EXPECT_EQ(autosave_file(), mine) << "later ticks keep the name";

    delete_autosave_file(); // this program's normal exit
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_EQ(platform::read_file_bytes(first), QByteArray("the other program's work"));

    // The other program ends without a normal exit: its copy is offered at the next start.
    other.release(false);
    EXPECT_EQ(claim_recoverable_autosave(), first);
    delete_autosave_file();
    EXPECT_FALSE(QFileInfo::exists(first));
}

// A copy of this program's name whose lock it never held (another program's, of the same
// process number) is not this program's to delete.
TEST_F(AutosaveTest, TheExitDeletesNoCopyWhoseLockItDoesNotHold)
{
    delete_autosave_file();
    ASSERT_TRUE(platform::write_file_bytes(autosave_file(), "another program's work"));
    delete_autosave_file();
    EXPECT_TRUE(QFileInfo::exists(autosave_file()));
}

// A configuration folder that cannot take the copy used to fail every minute with a line
// in the status bar only. The first failure of a run is now told in a box, saying that no
// automatic copy is kept and why; the later ones only in the status bar, until a tick
// succeeds again.
TEST_F(AutosaveTest, AFailingAutosaveIsToldOnceInABox)
{
    ASSERT_TRUE(t_SaveTimer());
    const QString folder = katalog_konfiguracji;
    struct Case {
        const char *what;
        std::function<bool()> tick;
        const char *reason;
    };
    const Case cases[] = {
        {"the copy cannot be written",
         [] {
             platform::ScopedFaultyFileWriteLayer full_disk;
             full_disk.fake.failing = platform::FaultyFileWriteLayer::Step::write;
             return t_SaveTimer();
         },
         ""},
        {"no lock file can be made",
         [&] {
             katalog_konfiguracji = folder + "no/such/folder/";
             const bool written = t_SaveTimer();
             katalog_konfiguracji = folder;
             return written;
         },
         ".lock"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui_.fake.messages.clear();
        EXPECT_FALSE(c.tick());
        EXPECT_FALSE(c.tick());
        ASSERT_EQ(shown("warning").size(), 1);
        EXPECT_TRUE(shown("warning")[0].startsWith("Nie udało się zapisać kopii automatycznej:"));
        EXPECT_TRUE(shown("warning")[0].contains("nie jest zapisywana")) << shown("warning")[0].toStdString();
        EXPECT_TRUE(shown("warning")[0].contains(c.reason)) << shown("warning")[0].toStdString();
        EXPECT_EQ(shown("hint").size(), 2);
        ASSERT_TRUE(t_SaveTimer());
        EXPECT_EQ(shown("warning").size(), 1);
    }
}

} // namespace
