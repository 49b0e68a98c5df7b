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

#include <QFileInfo>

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

} // namespace
