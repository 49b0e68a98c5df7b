/*
 * Runs the crossings editor and the node picker without a window: a scripted UI queues the answers
 * to questions and records the messages. The tests write crossings straight into the global
 * project, open the editor, whose refresh fills the table, and then compare table cells with the
 * stored records. Table data starts at row 2, so with no filter crossing i stands in row i + 2.
 * The editor tests use the fixture's own editor object, while the picker tests open the global
 * one, because the picker acts on that editor's current row. Project, options and clipboard are
 * shared global state, hence the reset before and after a test.
 */
#include "annotation_frame_support.h"

#include "annotations/crossings_editor.h"
#include "annotations/node_picker.h"
#include "core/recompute/terrain_lines.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "core/state/schowek_kolizji.h"
#include "files/options/window_choices.h"
#include "core/state/topcje_state.h"

#include <gtest/gtest.h>

namespace {

// Two profiles as in the clearance tests: "profil1" (idp 1, inverts 100.0, 99.5, ..., DN 200,
// terrain 102.0) and "profil2" (idp 2, gas, inverts 90.0, 89.5, ..., DN 160). The crossings
// editor opens on profile 1.
class CrossingsEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since crossing_test_project() and the option flags below write
        // into the same global state. The scripted UI is in place before the editor is created, so
        // no question can reach a real dialog.
        reset_global_state();
        ui.emplace();
        crossing_test_project();
        topcje.cb_CrossingDepthLikeConst = false; // the ordinate rules unless told otherwise
        topcje.cb_CrossingEditorAutoDescription = false;
        editor = std::make_unique<Ttkolizje>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the editor goes while the scripted UI still
        // exists.
        editor.reset();
        ui.reset();
        reset_global_state();
    }
    // p is a position in odcinki, not an idp: crossings(1) belongs to the profile whose idp is 2.
    // The reference points into the global list, so it does not survive an assignment to odcinki.
    CrossingList &crossings(int p = 0) { return odcinki[std::size_t(p)].kolizje; }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void open() { ASSERT_TRUE(editor->otworz()); }
    // A crossing at node 1 + 25 m linked to node `node` of profile 2 at `distance`.
    static kolizja linked(uint16_t node, double distance)
    {
        // Medium and ordinate start blank and zero, so whatever a test finds there after opening
        // came through the link.
        kolizja k = crossing("", 0);
        k.pol_odcinek_id = 2;
        k.pol_wezel_id = node;
        k.pol_odleglosc = distance;
        return k;
    }
    // Row 2 is the first data row, so cell(col) reads the first crossing shown.
    QString cell(int col, int row = 2) const { return editor->sag.cell(col, row); }

    // Optional, so that SetUp and TearDown decide when the scripted UI begins and ends, and it can
    // outlive the editor.
    std::optional<platform::ScopedScriptedUi> ui;
    std::unique_ptr<Ttkolizje> editor;
};

TEST_F(CrossingsEditor, TheRefreshPurgesBlankCrossingsAndFiltersByNodeAndMedium)
{
    // Having a node does not make a crossing count as filled, while a label alone does: of the six
    // crossings only this one is purged.
    kolizja only_node;
    only_node.wezel_id = 2;
    kolizja only_label;
    only_label.opis = "x";
    crossings() = {crossing("gazociąg", 99), only_node, only_label, crossing("Gaz", 99), crossing("woda", 99, 3, 5),
                   crossing("gaz", 98, 2, 5)};
    open();
    EXPECT_EQ(crossings().size(), 5u);
    EXPECT_EQ(editor->sb_text, "5/5");
    editor->cb_medium = "gaz";
    editor->odswiez(0);
    // The medium filter matches part of the text and minds the case: "gaz" finds "gazociąg" and
    // "gaz" but not "Gaz". The total after the slash still counts the hidden crossings.
    EXPECT_EQ(editor->sb_text, "2/5");
    EXPECT_EQ(cell(Ttkolizje::c_medium, 2), "gazociąg");
    EXPECT_EQ(cell(Ttkolizje::c_medium, 3), "gaz");
    EXPECT_FALSE(editor->add_enabled);
    editor->cb_medium.clear();
    // Set alone, this is a lower bound and not an exact node. Node 2 lies at 50, so "gaz" at 50 +
    // 5 and "woda" at 105 pass, while the crossings at chainage 25 drop out.
    editor->cb_wez_1 = 2;
    editor->odswiez(0);
    EXPECT_EQ(editor->sb_text, "2/5"); // the label-only crossing has no node; woda sits at 105
}

