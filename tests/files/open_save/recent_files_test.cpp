#include "files/open_save/open_save_test_support.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/recent_files.h"

#include <QFileInfo>

namespace {

using Hints = std::array<QString, 4>;

TEST(RecentFiles, PutsAFileFirstKeepingTheOthersInPlace)
{
    const struct {
        const char *name;
        Hints before;
        QString file;
        Hints after;
    } cases[] = {
        {"listed third changes places with the first", {"A", "B", "C", "D"}, "C", {"C", "B", "A", "D"}},
        {"already first", {"A", "B", "C", "D"}, "A", {"A", "B", "C", "D"}},
        {"a fifth file drops the last", {"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}},
        {"into an empty menu", {"", "", "", ""}, "A", {"A", "", "", ""}},
        {"no file changes nothing", {"A", "B", "", ""}, "", {"A", "B", "", ""}},
        {"names compare exactly", {"/p/a.trs", "", "", ""}, "/p/A.trs", {"/p/A.trs", "/p/a.trs", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form1State::RecentMenu menu;
        menu.Hints = c.before;
        recent2(c.file, menu);
        EXPECT_EQ(menu.Hints, c.after);
    }
}

class RecentOpenTest : public OpenSaveTest {};

TEST_F(RecentOpenTest, ARecentEntryOpensItsFileAndComesFirst)
{
    make_small_project();
    const QString file = save_as_file("b.trs");
    reset_project_state();
    Form1.PM_rec.Hints = {"/x/a.trs", "/x/c.trs", file, ""};
    ASSERT_TRUE(plik1Click(2));
    EXPECT_EQ(plik_projektu, file);
    EXPECT_EQ(Form1.PM_rec.Hints, Hints({file, "/x/c.trs", "/x/a.trs", ""}));
    EXPECT_EQ(katalog_projektow, dir_.path() + "/");
    EXPECT_EQ(node_names().size(), 2);
}

TEST_F(RecentOpenTest, AMissingRecentFileIsReportedAndNothingOpens)
{
    make_small_project();
    plik_projektu = path("current.trs");
    Form1.PM_rec.Hints = {path("gone.trs"), "", "", ""};
    EXPECT_FALSE(plik1Click(0));
    ASSERT_EQ(shown("notice").size(), 1);
    EXPECT_EQ(shown("notice").front(), "Pliku nie znaleziono: \n" + path("gone.trs"));
    EXPECT_EQ(plik_projektu, path("current.trs"));
    EXPECT_EQ(node_names().size(), 2);
    EXPECT_FALSE(plik1Click(4));
}

TEST_F(RecentOpenTest, CancelInTheSaveQuestionKeepsProjectNameAndMenu)
{
    make_small_project();
    const QString file = save_as_file("other.trs");
    plik_projektu = path("current.trs");
    zmiany_niezapisane = 1;
    Form1.PM_rec.Hints = {"/x/a.trs", file, "", ""};
    ui_.fake.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(plik1Click(1));
    EXPECT_EQ(plik_projektu, path("current.trs"));
    EXPECT_EQ(Form1.PM_rec.Hints, Hints({"/x/a.trs", file, "", ""}));
    EXPECT_EQ(zmiany_niezapisane, 1);
}

} // namespace
