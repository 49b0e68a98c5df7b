// The estimate window's logic: tabs, tree texts, labels, element and position actions,
// the clipboard, moving by drag and drop, zeroing and the library list.
#include "core/state/folders.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "platform/profile_file.h"
#include "tests/costs/cost_fixture_support.h"

#include <QTemporaryDir>

namespace {

// Drives the estimate window's state object tKosztorys against the global list
// kosztorysy_projektu, with ui.fake standing in for the dialogs. A test typically selects a node,
// calls an action, then reads back the stored estimates, the tab captions or the recorded
// messages. A node is an element index and a position index, both from 0, with -1 as the position
// for the element itself. Answers and file choices must be queued in ui.fake before the action
// that asks for them. The LibraryList tests fill biblioteka_knr instead and check which of its
// entries are listed, as indices into it.
class EstimateWindow : public CostTest {
protected:
    // One estimate: element "A" with positions a1, a2, a3 and element "B" with b1.
    EstimateWindow()
    {
        // Only a1 has a component: one 'r' at 1000 hundredths with norm 1.0. The tests of pasting,
        // zeroing and the summary depend on it being the only one.
        open({element({position(1, {component('r', 1000, 1.0)}, "a1"), position(2, {}, "a2"),
                       position(3, {}, "a3")},
                      1.0, "A"),
              element({position(1, {}, "b1")}, 1.0, "B")});
        // The refresh makes estimate 0 the current one. The calculation after it fills the summary
        // zestawienie_r, which one test expects to hold one row from the start.
        tKosztorys.tabs_odswiez(0);
        tKosztorys.przelicz();
    }

    // Descriptions in stored order, read from estimate 0 whichever tab is current. The element el
    // must exist.
    static QStringList names(int el)
    {
        QStringList out;
        for (const koszt_pozycja &p : kosztorysy_projektu.otwarte_kosztorysy[0].elementy[std::size_t(el)].pozycje)
            out << p.opis;
        return out;
    }
    // Fetched anew at each call, because actions replace or clear the list and a kept reference
    // would dangle. It needs at least one open estimate.
    static const kosztorys &estimate() { return kosztorysy_projektu.otwarte_kosztorysy[0]; }
};

TEST_F(EstimateWindow, TreeNumbersPositionsPerElementOrContinuously)
{
    // The tree is a value built at the call, so it must be asked for again after an option or the
    // estimate changes.
    std::vector<KosztorysTreeItem> tree = tKosztorys.drzewo();
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].text, "1. A.");
    EXPECT_EQ(tree[0].children, (QStringList{"1. a1", "2. a2", "3. a3"}));
    EXPECT_EQ(tree[1].children, QStringList{"1. b1"});
    kosztorysy_projektu.numeracja_ciagla = true;
    tree = tKosztorys.drzewo();
    // Continuous numbering carries on across elements: A holds 1 to 3, so b1 becomes 4 instead of
    // 1.
    EXPECT_EQ(tree[1].children, QStringList{"4. b1"});
}

TEST_F(EstimateWindow, TabCaptionsShowInvestorModifiedAndNegativeMarks)
{
    // Marked by hand, since only the caption is under test; the flag adds " *" after the name.
    kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony = true;
    open({});
    kosztorysy_projektu.otwarte_kosztorysy[1].dane.inwestor = "Gmina";
    tKosztorys.tabs_odswiez(1);
    // Without an investor the caption falls back to "Kosztorys" and the estimate's place counted
    // from 1; with one, the investor's name replaces it.
    EXPECT_EQ(tKosztorys.tabs, (QStringList{"Kosztorys1 *", "Gmina"}));
    EXPECT_EQ(biezacy_kosztorys, 1);
    tKosztorys.toggle_negative();
    EXPECT_EQ(tKosztorys.tabs.at(1), "[-] Gmina");
    tKosztorys.toggle_negative();
    EXPECT_EQ(tKosztorys.tabs.at(1), "Gmina");
    tKosztorys.tabs_odswiez(7); // beyond the last tab: the last one
    EXPECT_EQ(biezacy_kosztorys, 1);
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    tKosztorys.tabs_odswiez(0);
    // With no estimate open one tab of three spaces remains, so the tab list is not empty.
    EXPECT_EQ(tKosztorys.tabs, QStringList{"   "});
}

