#include "files/open_save/open_save_test_support.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/options/exit_state_writer.h"
#include "files/project/project_reader.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

class ProjectSettingsReferenceTest : public OpenSaveTest {
protected:
    ProjectSettingsReferenceTest() { make_small_project(); }

    QString config_file_of(const QString &project) const
    {
        return platform::read_ini_file(project).document.value("format", "ConfigFile").value_or("?");
    }
};

// A project that names a settings file of another computer opens with the default settings
// and one warning naming the file; the name is kept, so that saving it here and opening it
// again there finds the user's settings. Once the file is there, it is read without a word.
TEST_F(ProjectSettingsReferenceTest, AMissingSettingsFileIsNamedAtOpeningAndKeptBySaving)
{
    const QString elsewhere = path("other-computer/moje.ini");
    biezacy_projekt.plik_ustawien = elsewhere;
    const QString project = save_as_file("p.trs");
    ASSERT_EQ(config_file_of(project), elsewhere);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui_.fake.messages.clear();
        ASSERT_TRUE(otworz(project));
        ASSERT_EQ(warnings().size(), 1);
        EXPECT_TRUE(warnings()[0].startsWith("Nie znaleziono pliku ustawień projektu:"));
        EXPECT_TRUE(warnings()[0].contains(QDir::toNativeSeparators(elsewhere)));
        EXPECT_EQ(biezacy_projekt.plik_ustawien, elsewhere);
        EXPECT_EQ(exit_settings_file(), default_settings_file()) << "the exit makes no file at the missing place";
        save_as_file("p.trs");
        EXPECT_EQ(config_file_of(project), elsewhere);
    }

    QDir(path(".")).mkpath("other-computer");
    write_text("other-computer/moje.ini", "[inne]\r\n[firma]\r\nnazwa=Wod-Kan\r\n");
    ui_.fake.messages.clear();
    ASSERT_TRUE(otworz(project));
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(topcje.sag_Company.cell(1, 1), "Wod-Kan");
    EXPECT_EQ(exit_settings_file(), elsewhere);
}

} // namespace
