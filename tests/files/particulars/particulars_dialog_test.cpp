/*
 * Checks the project particulars dialog: a grid of 17 texts about the project and a grid of
 * designers with name completion. Grid edits reach a projekt_dane through ParticularsLinks, whose
 * shown_record is the estimate's record while that window is visible and the project's otherwise.
 * A pasted cell stays in the grid until the dialog closes, whereas an edited cell is stored at
 * once. The designers live in tdane.sag_dane_kadra itself and go to the project file as lines
 * beside the particulars. Completion fills tdane.lb_listy from a workers grid, and picking a
 * worker writes the current designer row.
 */
#include "files/particulars/particulars_test_printers.h"
#include "qt_gtest_printers.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/particulars/designer_completion.h"
#include "files/particulars/designer_lines.h"
#include "files/particulars/particulars_links.h"
#include "files/particulars/project_particulars.h"
#include "files/particulars/tdane_actions.h"
#include "files/particulars/tdane_state.h"
#include "files/settings/settings_reader.h"
#include "platform/clipboard.h"
#include "platform/ini_document.h"
#include "platform/ui.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The program's links with a cost-estimate window that can be made visible.
class FakeLinks : public ParticularsLinks {
public:
    projekt_dane estimate;
    bool estimate_visible = false;
    QString config;
    QString documents = QStringLiteral("/docs/");
    QString chosen_file;
    QStringList dialog_folders; // initial folder of each open dialog shown
    int options_opened = 0;
    int closings = 0;

    // Returns a reference, so a write lands in the chosen record. The clipboard record follows the
    // same switch.
    projekt_dane &shown_record() override { return estimate_visible ? estimate : biezacy_projekt.dane_proj; }
    projekt_dane &clipboard_record() override { return shown_record(); }
    QString katalog_konfiguracji() const override { return config; }
    QString katalog_dokumentow() const override { return documents; }
    QString choose_project_file(const QString &folder) override
    {
        dialog_folders.append(folder);
        return chosen_file;
    }
    QString language_text(const QString &, const QString &, const QString &fallback) const override
    {
        return fallback;
    }
    void open_personnel_options() override { ++options_opened; }
    void dialog_closed() override { ++closings; }
};

// Answers like ScriptedUi and notes what the particulars grid showed when asked.
class WatchingUi : public platform::ScriptedUi {
public:
    // A copy of what was on show at the moment of the question; the preview is gone once the
    // answer has been handled, so checking tdane afterwards would miss it.
    struct Seen {
        QString investor;
        TdaneState::FontColour font;
    };
    std::vector<Seen> seen;
    platform::Answer ask(const QString &text, platform::Buttons buttons) override
    {
        seen.push_back({tdane.sag_MainData.cell(1, 1), tdane.sag_MainData_Font});
        return ScriptedUi::ask(text, buttons);
    }
};

// Gives each row a text of its own, such as "p1" to "p17", so a value in the wrong field or from
// the wrong record shows up.
projekt_dane filled(const QString &prefix)
{
    projekt_dane pd;
    for (int row = 1; row <= particulars_rows; ++row)
        set_particulars_text(pd, row, prefix + QString::number(row));
    return pd;
}

QString shown_column(int row) { return tdane.sag_MainData.cell(1, row); }

class TdaneTest : public testing::Test {
protected:
    TdaneTest()
    {
        // The dialog works on globals that outlive a test, so they are reset before each one.
        reset_project_state();
        reset_form1_state();
        reset_tdane_state();
        reset_topcje_state();
        platform::set_ui(&ui);
        links.config = dir.path() + '/';
    }
    // Takes the ui member out of use before it is destroyed; a pointer left behind would dangle.
    ~TdaneTest() override { platform::set_ui(nullptr); }

    // Writes a minimal project file in UTF-8, with utf=1 in its format section. The file is closed
    // when f goes out of scope, before the test reads it.
    void write_project(const QString &name, const projekt_dane &pd)
    {
        QStringList lines{"[format]", "utf=1", "[dane_proj]"};
        zapisz_dane_proj_ll(pd, lines);
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join("\r\n").toUtf8());
    }

    QTemporaryDir dir;
    WatchingUi ui;
    FakeLinks links;
    platform::ScopedFakeClipboard clipboard;
};

} // namespace