TEST_F(CrossingsEditor, TheRowShowsOrdinateDepthPipeBottomAndSignedClearance)
{
    // the pipe bottom at chainage 25 is 99.75; the crossings are 100 mm wide
    crossings() = {crossing("above", 100.30), crossing("below", 99.25), crossing("overlapping", 99.7),
                   crossing("outside", 99, 4, 30)};
    open();
    EXPECT_EQ(cell(Ttkolizje::c_h, 2), "+0.35"); // 100.30 - 99.75 - 0.2
    // Interpolated between the inverts of nodes 1 and 2: 100.0 - 0.5 * 25 / 50 = 99.75.
    EXPECT_EQ(cell(Ttkolizje::c_rzedna_rury, 2), "99.75");
    EXPECT_EQ(cell(Ttkolizje::c_zaglebienie, 2), "1.70");
    EXPECT_EQ(cell(Ttkolizje::c_h, 3), "-0.40"); // 99.75 - 99.25 - 0.1
    // The minus sign belongs to the cell, where it says the crossing runs below the pipe; the
    // stored clearance is the positive 0.4.
    EXPECT_DOUBLE_EQ(crossings()[1].h_pionowe, 0.4);
    // The gap of 99.75 - 99.7 = 0.05 is less than the crossing's own 0.1, so nothing is left
    // between them and the cell shows zero, not a negative number.
    EXPECT_EQ(cell(Ttkolizje::c_h, 4), "0.00");
    // Node 4 at 150 is the last one, and 150 + 30 is past it: with no pipe there, both the
    // clearance and the pipe bottom stay blank.
    EXPECT_EQ(cell(Ttkolizje::c_h, 5), QString()); // chainage 180 lies outside
    EXPECT_EQ(cell(Ttkolizje::c_rzedna_rury, 5), QString());
}

// A refresh of the table finds each row's node, terrain and pipe bottom through lookups
// made once for it: every row shows what it shows refreshed alone, which scans from the
// first node, over a profile of varied terrain, inverts and design terrain, with the depth
// or the ordinate ruling, to the existing or the design terrain, crossings before, on and
// between the nodes and beyond the last, and nodes whose chainages fall back somewhere.
TEST_F(CrossingsEditor, RowsRefreshedTogetherShowWhatEachRowShowsRefreshedAlone)
{
    for (const bool falling : {false, true}) {
        for (const bool depth_rules : {false, true}) {
            SCOPED_TRACE(testing::Message() << falling << depth_rules);
            // A new profile for each combination, so the changed chainage of one round does not
            // leak into the next. The reference taken below holds until this assignment runs
            // again.
            odcinki = {annotation_test_profile(1, 8)};
            odcinek &o = odcinki[0];
            for (std::size_t i = 0; i < o.wezly.size(); ++i) {
                // The existing terrain repeats 102.0, 102.3, 102.6, while the design terrain falls
                // by 0.2 a node from 103.0. The two therefore swap places along the profile, and
                // reading the wrong one changes a depth.
                o.wezly[i].ter = o.wezly[i].ter_ef = {102.0 + 0.3 * double(i % 3), 102.0 + 0.3 * double(i % 3)};
                o.wezly[i].terp = o.wezly[i].terp_ef = {103.0 - 0.2 * double(i), 103.0 - 0.2 * double(i)};
            }
            przelicz(0, false, GridSlot::all());
            przygotuj_linie_terenu(0, line_mode::existing_terrain);
            // Changed after przelicz and przygotuj_linie_terenu, so both worked on the untouched
            // chainages and the refresh of the table is what meets the node that falls back.
            if (falling)
                o.wezly[5].odl = 120.0;
            topcje.cb_CrossingDepthLikeConst = depth_rules;
            topcje.rg_CrossingEditorCalculateDepthToProjGroundLevel = 1;
            crossings().clear();
            // Eight nodes with four distances give the 32 crossings, shown in rows 2 to 33.
            for (uint16_t node = 1; node <= 8; ++node)
                for (double distance : {-10.0, 0.0, 20.0, 50.0}) {
                    kolizja k = crossing("gaz", 98.0 + 0.1 * node, node, distance);
                    k.zaglebienie = 2.5 - 0.1 * distance / 10.0;
                    k.projektowana = node % 2;
                    crossings().push_back(k);
                }
            open();
            // Nothing may be purged or filtered out here: the loop below takes row - 2 as the
            // index of the crossing.
            ASSERT_EQ(editor->sb_text, "32/32");
            std::vector<QStringList> together;
            // The whole table is copied before the first single refresh, because those refreshes
            // overwrite the same cells.
            for (int row = 2; row < 34; ++row) {
                together.emplace_back();
                for (int col = 0; col < Ttkolizje::column_total; ++col)
                    together.back() << cell(col, row);
            }
            for (int row = 2; row < 34; ++row) {
                editor->odswiez_1_kolizje(std::size_t(row - 2), row, 0);
                for (int col = 0; col < Ttkolizje::column_total; ++col)
                    EXPECT_EQ(cell(col, row), together[std::size_t(row - 2)][col]) << row << ' ' << col;
            }
        }
    }
}

