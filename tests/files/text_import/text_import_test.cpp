#include "core/creation/node_creation.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/open_save/autosave.h"
#include "files/open_save/project_open_state.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "files/text_import/text_import_support.h"
#include "global_state_support.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "qt_gtest_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using L = LogicalColumn;

// A Ui that runs `during_question` inside each question, as a timer fires inside the modal
// loop of a message box, and then answers from the queue.
class QuestionLoopUi : public platform::ScriptedUi {
public:
    std::function<void()> during_question;
    platform::Answer ask(const QString &text, platform::Buttons buttons) override
    {
        if (during_question)
            during_question();
        return ScriptedUi::ask(text, buttons);
    }
};

class TextImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        platform::set_ui(&ui_);
    }
    void TearDown() override
    {
        platform::set_ui(nullptr);
        reset_global_state();
    }

    // Loads a file of these lines into the dialog and shows it, as the command does.
    void load(const QByteArray &text)
    {
        ASSERT_TRUE(text_import_test::load(dir_.filePath(QStringLiteral("dane.txt")), text));
    }

    // Assigns the columns to the preview columns 0, 1, ... through the assignment list.
    static void assign(std::initializer_list<std::optional<L>> columns)
    {
        ASSERT_TRUE(text_import_test::assign(columns));
    }

    // Profile p made of nodes named n0, n1, ... with terrain 100 + i and ids 10, 20, ...
    static void fill_profile(std::size_t p, int nodes)
    {
        while (odcinki.size() <= p)
            odcinki.push_back(odcinki.front());
        odcinki[p].wezly.clear();
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(10 * (i + 1));
            w.wez = QStringLiteral("n%1").arg(i);
            w.ter = w.ter_ef = {100.0 + i, 100.0 + i};
            odcinki[p].wezly.push_back(w);
        }
    }

    QuestionLoopUi ui_;
    QTemporaryDir dir_;
};

TEST_F(TextImportTest, TheExampleGoesIntoANewProfileWithLengthsFromCoordinates)
{
    load("Nr X Y H\r\nS1 10 20 100.5\r\nS2 30 20 101,0\r\n");
    EXPECT_EQ(tImport.se_header_count, 1);
    EXPECT_TRUE(tImport.cb_SkipHeader);
    EXPECT_EQ(tImport.target, ImportTarget::rb_ToCurrentProfile); // the profile shown is empty
    EXPECT_EQ(tImport.sb_Panel0, "2");
    EXPECT_EQ(tImport.sb_Panel1, "dane.txt");
    EXPECT_EQ(tImport.sag.row(1), QStringList({"S1", "10", "20", "100.5"}));
    EXPECT_FALSE(tImport.rb_UpdateNodes_Enabled);
    assign({L::wez, L::wsplx, L::wsply, L::ter});
    EXPECT_TRUE(tImport.rb_UpdateNodes_Enabled);
    EXPECT_EQ(tImport.sag.cell(0, 0), nazwy_kolumn[ColumnCode::wez]);

    tImport.target = ImportTarget::rb_ToNewProfile;
    const ImportResult result = b_OKClick();
    EXPECT_TRUE(result.close);
    EXPECT_TRUE(result.changed);
    ASSERT_EQ(odcinki.size(), 2u);
    EXPECT_EQ(aktywny_profil, 1);
    const odcinek &o = odcinki[1];
    EXPECT_EQ(o.nazwa, "profil2");
    ASSERT_EQ(o.wezly.size(), 2u);
    EXPECT_EQ(o.wezly[0].wez, "S1");
    EXPECT_EQ(o.wezly[1].wez, "S2");
    EXPECT_EQ(o.wezly[0].wspl, PlanPoint::of(10.0, 20.0));
    EXPECT_EQ(o.wezly[1].wspl, PlanPoint::of(30.0, 20.0));
    EXPECT_EQ(o.wezly[0].ter, (dwie_wart{100.5, 100.5}));
    EXPECT_EQ(o.wezly[1].ter, (dwie_wart{101.0, 101.0}));
    EXPECT_DOUBLE_EQ(o.wezly[0].dlug, 20.0);
    EXPECT_EQ(o.wezly[0].id, 1);
    EXPECT_EQ(o.wezly[1].id, 2);
    EXPECT_EQ(ui_.texts("hint"), QStringList{QString::fromUtf8("Zaimportowano dane do 2 węzłów.")});
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_EQ(wiersze_importu.size(), 2u);
}