TEST_F(EstimateWindow, PositionLabelIsColouredByQuantity)
{
    struct Case {
        double ilosc;
        QColor colour;
    };
    // Black for a quantity above zero, red for zero and blue below zero.
    for (const Case &c : {Case{2, Qt::black}, Case{0, Qt::red}, Case{-1, Qt::blue}}) {
        // The quantity is written straight into the stored position, so the label has to be built
        // from the stored data and not from a copy made earlier.
        stored(0, 0, 0).ilosc = c.ilosc;
        tKosztorys.select({0, 0});
        const KosztorysLabels labels = tKosztorys.etykiety();
        EXPECT_TRUE(labels.l_Descr.contains("Obmiar: ")) << labels.l_Descr.toStdString();
        EXPECT_EQ(labels.l_Descr_colour, c.colour) << c.ilosc;
    }
    // An empty node selects nothing, and the sum label is then blank.
    tKosztorys.select({});
    EXPECT_TRUE(tKosztorys.etykiety().l_Sum.isEmpty());
}

TEST_F(EstimateWindow, AddElementAndBlankPositionAtTheSelectedPlace)
{
    tKosztorys.select({1, -1});
    tKosztorys.add_element();
    EXPECT_EQ(estimate().elementy.back().opis, "ELEMENT");
    // The new element is appended after indices 0 and 1, so it is element 2, and it is selected as
    // an element (-1), not as a position.
    EXPECT_EQ(tKosztorys.selected, (KosztorysNode{2, -1}));
    EXPECT_EQ(tKosztorys.wybrany_element, 2);

    // With a position selected the blank goes before it; with an element, at its end.
    tKosztorys.select({0, 1});
    // The blank takes index 1 and pushes a2 to index 2, so the selection {0, 1} stays the same
    // pair of numbers but now names the blank.
    ASSERT_TRUE(tKosztorys.add_blank_position());
    EXPECT_EQ(names(0), (QStringList{"a1", "", "a2", "a3"}));
    EXPECT_EQ(tKosztorys.selected, (KosztorysNode{0, 1}));
    tKosztorys.select({1, -1});
    ASSERT_TRUE(tKosztorys.add_blank_position());
    EXPECT_EQ(names(1), (QStringList{"b1", ""}));
    EXPECT_TRUE(estimate().zmieniony);
}

TEST_F(EstimateWindow, DeleteAsksAndSelectsTheNodeBefore)
{
    tKosztorys.select({0, 1});
    // The true passed to delete_item asks for a question first. Answering No must leave the
    // element's three positions alone.
    ui.fake.answers = {platform::Answer::No};
    EXPECT_FALSE(tKosztorys.delete_item(true));
    EXPECT_EQ(names(0).size(), 3);
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    // The question quotes the text shown in the tree, number included, not the bare description.
    EXPECT_EQ(ui.fake.texts("ask")[0], "Czy napewno usunąć: \r\"2. a2\"?");
    ui.fake.answers = {platform::Answer::Yes};
    EXPECT_TRUE(tKosztorys.delete_item(true));
    EXPECT_EQ(names(0), (QStringList{"a1", "a3"}));
    // Position 1 is gone, so the selection steps back to position 0 of the same element.
    EXPECT_EQ(tKosztorys.selected, (KosztorysNode{0, 0}));
    // An element goes with its positions; the last position of the element before is selected.
    tKosztorys.select({1, -1});
    // With false no question is asked, so no answer is queued here.
    EXPECT_TRUE(tKosztorys.delete_item(false));
    EXPECT_EQ(estimate().elementy.size(), 1u);
    // Element A was left with a1 and a3, so its last position has index 1.
    EXPECT_EQ(tKosztorys.selected, (KosztorysNode{0, 1}));
}