TEST_F(CrossingsEditor, TheOrdinateOrTheDepthRulesAndTheModeShowsBottomOrAxis)
{
    kolizja k = crossing("gaz", 100.0);
    k.srednica = 400;
    crossings() = {k};
    open();
    // In mode 1 the ordinate cell shows the axis, half the diameter above the stored bottom: 100.0
    // + 0.4 / 2 = 100.20.
    editor->rg_PipeOrdinateModeClick(1);
    EXPECT_EQ(cell(Ttkolizje::c_rzedna), "100.20");
    // What is typed is read in the same mode: an axis at 100 is stored as a bottom at 99.8.
    // Editing the ordinate sets priorytet_zaglebienia to 0, and editing the depth sets it to 1.
    editor->sagAfterEdit(Ttkolizje::c_rzedna, 2, "100");
    EXPECT_DOUBLE_EQ(crossings()[0].rzedna, 99.8);
    EXPECT_EQ(crossings()[0].priorytet_zaglebienia, 0);
    editor->sagAfterEdit(Ttkolizje::c_zaglebienie, 2, "2");
    // Depth is measured downwards, so here the half diameter is added: an axis 2 m deep has its
    // bottom at 2.2.
    EXPECT_DOUBLE_EQ(crossings()[0].zaglebienie, 2.2);
    EXPECT_EQ(crossings()[0].priorytet_zaglebienia, 1);
    // Changing the mode alters what is shown and leaves the stored bottom depth alone.
    editor->rg_PipeOrdinateModeClick(0);
    EXPECT_DOUBLE_EQ(crossings()[0].zaglebienie, 2.2);

    // the depth rules: terrain 102.0, depth 1.234 -> the ordinate 100.77 as shown
    topcje.cb_CrossingDepthLikeConst = true;
    crossings()[0].zaglebienie = 1.234;
    editor->odswiez(0);
    EXPECT_EQ(cell(Ttkolizje::c_rzedna), "100.77");
    EXPECT_DOUBLE_EQ(crossings()[0].rzedna, 100.77);
    EXPECT_EQ(cell(Ttkolizje::c_zaglebienie), "1.23");
    // The ruling depth keeps its third decimal although the cell shows two; the ordinate derived
    // from it is the value stored rounded.
    EXPECT_DOUBLE_EQ(crossings()[0].zaglebienie, 1.234);
}

