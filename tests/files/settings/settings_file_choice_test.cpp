#include "files/open_save/open_save_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/options/exit_state_writer.h"
#include "files/settings/settings_file_choice.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>

namespace {

class ProjectSettingsFileTest : public OpenSaveTest {
protected:
    // trasomat.ini with a column layout whose first width is 333 and a trench width of 0.8.
    void write_default_settings()
    {
        QString text = "[inne]\r\nszerokosc=0.8\r\n[Dane]\r\n";
        for (GridSlot s : all_of<GridSlot>())
            text += QString("ind_%1=%2\r\n").arg(s.value).arg(kolejnosc_kolumn_domyslna[s]);
        text += "[Dane_szer]\r\nwidth_0=333\r\n[format]\r\nutf=1\r\n";
        write_text("trasomat.ini", text);
    }
};

} // namespace

TEST_F(ProjectSettingsFileTest, TheProjectsOwnFileOrTheDefaultOneOnlyAMissingOneIsReported)
{
    write_text("own.ini", "[inne]\r\nodstep=9\r\n");
    const struct {
        const char *bound;
        QString chosen;
        bool warned;
    } cases[] = {
        {"", default_settings_file(), false},
        {"own.ini", path("own.ini"), false},
        {"gone.ini", default_settings_file(), true},
        {".", default_settings_file(), true}, // a folder is no settings file
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bound);
        ui_.fake.messages.clear();
        const QString bound = *c.bound ? path(c.bound) : QString();
        EXPECT_EQ(project_settings_file(bound), c.chosen);
        ASSERT_EQ(warnings().size(), c.warned ? 1 : 0);
        if (c.warned) {
            EXPECT_TRUE(warnings().front().contains(QDir::toNativeSeparators(bound)));
        }
    }
}

// A project bound to a settings file that is gone used to open with the column layout and
// the options at their defaults, and the exit then wrote that layout into trasomat.ini
// (width_0=333 became 75) without a word. It opens with trasomat.ini, the user is told
// which file was missing, and the exit keeps the user's layout.
TEST_F(ProjectSettingsFileTest, AProjectWhoseSettingsFileIsGoneOpensWithTheDefaultFile)
{
    write_default_settings();
    make_small_project();
    biezacy_projekt.plik_ustawien = path("gone.ini");
    save_as_file("bound.trs");
    reset_settings_state();

    ASSERT_TRUE(otworz(path("bound.trs")));
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::ter], 333);
    EXPECT_EQ(topcje.e_szer, "0.8");
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings().front().contains(QDir::toNativeSeparators(path("gone.ini"))));
    EXPECT_EQ(biezacy_projekt.plik_ustawien, path("gone.ini")); // the project keeps its binding

    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    EXPECT_EQ(platform::read_ini_file(default_settings_file()).document.value("Dane_szer", "width_0"), "333");
    EXPECT_FALSE(QFile::exists(path("gone.ini")));
}