TEST_F(TextImportTest, FieldsBecomePairsAndNumbersWithEitherSeparator)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        reset_global_state();
        platform::set_decimal_separator(separator);
        load("101.20/100.90 101,20 1,5 1.5 80000.4 x1 y2\n");
        assign({L::dno, L::lin, L::dlug, L::spad, L::scale, L::kom, L::mat});
        tImport.target = ImportTarget::rb_ToCurrentProfile;
        ASSERT_TRUE(b_OKClick().changed);
        const wezel &w = odcinki[0].wezly.at(0);
        EXPECT_EQ(w.dno, (dwie_wart{101.2, 100.9}));
        EXPECT_EQ(w.lin, (dwie_wart{101.2, 101.2}));
        EXPECT_EQ(w.lin_ef, w.lin);
        EXPECT_DOUBLE_EQ(w.dlug, 1.5);
        EXPECT_DOUBLE_EQ(w.spad, 1.5);
        EXPECT_EQ(w.scale, 80001); // rounded upward while euro rounding is on
        EXPECT_EQ(w.kom, "x1");
        EXPECT_EQ(w.mat, "y2");
        EXPECT_TRUE(ui_.texts("error").isEmpty());
    }
}

TEST_F(TextImportTest, AppendingAddsNodesWithNewIdsAndOverwritingKeepsTheRest)
{
    const QByteArray file = "Nr H\nA1 1\nB1 2\nC1 3\n";
    fill_profile(0, 5);
    load(file);
    EXPECT_EQ(tImport.target, ImportTarget::rb_ToNewProfile);
    tImport.target = ImportTarget::rb_ToCurrentProfile;
    assign({std::nullopt, L::ter});
    ASSERT_TRUE(b_OKClick().changed);
    ASSERT_EQ(odcinki[0].wezly.size(), 8u);
    EXPECT_EQ(odcinki[0].wezly[4].wez, "n4");
    for (int i = 5; i < 8; ++i) {
        EXPECT_EQ(odcinki[0].wezly[i].id, 50 + i - 4);
        EXPECT_DOUBLE_EQ(odcinki[0].wezly[i].ter.s1, i - 4);
    }

    fill_profile(0, 5);
    load(file);
    tImport.target = ImportTarget::rb_ToCurrentProfile;
    tImport.cb_Add = false;
    ui_.answers = {platform::Answer::Ok};
    ASSERT_TRUE(b_OKClick().changed);
    EXPECT_EQ(ui_.texts("ask").size(), 1);
    ASSERT_EQ(odcinki[0].wezly.size(), 5u);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[2].ter.s1, 3.0);
    EXPECT_EQ(odcinki[0].wezly[2].wez, "n2"); // the name column is not assigned
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[3].ter.s1, 103.0);
}

// The overwrite question used to come after the profile had been extended with empty
// nodes, so Cancel left them there.
TEST_F(TextImportTest, CancelOnTheOverwriteQuestionChangesNothing)
{
    fill_profile(0, 2);
    const std::vector<wezel> before = odcinki[0].wezly;
    load("A1 1\nB1 2\nC1 3\n");
    tImport.target = ImportTarget::rb_ToCurrentProfile;
    tImport.cb_Add = false;
    assign({L::wez, L::ter});
    ui_.answers = {platform::Answer::Cancel};
    const ImportResult result = b_OKClick();
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(odcinki[0].wezly.size(), before.size());
    EXPECT_EQ(odcinki[0].wezly[0].wez, "n0");
    EXPECT_EQ(zmiany_niezapisane, 0);
}

