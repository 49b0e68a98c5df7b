// The commands on the info table's boxes: insert takes the first free number and refuses a
// 256th box, delete and the title list, and moving and resizing within the working area.
#include "global_state_support.h"

#include "core/state/folders.h"
#include "core/state/info_table_state.h"
#include "files/project/project_file.h"
#include "mainwindow/editing/info_table_commands.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The commands work on global state such as pola_metryki and aktywne_pole_tabeli, so every test
// starts from a reset, and the scripted ui records messages for the checks instead of showing
// them.
class InfoTableCommands : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        // QTemporaryDir gives its path without a closing slash, so one is added before file names
        // are joined to it.
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        ui.fake.messages.clear();
    }
    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

constexpr int W = 997;
constexpr int H = 570;

} // namespace

TEST_F(InfoTableCommands, InsertTakesTheFirstFreeNumberAndRefusesA256thBox)
{
    // Boxes 1 and 3 leave a gap at 2, which tells the first free number apart from the highest
    // plus one, 4.
    pola_metryki[1] = InfoTableBox{};
    pola_metryki[3] = InfoTableBox{};
    ASSERT_TRUE(a_it_TextboxInsert());
    ASSERT_EQ(pola_metryki.count(2), 1u);
    EXPECT_EQ(pola_metryki[2].Left, 10);
    EXPECT_EQ(pola_metryki[2].Top, 5);
    EXPECT_EQ(pola_metryki[2].Width, 185);
    EXPECT_EQ(pola_metryki[2].Height, 19);
    EXPECT_EQ(pola_metryki[2].linie, QStringList({QString()}));
    EXPECT_EQ(aktywne_pole_tabeli, "tabs2");
    EXPECT_TRUE(info_table_lines.contains("[tabs2]")) << "the project keeps the new layout";

    // With 1 to 3 present, this fills every number up to 255. Key 0 stays out, as the title list
    // uses it.
    for (int n = 4; n <= 255; ++n)
        pola_metryki[n] = InfoTableBox{};
    EXPECT_FALSE(a_it_TextboxInsert());
    EXPECT_EQ(pola_metryki.size(), 255u);
    // count() looks without changing the map, whereas operator[] would create the missing box.
    EXPECT_EQ(pola_metryki.count(256), 0u);
    ASSERT_EQ(ui.fake.messages.size(), 1u);
    EXPECT_TRUE(ui.fake.messages[0].text.contains("255"));
}

TEST_F(InfoTableCommands, DeleteAndTheTitleList)
{
    a_it_TextboxDelete();
    ASSERT_EQ(ui.fake.messages.size(), 1u) << "no box chosen";
    EXPECT_TRUE(ui.fake.messages[0].text.startsWith(QString::fromUtf8("Nie wybrano pola do usunięcia. \rKliknij")));

    // The command is a toggle on box 0: the first call creates it, the second removes it, and the
    // third builds it anew with the default place and text, so the edits made in between are lost.
    a_it_TitleList();
    ASSERT_EQ(pola_metryki.count(0), 1u);
    EXPECT_TRUE(lista_tytulow);
    pola_metryki[0].Left = 40;
    pola_metryki[0].tekst = "Inny";
    a_it_TitleList();
    EXPECT_FALSE(lista_tytulow);
    EXPECT_EQ(pola_metryki.count(0), 0u);
    a_it_TitleList();
    EXPECT_EQ(pola_metryki[0].Left, 5);
    EXPECT_EQ(pola_metryki[0].Top, 5);
    EXPECT_EQ(pola_metryki[0].Width, 300);
    EXPECT_EQ(pola_metryki[0].tekst, QString::fromUtf8("BIOLOGICZNA OCZYSZCZALNIA ŚCIEKÓW"));
}

TEST_F(InfoTableCommands, MovesAndResizesStayInsideTheWorkingArea)
{
    // The right edge is at 900 + 185 = 1085, already 88 past W.
    InfoTableBox b;
    b.Left = 900;
    b.Top = 3;
    b.Width = 185;
    b.Height = 19;
    pola_metryki[1] = b;
    aktywne_pole_tabeli = "tabs1";
    zmien_pole(InfoTableDirection::left, false, false, W, H);
    EXPECT_EQ(pola_metryki[1].Left, 899) << "a box sticking out on the right may move left";
    zmien_pole(InfoTableDirection::right, false, false, W, H);
    EXPECT_EQ(pola_metryki[1].Left, 899) << "but not further right";
    // A refused move leaves the box where it was: Top stays 3 and is not pulled to a limit.
    zmien_pole(InfoTableDirection::up, false, false, W, H);
    EXPECT_EQ(pola_metryki[1].Top, 3) << "not past the top margin";
    // The first flag chooses resizing over moving, the second a step of 10 instead of 1, so Top
    // goes from 3 to 13.
    zmien_pole(InfoTableDirection::down, false, true, W, H);
    EXPECT_EQ(pola_metryki[1].Top, 13);
    zmien_pole(InfoTableDirection::up, true, false, W, H);
    EXPECT_EQ(pola_metryki[1].Height, 19) << "no lower than one line";
    zmien_pole(InfoTableDirection::down, true, true, W, H);
    EXPECT_EQ(pola_metryki[1].Height, 29);
    pola_metryki[1].Left = 5;
    // Resizing to the left takes the step off the width, 185 - 10 = 175.
    zmien_pole(InfoTableDirection::left, true, true, W, H);
    EXPECT_EQ(pola_metryki[1].Width, 175);
    // No box 9 exists, so the call has nothing to move. The empty message list also shows that the
    // refusals above were silent.
    aktywne_pole_tabeli = "tabs9";
    zmien_pole(InfoTableDirection::left, false, false, W, H);
    EXPECT_TRUE(ui.fake.messages.empty());
}