TEST_F(TdaneTest, ShowingWritesColumnOneOnlyForAllAndMain)
{
    const projekt_dane pd = filled("p");
    for (const char *gdzie : {"all", "main"}) {
        SCOPED_TRACE(gdzie);
        reset_tdane_state();
        odswiez_dane_proj(pd, gdzie, true);
        EXPECT_EQ(tdane.sag_MainData_Font, TdaneState::FontColour::Grey);
        for (int row = 1; row <= particulars_rows; ++row)
            EXPECT_EQ(shown_column(row), particulars_text(pd, row));
        EXPECT_EQ(tdane.sag_MainData.cell(0, 1), TdaneState().sag_MainData.cell(0, 1)); // titles stay
    }
    // With "kadra" the empty record does not reach the particulars, so "p1" stays; the colour is
    // set all the same.
    odswiez_dane_proj(czysc_dane_proj2(), "kadra", false);
    EXPECT_EQ(tdane.sag_MainData_Font, TdaneState::FontColour::WindowText);
    EXPECT_EQ(shown_column(1), "p1");
}

// Opening the particulars is no change: it used to mark the project modified, so that
// leaving a project whose particulars were only looked at asked whether to save it.
TEST_F(TdaneTest, ProjectDataActionShowsTheShownRecordAndMarksNothing)
{
    biezacy_projekt.dane_proj = filled("p");
    // Grey is the colour of a preview; showing the real record has to bring back the normal one.
    tdane.sag_MainData_Font = TdaneState::FontColour::Grey;
    Form1.a_ProjectSave.Enabled = false;
    a_ProjectData_prepare(links);
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
    EXPECT_EQ(tdane.sag_MainData_Font, TdaneState::FontColour::WindowText);
    EXPECT_EQ(shown_column(17), "p17");

    links.estimate_visible = true;
    links.estimate = filled("k");
    a_ProjectData_prepare(links);
    EXPECT_EQ(shown_column(17), "k17");
}

TEST_F(TdaneTest, EditedCellGoesIntoTheShownRecordOnly)
{
    biezacy_projekt.dane_proj = filled("p");
    links.estimate = filled("k");
    sag_MainData_edited(6, "nowa inwestycja", links);
    EXPECT_EQ(biezacy_projekt.dane_proj.inwestycja, "nowa inwestycja");
    EXPECT_EQ(zmiany_niezapisane, 0); // editing a cell does not mark the project

    links.estimate_visible = true;
    sag_MainData_edited(1, "Inwestor K", links);
    EXPECT_EQ(links.estimate.inwestor, "Inwestor K");
    EXPECT_EQ(biezacy_projekt.dane_proj.inwestor, "p1");

    sag_MainData_edited(0, "title", links); // outside rows 1 to 17: nothing
    sag_MainData_edited(18, "beyond", links);
    // The whole record is compared, so a stray write from row 0 or 18 into any of its fields would
    // show.
    projekt_dane expected = filled("k");
    expected.inwestor = "Inwestor K";
    EXPECT_EQ(links.estimate, expected);
}

// A line break typed or pasted into a cell went into the record as it stood and broke the
// project file on the next save; it is now stored as "\P".
TEST_F(TdaneTest, LineBreaksOfEditedAndPastedCellsAreStoredAsP)
{
    // The pair CR LF counts as one break and gives one \P, in the record and in the grid.
    sag_MainData_edited(5, "Sieć\r\nwodociągowa", links);
    EXPECT_EQ(biezacy_projekt.dane_proj.obiekt, "Sieć\\Pwodociągowa");
    EXPECT_EQ(shown_column(5), "Sieć\\Pwodociągowa");

    // Spaces and breaks at the ends are trimmed before the inner break is turned into \P, so none
    // is left at the end.
    clipboard.fake.content = "  Kanał\nsanitarny \r\n";
    tdane.sag_MainData.Row = 7;
    sag_MainData_paste_cell();
    EXPECT_EQ(shown_column(7), "Kanał\\Psanitarny");
    EXPECT_EQ(biezacy_projekt.dane_proj.miejscowosc, ""); // not stored until edited or closed

    // In a designer cell the separator ¤ is dropped, which leaves two spaces, and a break at the
    // end is kept as \P, unlike in the paste above.
    sag_dane_kadra_edited(1, 3, "Nowak ¤ Jan\n");
    // The literal is split because \x1eb would be read as one longer escape.
    sag_dane_kadra_edited(2, 3, "a\x1e" "b");
    EXPECT_EQ(tdane.sag_dane_kadra.row(3), (QStringList{"", "Nowak  Jan\\P", "ab", "", ""}));
}