TEST_F(TextImportTest, LinesWithAnotherFieldCountAreDroppedAndCounted)
{
    fill_profile(0, 5);
    load("1 2\n3\n4 5 6\n7 8\n9\n10 11 12\n13\n14 15\n");
    tImport.target = ImportTarget::rb_ToCurrentProfile;
    tImport.cb_Add = false;
    assign({L::ter, L::dno});
    ui_.answers = {platform::Answer::Ok};
    ASSERT_TRUE(b_OKClick().changed);
    ASSERT_EQ(odcinki[0].wezly.size(), 5u);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[2].ter.s1, 14.0);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[3].ter.s1, 103.0);
    const QStringList hints = ui_.texts("hint");
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints[0].startsWith(QString::fromUtf8("Zaimportowano dane do 3 węzłów.\r\nPominięto import 5 węzłów")));
}

TEST_F(TextImportTest, UpdateByNameWritesEveryNodeOfThatExactName)
{
    fill_profile(0, 3);
    fill_profile(1, 2);
    odcinki[0].wezly[1].wez = QStringLiteral("S1");
    odcinki[1].wezly[0].wez = QStringLiteral("S1");
    odcinki[1].wezly[1].wez = QStringLiteral("s1");
    load("S1 55.5 k1\nS9 66 x\n");
    assign({L::wez, L::ter, L::kom});
    tImport.target = ImportTarget::rb_UpdateNodes;
    ASSERT_TRUE(b_OKClick().changed);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[1].ter.s1, 55.5);
    EXPECT_EQ(odcinki[0].wezly[1].kom, "k1");
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[0].ter.s1, 55.5);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[1].ter.s1, 101.0);
    EXPECT_TRUE(ui_.texts("hint").isEmpty());

    // Only the names assigned: nothing to write.
    fill_profile(0, 3);
    odcinki[0].wezly[1].wez = QStringLiteral("S1");
    const std::vector<wezel> before = odcinki[0].wezly;
    load("S1 77\n");
    assign({L::wez, std::nullopt});
    tImport.target = ImportTarget::rb_UpdateNodes;
    EXPECT_FALSE(b_OKClick().changed);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[1].ter.s1, 101.0);

    // No name column: the user is told.
    assign({L::kom, L::ter});
    EXPECT_FALSE(b_OKClick().changed);
    EXPECT_EQ(ui_.texts("notice").size(), 1);
}

// One error box per bad cell used to make a large file with one bad column unusable.
TEST_F(TextImportTest, BadNumbersAreListedInOneMessageBeforeAnythingChanges)
{
    QByteArray file;
    for (int i = 0; i < 10000; ++i)
        file += "S" + QByteArray::number(i) + " x" + QByteArray::number(i) + " 12\n";
    load(file);
    tImport.target = ImportTarget::rb_ToNewProfile;
    assign({L::wez, L::ter, L::dno});
    ui_.answers = {platform::Answer::Cancel};
    const ImportResult refused = b_OKClick();
    EXPECT_FALSE(refused.close);
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(odcinki.size(), 1u);
    const QStringList asked = ui_.texts("ask");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("10000")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("\"x0\""));
    EXPECT_TRUE(asked[0].contains("9990"));
    EXPECT_FALSE(asked[0].contains("\"x10\""));
    EXPECT_TRUE(ui_.texts("error").isEmpty());

    ui_.answers = {platform::Answer::Ok};
    ASSERT_TRUE(b_OKClick().changed);
    ASSERT_EQ(odcinki.size(), 2u);
    ASSERT_EQ(odcinki[1].wezly.size(), 10000u);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[7].ter.s1, 0.0);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[7].dno.s1, 12.0);
    EXPECT_TRUE(ui_.texts("error").isEmpty());
}