// Beyond 1e15 a number is no measure of a network: the clearance and the drawing work
// with sums of such values, which run past the range of doubles.
TEST_F(CrossingsEditor, NumbersBeyondTheMeasuresOfANetworkAreRefusedAndTheRowShowsTheCrossingAgain)
{
    crossings() = {crossing("gaz", 99)};
    open();
    // A copy, not a reference, and taken after opening, since the refresh on opening may itself
    // fill in derived fields.
    const kolizja before = crossings()[0];
    const auto unchanged = [&](const char *what) {
        const kolizja &k = crossings()[0];
        EXPECT_EQ((std::vector<double>{k.srednica, k.srednica2, k.rzedna, k.odleglosc, k.zaglebienie, k.wysokosc, k.kat}),
                  (std::vector<double>{before.srednica, before.srednica2, before.rzedna, before.odleglosc,
                                       before.zaglebienie, before.wysokosc, before.kat}))
            << what;
        EXPECT_EQ(k.priorytet_zaglebienia, before.priorytet_zaglebienia) << what;
    };
    // One bad half refuses a whole diameter pair, even when the other half is usable, as in
    // "300/-1E16". The last case is 1e15 + 1, just past the limit.
    const struct {
        int col;
        const char *typed;
    } cases[] = {{Ttkolizje::c_srednica, "1e308/300"}, {Ttkolizje::c_srednica, "300/-1E16"},
                 {Ttkolizje::c_rzedna, "1e308"},       {Ttkolizje::c_odleglosc, "-1E16"},
                 {Ttkolizje::c_zaglebienie, "1e16"},   {Ttkolizje::c_wysokosc, "1e308"},
                 {Ttkolizje::c_kat, "1000000000000001"}};
    for (const auto &c : cases) {
        ui->fake.messages.clear();
        // Read before the edit, to prove that the refused text is replaced by the former one.
        const QString shown = cell(c.col);
        editor->sagAfterEdit(c.col, 2, c.typed);
        unchanged(c.typed);
        EXPECT_EQ(cell(c.col), shown) << c.typed;
        ASSERT_EQ(ui->fake.texts("error").size(), 1) << c.typed;
        EXPECT_TRUE(ui->fake.texts("error")[0].startsWith("Niepoprawny format danych: ")) << c.typed;
    }
    // A depth beyond them after the medium is no depth, as any other text there.
    editor->sagAfterEdit(Ttkolizje::c_medium, 2, "woda|1e308");
    EXPECT_EQ(crossings()[0].medium, "woda");
    unchanged("woda|1e308");
    // A paste takes its other cells and tells the refused ones once.
    ui->fake.messages.clear();
    // The cells fill neighbouring columns from c_srednica on: the second reaches the ordinate, the
    // third the label and the fifth the distance. The first and the fifth are refused without
    // stopping those between.
    editor->paste_text(Ttkolizje::c_srednica, 2, "1e308\t98.5\topis\t\t1E308");
    EXPECT_EQ(crossings()[0].srednica, before.srednica);
    EXPECT_EQ(crossings()[0].odleglosc, before.odleglosc);
    EXPECT_DOUBLE_EQ(crossings()[0].rzedna, 98.5);
    EXPECT_EQ(crossings()[0].opis, "opis");
    ASSERT_EQ(ui->fake.texts("error").size(), 1);
    // The single message quotes the first refused cell; the later 1E308 is not mentioned.
    EXPECT_EQ(ui->fake.texts("error")[0], "Niepoprawny format danych: \r\" 1e308 \"");
}

TEST_F(CrossingsEditor, CommitsOfPairsMediaWithADepthAndFlags)
{
    crossings() = {crossing("gaz", 99)};
    open();
    // The 300 lands in srednica although 500 was typed first.
    editor->sagAfterEdit(Ttkolizje::c_srednica, 2, "500/300");
    EXPECT_EQ(crossings()[0].srednica, 300);
    EXPECT_EQ(crossings()[0].srednica2, 500);
    // With nothing after the slash, the second dimension is kept; a plain number without a slash,
    // as in the next edit, clears it to 0.
    editor->sagAfterEdit(Ttkolizje::c_srednica, 2, "300/");
    EXPECT_EQ(crossings()[0].srednica2, 500);
    editor->sagAfterEdit(Ttkolizje::c_srednica, 2, "250");
    EXPECT_EQ(crossings()[0].srednica, 250);
    EXPECT_EQ(crossings()[0].srednica2, 0);
    // The medium cell also takes a depth after a bar, here with a decimal comma. It counts as a
    // depth edit, so the depth becomes the ruling value.
    editor->sagAfterEdit(Ttkolizje::c_medium, 2, "woda|1,2");
    EXPECT_EQ(crossings()[0].medium, "woda");
    EXPECT_DOUBLE_EQ(crossings()[0].zaglebienie, 1.2);
    EXPECT_EQ(crossings()[0].priorytet_zaglebienia, 1);
    EXPECT_EQ(cell(Ttkolizje::c_medium), "woda");
    // A tail that is no number costs only the depth: the medium is still taken and the former 1.2
    // stays.
    editor->sagAfterEdit(Ttkolizje::c_medium, 2, "kabel|x");
    EXPECT_EQ(crossings()[0].medium, "kabel");
    EXPECT_DOUBLE_EQ(crossings()[0].zaglebienie, 1.2);
    // The distance is rounded to two decimals in the record itself, not just in the cell.
    editor->sagAfterEdit(Ttkolizje::c_odleglosc, 2, "1.2345");
    EXPECT_DOUBLE_EQ(crossings()[0].odleglosc, 1.23);
    // Committing the text the cell already shows flips the flag; the edit works as a toggle.
    editor->sagAfterEdit(Ttkolizje::c_projektowana, 2, cell(Ttkolizje::c_projektowana));
    EXPECT_EQ(crossings()[0].projektowana, 1);
    EXPECT_EQ(cell(Ttkolizje::c_projektowana), QString(QChar(0x0163)));
    // The texts are kept as the project file gives them back: without its list separator.
    editor->sagAfterEdit(Ttkolizje::c_opis, 2, QString::fromUtf8("a¤b¤"));
    EXPECT_EQ(crossings()[0].opis, "ab");
    editor->sagAfterEdit(Ttkolizje::c_medium, 2, QString::fromUtf8("¤gaz¤"));
    EXPECT_EQ(crossings()[0].medium, "gaz");
}