TEST_F(EstimateWindow, PasteInsertsTheCopiedPositionNotTheLastEdited)
{
    tKosztorys.select({0, 0});
    // The copy must be kept apart from the position editor's working copy, which the next steps
    // load with a3.
    tKosztorys.copy();
    EXPECT_TRUE(tKosztorys.pozycja_w_schowku);
    // Opening the position editor on another position changes the working copy only.
    tKosztorysPoz.open_estimate(0, 2);
    tKosztorysPoz.b_CancelClick();
    tKosztorys.select({1, -1});
    ASSERT_TRUE(tKosztorys.paste());
    // On a selected element a paste goes to the front, before b1, whereas a blank position goes to
    // the end.
    EXPECT_EQ(names(1), (QStringList{"a1", "b1"}));
    // The component proves that the whole position was copied: a1 has one, while a3, the last
    // opened in the editor, has none.
    EXPECT_EQ(stored(0, 1, 0).materialy.size(), 1u);

    // Copying an element does not enable Paste.
    tKosztorys.select({0, -1});
    tKosztorys.copy();
    EXPECT_FALSE(tKosztorys.pozycja_w_schowku);
    // The copied element lands in edytowany_element, and the flag set by the earlier copy of a
    // position is cleared, so the paste below is refused.
    EXPECT_EQ(tKosztorys.edytowany_element.opis, "A");
    EXPECT_FALSE(tKosztorys.paste());
}

TEST_F(EstimateWindow, PasteOnTheLastPositionAsksWhetherAtTheEnd)
{
    tKosztorys.select({0, 0});
    tKosztorys.copy();
    tKosztorys.select({0, 2});
    // Inserting before the selected position could never reach the end of the element, so on the
    // last position the question decides. Yes appends.
    ui.fake.answers = {platform::Answer::Yes};
    ASSERT_TRUE(tKosztorys.paste());
    EXPECT_EQ(names(0), (QStringList{"a1", "a2", "a3", "a1"}));
    EXPECT_EQ(ui.fake.texts("ask"), QStringList{"Wstawić na końcu?"});
    tKosztorys.select({0, 3});
    ui.fake.answers = {platform::Answer::No};
    // No does not cancel the paste: the position is still inserted, which makes five.
    ASSERT_TRUE(tKosztorys.paste());
    EXPECT_EQ(names(0), (QStringList{"a1", "a2", "a3", "a1", "a1"}));
}

TEST_F(EstimateWindow, DraggingMovesTheDraggedPositionItself)
{
    // The dragged node and the node it is dropped on, followed by the descriptions expected in
    // elements A and B afterwards.
    struct Case {
        KosztorysNode from, onto;
        QStringList a, b;
    };
    // Dragging a1 onto a3 shows the index shift: once a1 is taken out a3 moves from index 2 to 1,
    // and a1 must land just before it, giving a2, a1, a3. A drop on an element itself puts the
    // position first, and the element it came from may end up empty.
    const std::vector<Case> cases{
        // Above its own place in its element: the neighbour stays.
        {{0, 2}, {0, 0}, {"a3", "a1", "a2"}, {"b1"}},
        {{0, 0}, {0, 2}, {"a2", "a1", "a3"}, {"b1"}},
        {{0, 1}, {1, 0}, {"a1", "a3"}, {"a2", "b1"}},
        {{1, 0}, {0, -1}, {"b1", "a1", "a2", "a3"}, {}},
    };
    for (const Case &c : cases) {
        // Each drop reorders both elements, so their positions are rebuilt for every case.
        kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje = {position(1, {}, "a1"), position(2, {}, "a2"),
                                                                          position(3, {}, "a3")};
        kosztorysy_projektu.otwarte_kosztorysy[0].elementy[1].pozycje = {position(1, {}, "b1")};
        // Serves a drop on an element's last position, where No means before that position.
        // Assigning the queue afresh also discards an answer left unused by the case before.
        ui.fake.answers = {platform::Answer::No};
        ASSERT_TRUE(tKosztorys.drop_position(c.from, c.onto));
        EXPECT_EQ(names(0), c.a);
        EXPECT_EQ(names(1), c.b);
    }
}

TEST_F(EstimateWindow, ZeroKeepsQuantitiesAndNorms)
{
    // Given a value by hand, so that the zero expected below is a real change.
    stored(0, 0, 0).wartosc.wart_netto = 500;
    ui.fake.answers = {platform::Answer::Yes};
    ASSERT_TRUE(tKosztorys.a_CalcZero());
    const koszt_pozycja &p = stored(0, 0, 0);
    EXPECT_EQ(p.wartosc.wart_netto, 0);
    // The price was 1000. Zeroing clears prices and values, but the norm and the quantity, both
    // 1.0, have to survive.
    EXPECT_EQ(p.materialy[0].cena, 0u);
    EXPECT_EQ(p.materialy[0].cena2, 0);
    EXPECT_EQ(p.materialy[0].naklad, 1.0);
    EXPECT_EQ(p.ilosc, 1.0);
    EXPECT_TRUE(estimate().zmieniony);
}