// Numbers beyond any measure used to go in as they stood: points 1.7e308 apart gave each
// segment a finite length and their chainage ran past the range of doubles. Such numbers,
// and those that are no finite number at all, are listed with their lines as the bad ones.
TEST_F(TextImportTest, NumbersBeyondAnyMeasureAreListedWithTheirLines)
{
    const struct {
        const char *x;
        bool taken;
    } cases[] = {
        {"inf", false},     {"-inf", false},    {"nan", false},     {"1e999", false},  {"-1E999", false},
        {"1.7e308", false}, {"1e16", false},    {"-1e16/5", false}, {"5/1e16", false}, {"1e15", true},
        {"-999999999999999", true}, {"1e-300", true}, {"5.5/6,5", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        reset_global_state();
        ui_.messages.clear();
        load(QByteArray("Nr X Y\nS1 0 0\nS2 ") + c.x + " 0\nS3 0 0\n");
        tImport.target = ImportTarget::rb_ToNewProfile;
        assign({L::wez, L::wsplx, L::wsply});
        ui_.answers = {platform::Answer::Cancel};
        const ImportResult result = b_OKClick();
        const QStringList asked = ui_.texts("ask");
        if (c.taken) {
            EXPECT_TRUE(result.changed);
            EXPECT_TRUE(asked.isEmpty());
            continue;
        }
        EXPECT_FALSE(result.changed);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("linia 3, %1: \"%2\"").arg(nazwy_kolumn[ColumnCode::wsplx], c.x)))
            << asked[0].toStdString();

        ui_.answers = {platform::Answer::Ok};
        ASSERT_TRUE(b_OKClick().changed);
        const odcinek &o = odcinki.back();
        ASSERT_EQ(o.wezly.size(), 3u);
        EXPECT_EQ(o.wezly[1].wspl, PlanPoint()); // "0" for Y: nothing given
        EXPECT_DOUBLE_EQ(o.wezly[2].odl, 0.0);
    }
}

// The whole file used to wait in the shared scratch list while the dialog was open, and an
// autosave tick in a message box's loop replaced it with project-file lines.
TEST_F(TextImportTest, TheAutosaveWaitsAndCannotTouchTheLinesOfTheImport)
{
    fill_profile(0, 2);
    load("A1 1\nB1 2\n");
    tImport.target = ImportTarget::rb_ToCurrentProfile;
    tImport.cb_Add = false;
    assign({L::wez, L::ter});
    bool saved = true;
    ui_.during_question = [&] { saved = t_SaveTimer(); };
    ui_.answers = {platform::Answer::Ok};
    ASSERT_TRUE(b_OKClick().changed);
    EXPECT_FALSE(saved);
    EXPECT_EQ(odcinki[0].wezly[0].wez, "A1");
    EXPECT_EQ(odcinki[0].wezly[1].wez, "B1");
    EXPECT_EQ(tImport.lines, QStringList({"A1 1", "B1 2"}));
}

TEST_F(TextImportTest, AFileOfHeaderRowsOnlyAddsAnEmptyProfile)
{
    load("Nr X Y\nOpis\n");
    EXPECT_EQ(tImport.se_header_count, 0) << "lines that are all header-like are the data";
    tImport.cb_SkipHeader = true;
    tImport.se_header_count = 2;
    cb_SkipHeaderClick();
    EXPECT_EQ(tImport.sb_Panel0, "0");
    tImport.target = ImportTarget::rb_ToNewProfile;
    ASSERT_TRUE(b_OKClick().changed);
    ASSERT_EQ(odcinki.size(), 2u);
    EXPECT_TRUE(odcinki[1].wezly.empty());
    EXPECT_EQ(ui_.texts("hint"), QStringList{QString::fromUtf8("Zaimportowano dane do 0 węzłów.")});
}

TEST_F(TextImportTest, BeyondTheLimitsNothingIsImported)
{
    load("Nr\n" + QByteArray("1 ").repeated(300) + "\n");
    EXPECT_TRUE(tImport.sb_Panel0.contains("300"));
    EXPECT_EQ(tImport.sag.col_count(), 1);
    tImport.target = ImportTarget::rb_ToNewProfile;
    assign({L::ter});
    const ImportResult wide = b_OKClick();
    EXPECT_FALSE(wide.changed);
    EXPECT_FALSE(wide.close);
    EXPECT_EQ(ui_.texts("warning").size(), 1);

    tImport.se_header_count = 400;
    cb_SkipHeaderClick();
    EXPECT_TRUE(tImport.sb_Panel0.contains("400"));
    EXPECT_FALSE(b_OKClick().changed);
    EXPECT_EQ(odcinki.size(), 1u);

    fill_profile(0, 65000);
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "1\n";
    load(many);
    tImport.target = ImportTarget::rb_ToCurrentProfile;
    assign({L::ter});
    EXPECT_FALSE(b_OKClick().changed);
    EXPECT_EQ(odcinki[0].wezly.size(), 65000u);
}