TEST_F(CrossingsEditor, TheKeyFilterTakesOneSlashInTheDimensionColumnOnly)
{
    open();
    // The filter returns the key when it is accepted and a null QChar when it is swallowed.
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_srednica, '/', "12.5"), QChar('/'));
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_srednica, '/', "12.5/4"), QChar());
    // Each side of the slash may have its own decimal point: "12.5/40" still takes one,
    // "12.5/40.5" does not.
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_srednica, '.', "12.5/40"), QChar('.'));
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_srednica, '.', "12.5/40.5"), QChar());
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_rzedna, '/', "1"), QChar());
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_rzedna, 'a', "1"), QChar());
    EXPECT_EQ(editor->filtr_klawisza(Ttkolizje::c_medium, 'a', "1"), QChar('a'));
}

TEST_F(CrossingsEditor, AltDownCopiesTheColumnsFields)
{
    // the second crossing has no node, so its cached chainage stays as copied
    crossings() = {crossing("a", 99, 2, 7), crossing("b", 98, 0)};
    crossings()[0].zaglebienie = 1.5;
    open();
    // The current cell is the source, and true copies into the row below. The second copy sets
    // only the column, so it relies on the first one leaving the row at 2.
    editor->sag.Row = 2;
    editor->sag.Col = Ttkolizje::c_zaglebienie;
    editor->copy_to_neighbour(true);
    EXPECT_NE(crossings()[1].zaglebienie, 1.5);
    // The distance column carries more than one field: odleglosc 7 travels with pikieta_wezla 50,
    // the chainage of node 2 held by the copied crossing.
    editor->sag.Col = Ttkolizje::c_odleglosc;
    editor->copy_to_neighbour(true);
    EXPECT_EQ(crossings()[1].odleglosc, 7);
    EXPECT_EQ(crossings()[1].pikieta_wezla, 50);
}

TEST_F(CrossingsEditor, TheCrossingClipboardCutPasteAndMove)
{
    crossings() = {crossing("a", 99, 1), crossing("b", 98, 2), crossing("c", 97, 3)};
    open();
    EXPECT_FALSE(editor->wklej()); // empty from the start
    editor->sag.Row = 3;
    ui->fake.answers = {platform::Answer::No};
    // The crossing reaches the clipboard even though the question is answered No; the answer
    // decides only whether it leaves the list.
    editor->wytnij();
    EXPECT_EQ(crossings().size(), 3u);
    EXPECT_EQ(schowek_kolizji.medium, "b");
    editor->sag.Row = 4;
    // Pasting brings the node along with the medium, so the crossing at index 2 now sits at node
    // 2.
    EXPECT_TRUE(editor->wklej());
    EXPECT_EQ(crossings()[2].medium, "b");
    EXPECT_EQ(crossings()[2].wezel_id, 2);

    editor->sag.Row = 2;
    // Row 2 trades places with row 3. The move goes through the crossing clipboard, so the "b" cut
    // earlier is replaced there by "a".
    EXPECT_TRUE(editor->Move(3));
    EXPECT_EQ(crossings()[0].medium, "b");
    EXPECT_EQ(crossings()[1].medium, "a");
    EXPECT_EQ(schowek_kolizji.medium, "a");
    editor->cb_medium = "a";
    editor->odswiez(0);
    editor->sag.Row = 2;
    // The filter leaves a single row, so there is no row 3 to move to.
    EXPECT_FALSE(editor->Move(3));
}

TEST_F(CrossingsEditor, ALinkedCrossingRefusesItsForeignCellsUntilUnlinked)
{
    crossings() = {linked(2, 10)};
    open();
    EXPECT_EQ(crossings()[0].medium, "gazociąg");
    // Profile 2 has its invert at 89.5 at node 2 and falls 0.5 over 50 m, so 10 m further on it is
    // 89.5 - 0.1 = 89.4.
    EXPECT_NEAR(crossings()[0].rzedna, 89.4, 1e-9);
    // These columns hold what the link supplies. An edit there would be at odds with the linked
    // profile, so they are locked and tinted, while the crossing's own label stays open.
    for (int col : {0, 1, 2, 7, 11}) {
        EXPECT_FALSE(editor->cell_editable(col, 2)) << col;
        EXPECT_EQ(editor->cell_style(col, 2).background, QColor(0xFF, 0xFF, 0xDC)) << col;
    }
    EXPECT_TRUE(editor->cell_editable(Ttkolizje::c_opis, 2));
    EXPECT_TRUE(editor->pm_kolizjePopup().unlink);
    editor->sag.Row = 2;
    // Unlinking keeps the values last taken from the other profile as the crossing's own, and its
    // cells become editable.
    editor->usun_polaczenie();
    EXPECT_EQ(crossings()[0].pol_odcinek_id, 0);
    EXPECT_TRUE(editor->cell_editable(Ttkolizje::c_medium, 2));
    EXPECT_EQ(crossings()[0].medium, "gazociąg");
}