TEST_F(EstimateWindow, ParticularsMarkTheEstimateOnlyWhenChanged)
{
    // Taken by value before the edit: particulars_closed compares it with the estimate's present
    // data to decide whether anything changed.
    const projekt_dane before = estimate().dane;
    tKosztorys.particulars_closed(before);
    EXPECT_FALSE(estimate().zmieniony);
    kosztorysy_projektu.otwarte_kosztorysy[0].dane.inwestor = "Nowy";
    tKosztorys.particulars_closed(before);
    EXPECT_TRUE(estimate().zmieniony);
    // The tabs are refreshed as well, so the new investor and the modified mark show at once.
    EXPECT_EQ(tKosztorys.tabs.at(0), "Nowy *");
}

TEST_F(EstimateWindow, NewAsksToSaveAModifiedEstimateAndCancelKeepsIt)
{
    kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony = true;
    ui.fake.answers = {platform::Answer::Cancel};
    // Cancel makes the action return false with the estimate still open; No, below, goes on and
    // drops it unsaved.
    EXPECT_FALSE(tKosztorys.a_CalcNew());
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);
    ui.fake.answers = {platform::Answer::No};
    EXPECT_TRUE(tKosztorys.a_CalcNew());
    EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy.empty());
    EXPECT_EQ(tKosztorys.tabs, QStringList{"   "});
}

// "Nowy" closes every estimate and leaves the summary as they made it, which a drawing
// remakes only while estimates are open. An element added then made a first estimate and
// kept that summary: the next look at the drawing emptied it, and the project's save
// changed with it.
TEST_F(EstimateWindow, TheFirstElementOfANewEstimateTakesTheSummaryOfTheEstimatesOpen)
{
    // The one row comes from the 'r' component of a1, summed up when the fixture calculated.
    ASSERT_EQ(kosztorysy_projektu.zestawienie_r.size(), 1u);
    // The estimate is not marked modified, so no answer has to be queued.
    ASSERT_TRUE(tKosztorys.a_CalcNew());
    tKosztorys.add_element();
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);
    // The new estimate has one element and no positions, so its own summary has no rows; the old
    // row must not remain.
    EXPECT_TRUE(kosztorysy_projektu.zestawienie_r.empty());
}

TEST_F(EstimateWindow, CloseDropsTheCurrentTab)
{
    open({element({position(1, {}, "x")}, 1.0, "X")});
    tKosztorys.tabs_odswiez(1);
    ASSERT_TRUE(tKosztorys.a_CalcClose());
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);
    // Tab 1 was current and is gone, so the current index falls back to 0, the only estimate left.
    // The caption counts from 1, hence [1/1].
    EXPECT_EQ(biezacy_kosztorys, 0);
    EXPECT_TRUE(tKosztorys.Caption.contains("[1/1]"));
}

TEST_F(EstimateWindow, SavedThroughTheWindowAndOpenedAgain)
{
    QTemporaryDir dir;
    katalog_kosztorysow = dir.path() + "/";
    // No file choice is queued, which the fake dialog treats as a cancel.
    EXPECT_FALSE(tKosztorys.a_CalcSave()); // the file dialog cancelled: nothing written
    EXPECT_TRUE(estimate().plik.isEmpty());
    ui.fake.file_choices = {dir.filePath("budowa.txt")};
    ASSERT_TRUE(tKosztorys.a_CalcSave());
    // The extension chosen in the dialog is replaced: budowa.txt is saved as budowa.kst.
    EXPECT_EQ(estimate().plik, dir.filePath("budowa.kst"));
    EXPECT_TRUE(QFile::exists(dir.filePath("budowa.kst")));
    EXPECT_FALSE(estimate().zmieniony);
    EXPECT_TRUE(tKosztorys.Caption.endsWith(" - budowa.kst"));
    const std::vector<KosztorysTreeItem> before = tKosztorys.drzewo();

    // Drops the open estimate, so the one counted after opening can only have come from the file.
    tKosztorys.koszt_nowy();
    ui.fake.file_choices = {dir.filePath("budowa.kst")};
    ASSERT_TRUE(tKosztorys.a_CalcOpen());
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);
    const std::vector<KosztorysTreeItem> after = tKosztorys.drzewo();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].text, before[i].text);
        EXPECT_EQ(after[i].children, before[i].children);
    }
    // The tree texts do not show components, so their survival in the file is checked separately.
    EXPECT_EQ(stored(0, 0, 0).materialy.size(), 1u);

    // Several files at once: a tab each, the last one read current.
    ASSERT_TRUE(QFile::copy(dir.filePath("budowa.kst"), dir.filePath("druga.kst")));
    // A choice of several files is one string with the paths separated by line breaks.
    ui.fake.file_choices = {dir.filePath("budowa.kst") + "\n" + dir.filePath("druga.kst")};
    ASSERT_TRUE(tKosztorys.a_CalcOpen());
    // Opening adds to what is open: one estimate plus two files makes three, even though
    // budowa.kst is then open twice.
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 3u);
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[2].plik, dir.filePath("druga.kst"));
    EXPECT_EQ(biezacy_kosztorys, 2);
}