// Every row of a survey with a description had more letters than digits, so every row
// was a header: 300 rows gave the refusal "wybrano 300" though the user chose nothing,
// and fewer rows imported 0 nodes. Only leading rows are headers, within the limit.
TEST_F(TextImportTest, RowsWithDescriptionsAreDataNotHeaders)
{
    QByteArray rows;
    for (int i = 1; i <= 300; ++i)
        rows += "S" + QByteArray::number(i) + ";" + QByteArray::number(100.0 + i / 10.0, 'f', 2) + ";studnia betonowa\r\n";
    load(rows);
    EXPECT_FALSE(tImport.cb_SkipHeader);
    EXPECT_EQ(tImport.sb_Panel0, "300");
    load("Nazwa;H;Opis\r\n" + rows);
    EXPECT_EQ(tImport.se_header_count, 1);
    EXPECT_EQ(tImport.sb_Panel0, "300");
    tImport.separators.cb_Space = false;
    cb_SpaceClick(false);
    tImport.target = ImportTarget::rb_ToNewProfile;
    assign({L::wez, L::ter, L::kom});
    ASSERT_TRUE(b_OKClick().changed);
    ASSERT_EQ(odcinki.back().wezly.size(), 300u);
    EXPECT_EQ(odcinki.back().wezly[299].kom, "studnia betonowa");

    // A count beyond the limit is refused naming the count the user set.
    tImport.se_header_count = 400;
    cb_SkipHeaderClick();
    EXPECT_EQ(tImport.sb_Panel0, QString::fromUtf8("Można pominąć najwyżej 255 wierszy nagłówkowych (wybrano 400)."));
}