TEST_F(TdaneTest, ClosingStoresWhatTheGridShows)
{
    biezacy_projekt.dane_proj = filled("p");
    odswiez_dane_proj(biezacy_projekt.dane_proj, "all", false);
    clipboard.fake.content = "z schowka";
    tdane.sag_MainData.Row = 2;
    // The paste changes the grid alone; it is tdane_closed that carries row 2 into
    // inor_miejscowosc.
    sag_MainData_paste_cell();
    tdane_closed(links);
    EXPECT_EQ(biezacy_projekt.dane_proj.inor_miejscowosc, "z schowka");
    EXPECT_EQ(biezacy_projekt.dane_proj.inwestor, "p1");
    EXPECT_EQ(links.closings, 1);
}

TEST_F(TdaneTest, CellCopyPutsTheCurrentCellOnTheClipboard)
{
    odswiez_dane_proj(filled("p"), "all", false);
    tdane.sag_MainData.Row = 14;
    sag_MainData_copy_cell();
    EXPECT_EQ(clipboard.fake.content, "p14");
}

TEST_F(TdaneTest, ClearAsksOnTheShownPage)
{
    biezacy_projekt.dane_proj = filled("p");
    tdane.sag_dane_kadra.set_row(1, {"", "a", "b", "c", "d"});
    odswiez_dane_proj(biezacy_projekt.dane_proj, "all", false);

    // With No nothing is cleared. On Yes the page on show decides: first the particulars with
    // their record, later, on ts_Designers, the designer rows without it.
    ui.answers = {platform::Answer::No};
    tb_Clear(links);
    EXPECT_EQ(biezacy_projekt.dane_proj, filled("p"));

    ui.answers = {platform::Answer::Yes};
    tb_Clear(links);
    EXPECT_EQ(biezacy_projekt.dane_proj, czysc_dane_proj2());
    EXPECT_EQ(shown_column(3), "");
    EXPECT_EQ(tdane.sag_dane_kadra.cell(1, 1), "a"); // the designers stay
    EXPECT_EQ(ui.texts("ask").back(), "Czy usunąć wszystkie dane z poniższej tabeli?");

    biezacy_projekt.dane_proj = filled("p");
    tdane.PageControl1 = TdaneState::Page::ts_Designers;
    ui.answers = {platform::Answer::Yes};
    tb_Clear(links);
    EXPECT_EQ(ui.texts("ask").back(), "Czy usunąć dane projektantów z poniższej tabeli?");
    EXPECT_EQ(tdane.sag_dane_kadra.row(1), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(tdane.sag_dane_kadra.cell(1, 0), TdaneState().sag_dane_kadra.cell(1, 0)); // titles stay
    EXPECT_EQ(biezacy_projekt.dane_proj, filled("p"));
}

TEST_F(TdaneTest, PasteFromFileShowsGreyThenTakesTheFileOnYes)
{
    biezacy_projekt.dane_proj = filled("p");
    // The extension in capitals is accepted as well; the test for No uses .trs.
    write_project("other.TRS", filled("f"));
    links.chosen_file = dir.filePath("other.TRS");
    int shows = 0;

    ui.answers = {platform::Answer::Yes};
    tb_PasteFromFile(links, [&] { ++shows; });
    ASSERT_EQ(ui.seen.size(), 1u);
    EXPECT_EQ(ui.seen[0].investor, "f1");
    EXPECT_EQ(ui.seen[0].font, TdaneState::FontColour::Grey);
    EXPECT_EQ(ui.texts("ask").back(), "Czy zatwierdzić te dane?");
    EXPECT_EQ(biezacy_projekt.dane_proj, filled("f"));
    EXPECT_EQ(tdane.sag_MainData_Font, TdaneState::FontColour::WindowText);
    EXPECT_EQ(shows, 2);
}

TEST_F(TdaneTest, PasteFromFileDeclinedShowsTheParticularsAgain)
{
    biezacy_projekt.dane_proj = filled("p");
    tdane.sag_dane_kadra.set_row(1, {"", "a", "b", "c", "d"});
    write_project("other.trs", filled("f"));
    links.chosen_file = dir.filePath("other.trs");
    // The file's texts were shown for the question, so No has to put the project's own back into
    // the grid and restore its colour.
    ui.answers = {platform::Answer::No};
    tb_PasteFromFile(links);
    EXPECT_EQ(biezacy_projekt.dane_proj, filled("p"));
    EXPECT_EQ(shown_column(1), "p1");
    EXPECT_EQ(tdane.sag_MainData_Font, TdaneState::FontColour::WindowText);
    EXPECT_EQ(tdane.sag_dane_kadra.cell(1, 1), "a"); // the designers are never taken from the file
}

TEST_F(TdaneTest, PasteFromFileIgnoresCancelAndOtherFiles)
{
    biezacy_projekt.dane_proj = filled("p");
    write_project("other.txt", filled("f"));
    // A cancelled dialog, a name with another extension and a missing file end alike: no question,
    // no error and an unchanged record. other.txt holds valid particulars, so it is its name that
    // excludes it.
    for (const QString &choice : {QString(), dir.filePath("other.txt"), dir.filePath("missing")}) {
        SCOPED_TRACE(choice.toStdString());
        links.chosen_file = choice;
        tb_PasteFromFile(links);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(biezacy_projekt.dane_proj, filled("p"));
    }
}

TEST_F(TdaneTest, PasteFromFileStartsInTheProgramPathOrTheDocuments)
{
    // No file is chosen: the folder offered is what counts. Without a trasomat.ini it is the
    // documents folder, and afterwards the path in its [program] section.
    links.chosen_file.clear();
    tb_PasteFromFile(links);
    QFile f(dir.filePath("trasomat.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[program]\r\npath=/projekty/\r\n");
    // Closed here because f stays in scope and the next call reads the file; unwritten data could
    // still sit in its buffer.
    f.close();
    tb_PasteFromFile(links);
    EXPECT_EQ(links.dialog_folders, (QStringList{"/docs/", "/projekty/"}));
}

TEST_F(TdaneTest, ClipboardCopyAndPasteActOnTheClipboardRecord)
{
    links.estimate_visible = true;
    links.estimate = filled("k");
    biezacy_projekt.dane_proj = filled("p");
    a_CopyData(links);
    EXPECT_TRUE(clipboard.fake.content.startsWith("inwestor=k1\r\n"));

    clipboard.fake.content = "inwestor=X";
    tdane.sag_MainData_Font = TdaneState::FontColour::Grey;
    a_PasteData(links);
    projekt_dane expected;
    expected.inwestor = "X";
    EXPECT_EQ(links.estimate, expected); // the sixteen other texts are emptied
    EXPECT_EQ(biezacy_projekt.dane_proj, filled("p"));
    EXPECT_EQ(shown_column(1), "X");
    EXPECT_EQ(shown_column(2), "");
    EXPECT_EQ(tdane.sag_MainData_Font, TdaneState::FontColour::WindowText);
    EXPECT_EQ(zmiany_niezapisane, 0);
}

TEST_F(TdaneTest, ProjectSectionRoundTripThroughTheGlobals)
{
    biezacy_projekt.dane_proj = filled("p");
    tdane.sag_dane_kadra.set_row(2, {"", "Jan Nowak", "projektant", "upr. 1", "sanitarna"});
    tdane.sag_dane_kadra.set_row(10, {"", "ostatni", "", "", "x"});
    const TdaneState written = tdane;
    QStringList lines{"[format]", "utf=1"};
    zapisz_dane_proj_projektu(lines);
    // Two lines already there, the section title, 17 particulars and 10 designers make 30; empty
    // designer rows are written too.
    EXPECT_EQ(lines.size(), 2 + 1 + particulars_rows + designer_rows);
    EXPECT_EQ(lines[2], "[dane_proj]");
    // Four cells, each closed by ¤, so empty ones keep their place and x comes back as the fourth.
    EXPECT_EQ(lines.last(), QStringLiteral("proj10=ostatni¤¤¤x¤"));

    // Both globals are emptied, so what is found afterwards can only come from the lines.
    reset_project_state();
    reset_tdane_state();
    czytaj_dane_proj_projektu(platform::IniDocument::parse_lines(lines));
    EXPECT_EQ(biezacy_projekt.dane_proj, filled("p"));
    EXPECT_EQ(tdane.sag_dane_kadra, written.sag_dane_kadra);

    nowy_dane_proj();
    EXPECT_EQ(biezacy_projekt.dane_proj, czysc_dane_proj2());
    EXPECT_EQ(shown_column(1), "");
    czysc_parametry_projektu_kadra();
    EXPECT_EQ(tdane.sag_dane_kadra, TdaneState().sag_dane_kadra);
}

TEST_F(TdaneTest, DesignerRowsMoveLikeADraggedRow)
{
    for (int row = 1; row <= designer_rows; ++row)
        tdane.sag_dane_kadra.set_row(row, {"", QString::number(row), "", "", ""});
    auto names = [] {
        QString s;
        for (int row = 1; row <= designer_rows; ++row)
            s += tdane.sag_dane_kadra.cell(1, row) + ' ';
        return s.trimmed();
    };
    // The row lands at the target and those between close the gap: 3, 4 and 5 move up one. Row 0
    // holds the titles and 11 is past the end, so those moves do nothing.
    move_designer_row(2, 5);
    EXPECT_EQ(names(), "1 3 4 5 2 6 7 8 9 10");
    move_designer_row(10, 1);
    EXPECT_EQ(names(), "10 1 3 4 5 2 6 7 8 9");
    move_designer_row(0, 3);
    move_designer_row(3, 11);
    EXPECT_EQ(names(), "10 1 3 4 5 2 6 7 8 9");
    EXPECT_EQ(tdane.sag_dane_kadra.cell(1, 0), TdaneState().sag_dane_kadra.cell(1, 0));
}

class DesignerCompletionTest : public TdaneTest {
protected:
    DesignerCompletionTest()
    {
        // Row 2 of the workers stays empty to show that gaps are skipped. Picks go to the current
        // row of the designers, also row 2.
        workers.set_row(1, {"", "Nowak Anna", "kierownik", "upr. 1", "drogowa"});
        workers.set_row(3, {"", "KOWALSKI Jan", "projektant", "upr. 2", "sanitarna"});
        workers.set_row(4, {"", "Kot Adam", "asystent", "", "wodna"});
        tdane.sag_dane_kadra.Row = 2;
        tdane.sag_dane_kadra.Col = 1;
    }
    StringGridState workers{5, 11};
};

TEST_F(DesignerCompletionTest, ListHoldsWorkersThenEmptyThenCustomise)
{
    designer_list_update(workers, "", links);
    EXPECT_EQ(tdane.lb_listy.Items,
              (QStringList{"Nowak Anna", "KOWALSKI Jan", "Kot Adam", "", "            dostosuj listę..."}));
    // Ties each entry to its row in the workers grid, which differs from its place in the list; 0
    // marks the empty entry and -1 the one that opens the options.
    EXPECT_EQ(tdane.lb_listy.worker_rows, (QList<int>{1, 3, 4, 0, -1}));
}

TEST_F(DesignerCompletionTest, SelectsTheFirstNameWithThePrefixInAnyCase)
{
    struct Case {
        const char *typed;
        int selected; // -1: hidden
        int top;
    };
    // The first match wins: "ko" finds KOWALSKI before Kot. The list is scrolled to show one entry
    // above the selected one, so index 2 has top 1, while index 0 stays at top 0. Without a match
    // it is hidden.
    const Case cases[] = {
        {"", 0, 0}, {"ko", 1, 0}, {"KOT", 2, 1}, {"n", 0, 0}, {"kowalski jan", 1, 0}, {"x", -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        designer_list_update(workers, c.typed, links);
        EXPECT_EQ(tdane.lb_listy.Visible, c.selected >= 0);
        if (c.selected >= 0) {
            EXPECT_EQ(tdane.lb_listy.ItemIndex, c.selected);
            EXPECT_EQ(tdane.lb_listy.TopIndex, c.top);
        }
    }
}

TEST_F(DesignerCompletionTest, MovingStopsAtBothEnds)
{
    // "kot" starts at entry 2, so the third step down would pass the last entry, 4. The six steps
    // up are two more than needed.
    designer_list_update(workers, "kot", links);
    designer_list_move(1);
    designer_list_move(1);
    designer_list_move(1);
    EXPECT_EQ(tdane.lb_listy.ItemIndex, 4);
    for (int i = 0; i < 6; ++i)
        designer_list_move(-1);
    EXPECT_EQ(tdane.lb_listy.ItemIndex, 0);
}

TEST_F(DesignerCompletionTest, PickingFillsEmptiesOrOpensTheOptions)
{
    // The old cells hold text, so the pick is seen to replace the whole row and not just fill
    // empty cells.
    tdane.sag_dane_kadra.set_row(2, {"", "ko", "old", "old", "old"});
    designer_list_update(workers, "ko", links);
    designer_list_pick(workers, links);
    EXPECT_EQ(tdane.sag_dane_kadra.row(2), (QStringList{"", "KOWALSKI Jan", "projektant", "upr. 2", "sanitarna"}));
    EXPECT_FALSE(tdane.lb_listy.Visible);

    designer_list_update(workers, "", links);
    tdane.lb_listy.ItemIndex = 3; // the empty entry
    designer_list_pick(workers, links);
    EXPECT_EQ(tdane.sag_dane_kadra.row(2), (QStringList{"", "", "", "", ""}));

    // Entry 4 is no worker: it opens the options and must leave the typed name alone.
    tdane.sag_dane_kadra.set_row(2, {"", "typed", "", "", ""});
    designer_list_update(workers, "", links);
    tdane.lb_listy.ItemIndex = 4; // customise the list
    designer_list_pick(workers, links);
    EXPECT_EQ(links.options_opened, 1);
    EXPECT_EQ(tdane.sag_dane_kadra.cell(1, 2), "typed");
    EXPECT_FALSE(tdane.lb_listy.Visible);
}

TEST_F(DesignerCompletionTest, AWorkerTextWithASeparatorDoesNotShiftTheDesignerLine)
{
    workers.set_row(1, {"", "Nowak ¤ Anna", "kier\nownik", "", ""});
    designer_list_update(workers, "nowak", links);
    designer_list_pick(workers, links);
    // The separator inside the name is dropped and the break becomes \P, so the line keeps exactly
    // four fields; row 2 is lines[1].
    QStringList lines;
    zapisz_kadra_ll(tdane.sag_dane_kadra, lines);
    EXPECT_EQ(lines[1], QStringLiteral("proj2=Nowak  Anna¤kier\\Pownik¤¤¤"));
}

// The settings reader put the workers into columns 1 to 4 while the completion took the
// name from column 0, so no designer read from the settings was ever offered. Workers
// read from a settings file are offered and picked whole.
TEST_F(DesignerCompletionTest, WorkersReadFromTheSettingsAreOfferedAndPicked)
{
    QFile file(dir.filePath("trasomat.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text starts with a byte order mark, and proj2 is absent, so Kowalski is the second entry
    // of the list though he is proj3.
    file.write(QStringLiteral("\xFEFF[firma]\r\nproj1=Nowak Anna¤kierownik¤upr. 1¤drogowa¤\r\n"
                              "proj3=Kowalski Jan¤projektant¤upr. 2¤sanitarna¤\r\n[format]\r\nutf=1\r\n")
                   .toUtf8());
    file.close();
    ASSERT_TRUE(czytaj_opcje(file.fileName(), "opcje"));

    designer_list_update(topcje.sag_Workers, "KO", links);
    EXPECT_EQ(tdane.lb_listy.Items,
              (QStringList{"Nowak Anna", "Kowalski Jan", "", "            dostosuj listę..."}));
    ASSERT_TRUE(tdane.lb_listy.Visible);
    EXPECT_EQ(tdane.lb_listy.ItemIndex, 1);
    designer_list_pick(topcje.sag_Workers, links);
    EXPECT_EQ(tdane.sag_dane_kadra.row(2), (QStringList{"", "Kowalski Jan", "projektant", "upr. 2", "sanitarna"}));
}

// The links named the user's standard folders, so "Wklej z pliku..." took the projects
// folder of a trasomat.ini other than the one in use when the registry names the
// configuration folder. They name the folders the program resolved at start-up.
TEST(ProjectParticularsLinksTest, TheFoldersAreThoseInUse)
{
    katalog_konfiguracji = "/named/config/";
    katalog_dokumentow = "/named/docs/";
    const ProjectParticularsLinks links;
    EXPECT_EQ(links.katalog_konfiguracji(), "/named/config/");
    EXPECT_EQ(links.katalog_dokumentow(), "/named/docs/");
    // The folders are globals and this test has no fixture, so it puts them back itself.
    reset_folders();
}