TEST_F(EstimateWindow, ClosingAsksToSaveModifiedEstimates)
{
    QTemporaryDir dir;
    katalog_kosztorysow = dir.path() + "/";
    kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony = true;
    ui.fake.answers = {platform::Answer::Yes};
    // The estimate has no file yet, so answering Yes leads on to the file dialog.
    ui.fake.file_choices = {dir.filePath("a.kst")};
    tKosztorys.close_window();
    EXPECT_EQ(ui.fake.texts("ask"), QStringList{"Istnieją niezapisane kosztorysy.\nZapisać je?"});
    EXPECT_TRUE(QFile::exists(dir.filePath("a.kst")));
    EXPECT_FALSE(estimate().zmieniony);
}

// The program's end asks once about every unsaved estimate, with Cancel: Yes saves them
// (the first one that stays unsaved keeps the program open), No leaves them, Cancel keeps
// the program open. An unsaved estimate without elements is not asked about.
TEST_F(EstimateWindow, TheProgramsEndAsksAboutUnsavedEstimatesWithCancel)
{
    struct Case {
        const char *name;
        bool changed;
        std::deque<platform::Answer> answers;
        std::deque<QString> files; // the file dialogs' choices ("" cancels)
        platform::Answer result;
        bool asked;
        bool saved;
    };
    const std::vector<Case> cases = {
        {"nothing changed", false, {}, {}, platform::Answer::No, false, false},
        {"saved", true, {platform::Answer::Yes}, {"a.kst"}, platform::Answer::Yes, true, true},
        {"file dialog cancelled", true, {platform::Answer::Yes}, {""}, platform::Answer::Cancel, true, false},
        {"left unsaved", true, {platform::Answer::No}, {}, platform::Answer::No, true, false},
        {"cancelled", true, {platform::Answer::Cancel}, {}, platform::Answer::Cancel, true, false},
    };
    // A copy, not a reference, because the loop replaces the list that estimate() reads from.
    const kosztorys original = estimate();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        katalog_kosztorysow = dir.path() + "/";
        kosztorysy_projektu.otwarte_kosztorysy = {original, original};
        // This second estimate stays marked as modified in every case. With no elements it must
        // cause neither a question nor a file dialog, even where the first one is unchanged.
        kosztorysy_projektu.otwarte_kosztorysy[1].elementy.clear(); // nothing to save
        kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony = c.changed;
        kosztorysy_projektu.otwarte_kosztorysy[1].zmieniony = true;
        // Clears the recorded messages and leftover choices; otherwise the questions of earlier
        // cases would be counted again.
        ui.fake = {};
        ui.fake.answers = c.answers;
        // An empty name is passed on as it is, since joining it to the folder would give a path
        // and no longer a cancel.
        for (const QString &file : c.files)
            ui.fake.file_choices.push_back(file.isEmpty() ? file : dir.filePath(file));
        EXPECT_EQ(tKosztorys.exit_query(), c.result);
        EXPECT_EQ(ui.fake.texts("ask"),
                  c.asked ? QStringList{"Istnieją niezapisane kosztorysy.\nZapisać je?"} : QStringList{});
        if (c.asked)
            EXPECT_EQ(ui.fake.asked, std::vector<platform::Buttons>{platform::Buttons::YesNoCancel});
        EXPECT_EQ(QFile::exists(dir.filePath("a.kst")), c.saved);
        // Only a successful save clears the mark: a refusal, a cancel or a cancelled file dialog
        // leaves it set.
        EXPECT_EQ(estimate().zmieniony, c.changed && !c.saved);
        // A choice left over would mean that an expected file dialog never opened.
        EXPECT_TRUE(ui.fake.file_choices.empty());
    }
}