// A file that is no text table is refused before the dialog opens, naming the line, and
// the dialog keeps the file it had: a zero byte within a line (it used to turn the whole
// file into one UTF-16 garbage node), a line beyond the length limit (it used to be read
// whole and split at every click).
TEST_F(TextImportTest, AFileThatIsNoTextTableIsRefused)
{
    load("A 1\n");
    QByteArray zero = QByteArray("S1 100.5 98.2\r\n").repeated(200);
    zero[15 * 120 + 3] = '\0';
    QByteArray huge = "Nr X\n" + QByteArray("1.5 ").repeated(5'000'000);
    for (const auto &[bytes, message] : {std::pair(zero, "Wiersz 121 pliku zawiera znaki sterujące"),
                                         std::pair(huge, "Wiersz 2 pliku ma ponad 65536 znaków")}) {
        SCOPED_TRACE(message);
        ui_.messages.clear();
        QFile file(dir_.filePath(QStringLiteral("zly.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_FALSE(load_import_file(file.fileName()));
        ASSERT_EQ(ui_.texts("error").size(), 1);
        EXPECT_TRUE(ui_.texts("error")[0].contains(QString::fromUtf8(message))) << ui_.texts("error")[0].toStdString();
        EXPECT_EQ(tImport.lines, QStringList{"A 1"});
    }
}

// The preview and the line count split each shown line once; a click on the skip settings
// keeps the split rows, a separator change splits them anew.
TEST_F(TextImportTest, SplitRowsAreKeptBetweenClicks)
{
    load("Nr;X\nS1;1,5\nS2;2,5\n");
    EXPECT_EQ(tImport.split_fields.size(), 2);
    const QStringList kept = tImport.split_fields.value(1);
    EXPECT_EQ(kept, QStringList({"S1", "1,5"}));
    tImport.cb_SkipHeader = false;
    cb_SkipHeaderClick();
    EXPECT_EQ(tImport.split_fields.size(), 3);
    EXPECT_TRUE(tImport.split_fields.value(1).isSharedWith(kept)) << "not split again";
    EXPECT_EQ(tImport.sag.row(1), QStringList({"Nr", "X"}));

    tImport.separators.cb_Comma = true;
    cb_SpaceClick(false);
    EXPECT_EQ(tImport.sag.cell(1, 2), "1");
    EXPECT_EQ(tImport.split_fields.value(1), QStringList({"S1", "1", "5"}));
}

TEST_F(TextImportTest, AnUnreadableFileIsReportedAndKeepsTheDialogAsItWas)
{
    load("A 1\n");
    EXPECT_FALSE(load_import_file(dir_.filePath(QStringLiteral("brak.txt"))));
    EXPECT_EQ(ui_.texts("error").size(), 1);
    EXPECT_EQ(tImport.lines, QStringList{"A 1"});
}

TEST_F(TextImportTest, TheAssignmentListOffersTheDataColumnsAfterTheClearEntry)
{
    load("1\n");
    ASSERT_FALSE(tImport.lb_Columns.empty());
    EXPECT_EQ(tImport.lb_Columns[0].column, std::nullopt);
    EXPECT_EQ(tImport.lb_Columns[0].caption, QString::fromUtf8("---- Wyczyść ----")); // the built-in Polish text
    std::vector<L> offered;
    for (const ImportColumnItem &item : tImport.lb_Columns)
        if (item.column)
            offered.push_back(*item.column);
    EXPECT_EQ(offered.size(), column_count - 6);
    for (L absent : {L::obiekt, L::pipe, L::kol, L::osl, L::flow, L::user1})
        EXPECT_EQ(std::count(offered.begin(), offered.end(), absent), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), L::sflow), 1);

    tImport.sag.Col = 0;
    tImport.lb_Columns_ItemIndex = 1;
    lb_ColumnsDblClick();
    EXPECT_TRUE(tImport.przypisania[0].has_value());
    tImport.lb_Columns_ItemIndex = 0;
    lb_ColumnsDblClick();
    EXPECT_FALSE(tImport.przypisania[0].has_value());
    EXPECT_TRUE(tImport.sag.cell(0, 0).isEmpty());
}

TEST_F(TextImportTest, TheOtherSeparatorTextChecksItsBox)
{
    load("A|1|2\n");
    EXPECT_EQ(tImport.sag.col_count(), 1);
    tImport.separators.e_OtherSeparatorValue = QStringLiteral("|");
    cb_SpaceClick(true);
    EXPECT_TRUE(tImport.separators.cb_Other);
    EXPECT_EQ(tImport.sag.row(1), QStringList({"A", "1", "2"}));
    EXPECT_EQ(tImport.przypisania.size(), 3u);
}

// With no column assigned, "Importuj" added a node per row with no name, no coordinates
// and terrain 0 and reported "Zaimportowano dane do 15 węzłów" as if it had imported them.
TEST_F(TextImportTest, RowsWithNoColumnAssignedAreRefused)
{
    fill_profile(0, 2);
    const std::vector<wezel> before = odcinki[0].wezly;
    for (ImportTarget target : {ImportTarget::rb_ToNewProfile, ImportTarget::rb_ToCurrentProfile}) {
        SCOPED_TRACE(int(target));
        ui_.messages.clear();
        load("S1;5000,00;3000,00;152,40\nS2;5040,00;3003,50;152,10\n");
        tImport.target = target;
        tImport.sag.Col = 0;
        tImport.lb_Columns_ItemIndex = 3; // an entry picked, not yet assigned
        const ImportResult result = b_OKClick();
        EXPECT_FALSE(result.close);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(odcinki.size(), 1u);
        ASSERT_EQ(odcinki[0].wezly.size(), before.size());
        EXPECT_EQ(odcinki[0].wezly[0].wez, "n0");
        EXPECT_EQ(zmiany_niezapisane, 0);
        EXPECT_TRUE(ui_.texts("hint").isEmpty());
        const QStringList notices = ui_.texts("notice");
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(QString::fromUtf8("nic nie zaimportowano"))) << qPrintable(notices[0]);
        EXPECT_FALSE(can_undo());
    }
}