TEST_F(CrossingsEditor, ALinkToAProfileThatIsGoneIsOfferedForRemoval)
{
    kolizja k = crossing("gaz", 99);
    k.opis = "@m";
    k.pol_odcinek_id = 9;
    crossings() = {k};
    // Queued before opening, because the question comes up while otworz() runs. The project has
    // the ids 1 and 2, so a link to 9 finds no profile.
    ui->fake.answers = {platform::Answer::Yes};
    open();
    ASSERT_EQ(ui->fake.texts("ask").size(), 1);
    EXPECT_EQ(ui->fake.texts("ask")[0], "Kolizja (gaz) jest połączona z nieistniejącym węzłem.\r Usunąć to połączenie?");
    EXPECT_EQ(crossings()[0].pol_odcinek_id, 0);
}

TEST_F(CrossingsEditor, TheClearanceCellIsColouredAndExplained)
{
    crossings() = {crossing("a", 99.7)}; // below the pipe: H = 0.05 - 0.1
    open();
    EXPECT_EQ(cell(Ttkolizje::c_h), "0.00");
    EXPECT_DOUBLE_EQ(crossings()[0].h_pionowe, -0.05);
    const AnnotationCellStyle failed = editor->cell_style(Ttkolizje::c_h, 2);
    EXPECT_TRUE(failed.bold);
    EXPECT_EQ(failed.font, QColor(Qt::red));
    EXPECT_EQ(editor->cell_hint(Ttkolizje::c_h, 2), "Kolizja z rurą: 0.050 m");
    // The record is changed without a refresh: style and hint are worked out from the stored
    // clearances, not from the text in the cell. Zero already counts as a collision.
    crossings()[0].h_pionowe = 0.0;
    EXPECT_EQ(editor->cell_hint(Ttkolizje::c_h, 2), "Kolizja z rurą: 0.000 m");
    // Now the pipe itself is clear and only the net clearance is negative. That gives red without
    // bold and a hint naming the casing pipe; both hints state the size of the overlap without its
    // sign.
    crossings()[0].h_pionowe = 0.3;
    crossings()[0].h_netto = -0.05;
    const AnnotationCellStyle tube = editor->cell_style(Ttkolizje::c_h, 2);
    EXPECT_FALSE(tube.bold);
    EXPECT_EQ(tube.font, QColor(Qt::red));
    EXPECT_EQ(editor->cell_hint(Ttkolizje::c_h, 2), "Kolizja z rurą osłonową: 0.050 m");
    // The sentinel means there is no net clearance to judge, so it must not be read as a measure.
    crossings()[0].h_netto = clearance_not_computed;
    EXPECT_EQ(editor->cell_hint(Ttkolizje::c_h, 2), QString());
}

TEST_F(CrossingsEditor, AppendingUnderAFilterThatHidesEveryCrossingAddsOneRow)
{
    crossings() = {crossing("a", 99, 1), crossing("b", 98, 1)};
    open();
    editor->cb_wez_1 = 3;
    editor->cb_wez_2 = 3;
    editor->odswiez(0);
    // Both crossings lie at chainage 25, outside the range from node 3 to node 3. The table is
    // empty although the list is not, which is a different case from an empty list, where
    // inserting adds two crossings.
    ASSERT_TRUE(editor->pusta_tabela);
    editor->sag.Col = Ttkolizje::c_kat;
    editor->wstaw(true);
    EXPECT_EQ(crossings().size(), 3u);
    EXPECT_EQ(editor->data_rows(), 1);
    // Row 2 now stands for index 2 of the list. An edit that took row - 2 as the index would
    // overwrite "a".
    editor->sagAfterEdit(Ttkolizje::c_medium, 2, "nowa");
    EXPECT_EQ(crossings()[2].medium, "nowa");
    EXPECT_EQ(crossings()[0].medium, "a");
    EXPECT_EQ(crossings()[1].medium, "b");
}