// Twelve library entries whose index equals the number in their key, so expected lists can be read
// as entry numbers. Entry 5 is an alias by its description, and entry 3 is the only one with a
// table number.
class LibraryList : public CostTest {
protected:
    LibraryList()
    {
        for (int i = 0; i < 12; ++i) {
            koszt_pozycja p;
            p.klucz = QString("K%1").arg(i);
            p.opis = i == 5 ? "alias" : QString("Opis %1").arg(i);
            p.kat_nazwa = "KNR";
            p.kat_nr = "2-01";
            p.kat_tab = uint16_t(i == 3 ? 101 : 0);
            biblioteka_knr.push_back(p);
        }
    }
};

TEST_F(LibraryList, ListedInTextOrderWithoutAliasesUnlessAsked)
{
    tKosztorys.RefreshKnrList();
    // Text order puts "Opis 10" and "Opis 11" before "Opis 2". Entry 5, the alias, is left out,
    // which leaves 11 of 12.
    EXPECT_EQ(tKosztorys.lb_knrs, (std::vector<int>{0, 1, 10, 11, 2, 3, 4, 6, 7, 8, 9}));
    tKosztorys.mi_ShowAliases = true;
    tKosztorys.RefreshKnrList();
    EXPECT_EQ(tKosztorys.lb_knrs.size(), 12u);
    bool italic = false;
    EXPECT_EQ(TtKosztorysState::library_item_text(5, &italic), "[Alias] K5");
    EXPECT_TRUE(italic);
    // The table number is padded to four digits, so 101 reads 0101. The search test looks for it
    // in that form.
    EXPECT_EQ(TtKosztorysState::library_item_text(3, &italic), "[KNR 2-01 0101-0000] Opis 3 [szt.]");
    EXPECT_FALSE(italic);
}

TEST_F(LibraryList, SearchFindsDescriptionOrReference)
{
    tKosztorys.e_search = "0101";
    tKosztorys.RefreshKnrList();
    EXPECT_EQ(tKosztorys.lb_knrs, std::vector<int>{3});
    // Letter case is ignored and a part of the text is enough, so "Opis 1", "Opis 10" and "Opis
    // 11" all match.
    tKosztorys.e_search = "OPIS 1";
    tKosztorys.RefreshKnrList();
    EXPECT_EQ(tKosztorys.lb_knrs, (std::vector<int>{1, 10, 11}));
    tKosztorys.move_library_selection(5);
    // Moves go by rows of the filtered list and stop at its ends, while library_selected holds the
    // library index: five rows down ends at entry 11, nine up at entry 1.
    EXPECT_EQ(tKosztorys.library_selected, 11);
    tKosztorys.move_library_selection(-9);
    EXPECT_EQ(tKosztorys.library_selected, 1);
}

TEST_F(LibraryList, DeleteErasesTheSectionFromTheFile)
{
    QTemporaryDir dir;
    kosztorysy_projektu.plik_biblioteki = dir.filePath("knrw.ini");
    platform::ProfileFile file = platform::ProfileFile::load(kosztorysy_projektu.plik_biblioteki);
    // The section names equal the keys of library entries 1 and 2, which is how the deletion finds
    // its section.
    file.write("K1", "opis", "Opis 1");
    file.write("K2", "opis", "Opis 2");
    ASSERT_TRUE(file.save(kosztorysy_projektu.plik_biblioteki));
    tKosztorys.RefreshKnrList();
    tKosztorys.library_selected = 1;
    ui.fake.answers = {platform::Answer::Yes};
    ASSERT_TRUE(tKosztorys.delete_library_entry());
    // Read again from disk, so the check covers the file and not just the list in memory.
    const platform::ProfileFile after = platform::ProfileFile::load(kosztorysy_projektu.plik_biblioteki);
    EXPECT_FALSE(after.has_section("K1"));
    EXPECT_TRUE(after.has_section("K2"));
    EXPECT_EQ(ui.fake.texts("ask"), QStringList{"Czy napewno usunąć: \r\"Opis 1\"?"});
}

} // namespace