// An import changed the project with no way back: undo took back an older edit instead.
TEST_F(TextImportTest, AnImportIsOneUndoStep)
{
    struct Case {
        const char *what;
        ImportTarget target;
    };
    for (const Case &c : {Case{"new profile", ImportTarget::rb_ToNewProfile},
                          Case{"appended to the profile shown", ImportTarget::rb_ToCurrentProfile},
                          Case{"nodes found by name", ImportTarget::rb_UpdateNodes}}) {
        SCOPED_TRACE(c.what);
        reset_global_state();
        fill_profile(0, 3);
        fill_profile(1, 2);
        odcinki[1].idp = uint16_t(odcinki[0].idp + 1);
        odcinki[0].wezly[1].wez = QStringLiteral("S1");
        odcinki[1].wezly[0].wez = QStringLiteral("S1");
        aktywny_profil = 1;
        const std::vector<odcinek> before = odcinki;
        load("S1 55.5\nS2 66\n");
        assign({L::wez, L::ter});
        tImport.target = c.target;
        ASSERT_TRUE(b_OKClick().changed);
        const std::vector<odcinek> after = odcinki;
        const uint16_t shown_after = aktywny_profil;
        ASSERT_EQ(lista_cofnij.size(), 1u);

        ASSERT_GE(cofnij(), 0);
        ASSERT_EQ(odcinki.size(), before.size());
        for (std::size_t p = 0; p < before.size(); ++p) {
            EXPECT_EQ(odcinki[p].idp, before[p].idp);
            ASSERT_EQ(odcinki[p].wezly.size(), before[p].wezly.size()) << p;
            for (std::size_t n = 0; n < before[p].wezly.size(); ++n)
                EXPECT_EQ(odcinki[p].wezly[n].ter, before[p].wezly[n].ter) << p << " " << n;
        }
        EXPECT_EQ(aktywny_profil, 1);
        EXPECT_FALSE(can_undo());

        ASSERT_GE(ponow(), 0);
        ASSERT_EQ(odcinki.size(), after.size());
        for (std::size_t p = 0; p < after.size(); ++p) {
            EXPECT_EQ(odcinki[p].idp, after[p].idp);
            ASSERT_EQ(odcinki[p].wezly.size(), after[p].wezly.size()) << p;
            for (std::size_t n = 0; n < after[p].wezly.size(); ++n) {
                EXPECT_EQ(odcinki[p].wezly[n].wez, after[p].wezly[n].wez);
                EXPECT_EQ(odcinki[p].wezly[n].ter, after[p].wezly[n].ter);
            }
        }
        EXPECT_EQ(aktywny_profil, shown_after);
    }
}

// Undo of an import into a new profile puts the main-profile mark back where it stood
// before the import; redo gives the new profile its mark again.
TEST_F(TextImportTest, UndoOfANewProfileKeepsTheMainProfileMark)
{
    fill_profile(0, 1);
    fill_profile(1, 1);
    odcinki[1].idp = uint16_t(odcinki[0].idp + 1);
    biezacy_projekt.glowny_profil = 1;
    load("S1 1\n");
    assign({L::wez, L::ter});
    tImport.target = ImportTarget::rb_ToNewProfile;
    ASSERT_TRUE(b_OKClick().changed);
    ASSERT_EQ(odcinki.size(), 3u);
    biezacy_projekt.glowny_profil = 2; // the user marks the new profile as the main one
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(odcinki.size(), 2u);
    EXPECT_EQ(biezacy_projekt.glowny_profil, 1);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(odcinki.size(), 3u);
    EXPECT_EQ(biezacy_projekt.glowny_profil, 2);
    EXPECT_EQ(odcinki[2].wezly.at(0).wez, "S1");
}

// The file dialog opened in the folder the program was started from, not beside the
// project as the other dialogs do.
TEST_F(TextImportTest, TheFileDialogStartsBesideTheProjectOrInTheProjectsFolder)
{
    plik_projektu = dir_.filePath(QStringLiteral("osiedle.trs"));
    EXPECT_FALSE(mi_ImportClick_prepare()); // cancelled
    katalog_projektow = dir_.filePath(QStringLiteral("projekty/"));
    plik_projektu.clear(); // an untitled project
    EXPECT_FALSE(mi_ImportClick_prepare());
    EXPECT_EQ(ui_.dialog_folders, QStringList({dir_.path() + "/", dir_.filePath(QStringLiteral("projekty/"))}));
}

} // namespace