TEST_F(CrossingsEditor, InsertingIntoAnEmptyListMakesTwoBlankCrossingsThatVanishUnfilled)
{
    open();
    editor->wstaw(false);
    ASSERT_EQ(crossings().size(), 2u);
    // The preset angle of 90 does not count as content, so the refresh below still purges both
    // crossings.
    EXPECT_EQ(crossings()[0].kat, 90.0);
    editor->odswiez(0);
    EXPECT_TRUE(crossings().empty());
    EXPECT_EQ(editor->sb_text, "0/0");
}

// ---- the node picker ----

// The picker works on the program's crossings editor, opened on profile 1.
class NodePicker : public CrossingsEditor {
protected:
    void open_global()
    {
        // This editor is global and can outlast a test, so a medium left in its filter might hide
        // the crossing that the tests expect in row 2.
        tkolizje_edytor.cb_medium.clear();
        ASSERT_TRUE(tkolizje_edytor.otworz());
        tkolizje_edytor.sag.Row = 2;
    }
};

TEST_F(NodePicker, CrossingModePreselectsTheLinkAndLinksWithATwinOnRequest)
{
    crossings() = {linked(3, 4.5)};
    open_global();
    tcopy.FormShow(Ttcopy::Mode::crossing, 0);
    // The picker counts from 0 while the records hold ids from 1: profile 2, node 3 becomes 1 and
    // 2 here, and choosing node 1 below stores pol_wezel_id 2.
    EXPECT_EQ(tcopy.profile, 1);
    EXPECT_EQ(tcopy.node, 2);
    EXPECT_EQ(tcopy.e_DistanceToCrossing, "4.5");
    EXPECT_EQ(tcopy.lb_ProfileList, (QStringList{"profil1", "profil2"}));

    tcopy.node = 1;
    tcopy.e_DistanceToCrossing = "10";
    ui->fake.answers = {platform::Answer::Yes};
    EXPECT_TRUE(tcopy.ok());
    EXPECT_EQ(ui->fake.texts("ask"), QStringList{"Czy dodać połączoną kolizję również w profilu: \"profil2\"?"});
    EXPECT_EQ(crossings()[0].pol_wezel_id, 2);
    EXPECT_EQ(crossings()[0].pol_odleglosc, 10);
    EXPECT_EQ(crossings()[0].wezel_id, 1);
    EXPECT_EQ(crossings()[0].medium, "gazociąg"); // the row was refreshed from the link
    ASSERT_EQ(crossings(1).size(), 1u);
    // The twin mirrors the link: its own place is node 2 + 10 m in profile 2, and it points back
    // to node 1 + 25 m in profile 1.
    const kolizja &twin = crossings(1)[0];
    EXPECT_EQ(twin.medium, " ");
    EXPECT_EQ(twin.kat, 0.0);
    EXPECT_EQ(twin.wezel_id, 2);
    EXPECT_EQ(twin.odleglosc, 10);
    EXPECT_EQ(twin.pol_odcinek_id, 1);
    EXPECT_EQ(twin.pol_wezel_id, 1);
    EXPECT_EQ(twin.pol_odleglosc, 25);

    // the twin is there now: no second question
    ui->fake.messages.clear();
    // Showing the picker again reloads the stored link, so ok() looks for a twin at the very place
    // where one was just made.
    tcopy.FormShow(Ttcopy::Mode::crossing, 0);
    EXPECT_TRUE(tcopy.ok());
    EXPECT_TRUE(ui->fake.texts("ask").isEmpty());
    // a distance differing in the last digit asks again
    tcopy.e_DistanceToCrossing = "10.001";
    ui->fake.answers = {platform::Answer::No};
    // Declining the twin is no failure: ok() still succeeds, and the other profile keeps its one
    // crossing.
    EXPECT_TRUE(tcopy.ok());
    EXPECT_EQ(ui->fake.texts("ask").size(), 1);
    EXPECT_EQ(crossings(1).size(), 1u);
}

TEST_F(NodePicker, CrossingModeOnItsOwnProfileMovesTheCrossing)
{
    crossings() = {crossing("gaz", 99)};
    open_global();
    tcopy.FormShow(Ttcopy::Mode::crossing, 0);
    EXPECT_EQ(tcopy.e_DistanceToCrossing, "0");
    // Choosing a node in the crossing's own profile changes its position instead of linking it to
    // itself, so the link id stays 0 and no twin is offered.
    tcopy.node = 2;
    tcopy.e_DistanceToCrossing = "2";
    EXPECT_TRUE(tcopy.ok());
    EXPECT_EQ(crossings()[0].wezel_id, 3);
    EXPECT_EQ(crossings()[0].odleglosc, 2);
    EXPECT_EQ(crossings()[0].pol_odcinek_id, 0);
    EXPECT_TRUE(ui->fake.texts("ask").isEmpty());
}

TEST_F(NodePicker, ADistanceThatIsNoNumberWritesNothingAndKeepsThePickerOpen)
{
    crossings() = {crossing("gaz", 99)};
    open_global();
    tcopy.FormShow(Ttcopy::Mode::crossing, 0);
    tcopy.profile = 1;
    // Assigning the profile does not run the list's change handler, so the test calls it as a
    // click would.
    tcopy.lb_ProfileListChange(1);
    tcopy.e_DistanceToCrossing = "-";
    EXPECT_FALSE(tcopy.ok());
    EXPECT_EQ(ui->fake.texts("error").size(), 1);
    // Nor one beyond the measures of a network.
    tcopy.e_DistanceToCrossing = "1e308";
    EXPECT_FALSE(tcopy.ok());
    EXPECT_EQ(ui->fake.texts("error").size(), 2);
    // The distance is checked before anything is written, so neither the link nor a twin is left
    // half made.
    EXPECT_EQ(crossings()[0].pol_odcinek_id, 0);
    EXPECT_EQ(crossings()[0].pol_wezel_id, 0);
    EXPECT_TRUE(crossings(1).empty());
}

TEST_F(NodePicker, ManholeModeWritesTheWholeKeyWithItsTerminator)
{
    mat_studzienka old_one, chosen;
    // An inlet key is the profile's idp, a bar and the node id, each closed by 0x1E. The
    // terminator keeps "1|3" from matching the start of a longer key such as "1|35".
    old_one.inlets = QStringLiteral("1|3") + QChar(0x1E) + QStringLiteral("13|125") + QChar(0x1E);
    biezacy_projekt.studzienki = {old_one, chosen};
    odcinki[0].wezly[2].obiekt = "sump";
    // Without a name the node can be tied to its manhole only by the key, here "1|3" for the third
    // node of profile 1.
    odcinki[0].wezly[2].wez.clear();
    tcopy.FormShow(Ttcopy::Mode::manhole, 0);
    tcopy.manhole = 1;
    tcopy.node = 2;
    ui->fake.answers = {platform::Answer::Ok};
    EXPECT_TRUE(tcopy.ok());
    EXPECT_EQ(ui->fake.texts("ask").size(), 1); // the node had the first manhole by its key
    EXPECT_EQ(biezacy_projekt.studzienki[1].inlets, QStringLiteral("1|3") + QChar(0x1E));
    // the old manhole is let go of its nodes; the chosen one, now on a "sump" node, is computed
    EXPECT_TRUE(biezacy_projekt.studzienki[0].inlets.isEmpty());
    EXPECT_EQ(biezacy_projekt.studzienki[0].rzedna_dna, manhole_bottom_not_computed);
    EXPECT_NE(biezacy_projekt.studzienki[1].rzedna_dna, manhole_bottom_not_computed);

    // a node of another kind asks nothing and keeps its kind
    odcinki[0].wezly[1].obiekt = "osadnik";
    ui->fake.messages.clear();
    tcopy.node = 1;
    EXPECT_TRUE(tcopy.ok());
    EXPECT_TRUE(ui->fake.texts("ask").isEmpty());
    EXPECT_EQ(odcinki[0].wezly[1].obiekt, "osadnik");
    // This node has a name, and the manhole records it.
    EXPECT_EQ(biezacy_projekt.studzienki[1].dane_dodatkowe.nazwa_wezla, "N2");
}

TEST_F(NodePicker, CopyModeCopiesTheChosenNodeIntoTheCurrentOrANewNode)
{
    odcinki[1].wezly[1].kom = "z profilu 2";
    // The target comes from global state, the active profile and the row of sg1, where row 3 means
    // index 1; the source is what the picker has selected.
    aktywny_profil = 0;
    sg1.Row = 3; // node 1 of profile 1
    tcopy.FormShow(Ttcopy::Mode::copy, 0);
    tcopy.profile = 1;
    tcopy.lb_ProfileListChange(1);
    tcopy.node = 1;
    EXPECT_TRUE(tcopy.ok());
    EXPECT_EQ(odcinki[0].wezly[1].kom, "z profilu 2");
    EXPECT_EQ(odcinki[0].wezly.size(), 4u);
    // The selection survives the first ok(), so the same node is copied again, this time as an
    // added node: 4 becomes 5.
    tcopy.cb_Copy2NewNode = true;
    EXPECT_TRUE(tcopy.ok());
    EXPECT_EQ(odcinki[0].wezly.size(), 5u);
}

} // namespace
