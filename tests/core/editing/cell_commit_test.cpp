#include "core/editing/editing_fixture_support.h"

#include "core/editing/undo.h"
#include "core/editing/undo_step.h"
#include "core/model/undo_lists.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "files/open_save/project_open.h"
#include "trasomat_paths.h"

namespace {

using L = LogicalColumn;
using CellCommit = EditingTest;

TEST_F(CellCommit, InvertIsStoredAtThePipeBottomForTheChosenReference)
{
    odcinki[0].rzedna = 1; // pipe axis; D_in = 200, D_out = 300 at node 1
    commit(L::dno, 1, "100.5");
    EXPECT_NEAR(node(1).dno.s1, 100.4, 1e-9);
    EXPECT_NEAR(node(1).dno.s2, 100.35, 1e-9);
    commit(L::dno, 1, "100.5/100.2");
    EXPECT_NEAR(node(1).dno.s1, 100.4, 1e-9);
    EXPECT_NEAR(node(1).dno.s2, 100.05, 1e-9);
    // At the last node both halves follow the first.
    commit(L::dno, 2, "99.5/98");
    EXPECT_NEAR(node(2).dno.s2, node(2).dno.s1, 1e-9);
}

TEST_F(CellCommit, SlopeIsStoredInPercentWhateverTheUnitTyped)
{
    odcinki[0].stala = 2; // slope kept
    struct Case {
        int unit;
        const char *typed;
        double stored;
    };
    for (const Case &c : {Case{0, "5", 5.0}, Case{1, "5", 0.5}, Case{2, "5", 20.0}, Case{2, "0", 0.0}}) {
        topcje.cb_GradientMode = c.unit;
        commit(L::spad, 0, c.typed);
        EXPECT_NEAR(node(0).spad, c.stored, 1e-9) << c.unit << " " << c.typed;
    }
}

TEST_F(CellCommit, DiameterChangeKeepsThePipeTopComparedWithTheNodesOwnDiameter)
{
    odcinki[0].rzedna = 2; // pipe top
    const double before = node(1).dno.s2;
    // The snapshot still holds another node of another diameter: the commit must not use it.
    poprzedni_wezel = node(0);
    commit(L::fi, 1, "400");
    EXPECT_EQ(node(1).fi, (dwie_wart{400, 400}));
    EXPECT_NEAR(node(1).dno.s2, before - 0.1, 1e-9);
    EXPECT_NEAR(node(1).dno.s1, 99.5, 1e-9);
}

TEST_F(CellCommit, CommentLinesAreJoinedAndAnEmptyObjectTextKeepsTheObject)
{
    commit(L::kom, 0, "first\r\nsecond");
    EXPECT_EQ(node(0).kom, "first\\Psecond");
    node(0).obiekt = "zasuwa";
    commit(L::obiekt, 0, "");
    EXPECT_EQ(node(0).obiekt, "zasuwa");
}

// A "*" in a saved node name is the mark that has the opening clear the node's terrain
// and take the mark out, and the file's list separator "¤" is left out of every saved
// name: a name typed or pasted with either is stored without them, and keeps its terrain.
// A name of "¤" alone is empty, and a node named by its object takes its automatic name at
// once, as the opening would give it.
TEST_F(CellCommit, ANameIsStoredAsTheFileKeepsIt)
{
    const dwie_wart terrain = node(0).ter;
    commit(L::wez, 0, QString::fromUtf8("2*3+1*\u00a4"));
    EXPECT_EQ(node(0).wez, "23+1");
    EXPECT_EQ(node(0).ter, terrain);

    topcje.cb_Node = true;
    node(1).obiekt = "sump";
    commit(L::wez, 1, QString::fromUtf8("\u00a4"));
    EXPECT_FALSE(node(1).wez.isEmpty());
    EXPECT_FALSE(node(1).wez.contains(QChar(0x00A4)));
    const QString named = node(1).wez;
    przelicz(0, false, GridSlot::all());
    EXPECT_EQ(node(1).wez, named);
}

TEST_F(CellCommit, TextThatIsNoNumberOrNoMeasureShowsTheMessageAndChangesNothing)
{
    // Beyond 1e15 a number is no measure of a network: sums and products of such values
    // (chainages, length times slope) run past the range of doubles.
    for (const L column : {L::ter, L::dno, L::dlug})
        for (const char *bad : {"abc", "1,2,3", "5/x", "12m", "1e308", "-1e308", "1e16", "1E308/5", "5/-1e16",
                                "1e309", "-1000000000000001"}) {
            ui->fake.messages.clear();
            const wezel before = node(1);
            commit(column, 1, bad);
            EXPECT_EQ(node(1).ter, before.ter) << bad;
            EXPECT_EQ(node(1).ter_ef, before.ter_ef) << bad;
            EXPECT_EQ(node(1).dno, before.dno) << bad;
            EXPECT_EQ(node(1).dlug, before.dlug) << bad;
            ASSERT_EQ(ui->fake.texts("error").size(), 1) << bad;
            EXPECT_TRUE(ui->fake.texts("error")[0].startsWith("Niepoprawny format danych: ")) << bad;
        }
    EXPECT_TRUE(lista_cofnij.empty());
    // The limit itself is a measure.
    commit(L::ter, 1, "1e15");
    EXPECT_EQ(node(1).ter.s1, 1e15);
}

TEST_F(CellCommit, EmptiedTerrainIsInterpolatedByTheRecomputation)
{
    commit(L::ter, 1, "");
    EXPECT_EQ(node(1).ter, (dwie_wart{0, 0}));
    EXPECT_NEAR(node(1).ter_ef.s1, 101.0, 1e-9);
}

TEST_F(CellCommit, TerrainIsHandedToTheSameNamedNodeOfAnotherProfile)
{
    odcinki.push_back(profile(2, "W1", 2));
    odcinki[1].wezly[1].wez = "K1.2";
    commit(L::ter, 1, "105");
    EXPECT_EQ(odcinki[1].wezly[1].ter, (dwie_wart{105, 105}));
    EXPECT_EQ(odcinki[1].wezly[0].ter, (dwie_wart{102, 102}));
}

// The commit hands a value over to every namesake that it pictured beforehand: before and
// after the edited profile, twice in one profile; not to a profile not drawn nor to the
// main profile, and the status bar counts them.
TEST_F(CellCommit, AValueReachesEveryDrawnNamesakeWhereverItsProfileStands)
{
    const auto project = [this] {
        odcinki = {profile(2, "W1", 3), profile(1, "K1", 3), profile(3, "W2", 2), profile(4, "W3", 2),
                   profile(5, "W4", 2), profile(6, "W5", 2)};
        aktywny_profil = 1;
        odcinki[0].wezly[0].wez = odcinki[0].wezly[2].wez = "K1.2";
        odcinki[2].wezly[1].wez = "K1.2";
        odcinki[3].wezly[0].wez = "K1.2";
        odcinki[3].rysuj = 0;
        odcinki[4].wezly[1].wez = "K1.2";
        biezacy_projekt.glowny_profil = 4;
        // The edited node has its Y: the X typed makes its point whole, which goes over
        // whole, also to namesakes that have none.
        odcinki[1].wezly[1].wspl = PlanPoint().with(PlanAxis::y, 500.0);
        ui->fake.messages.clear();
    };
    const struct {
        L column;
        const char *typed;
        bool coordinate; // X, else the terrain
    } cases[] = {{L::ter, "105", false}, {L::wsplx, "1234.5", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.column));
        project();
        commit(c.column, 1, c.typed);
        const double typed = QString(c.typed).toDouble();
        const auto handed = [&](std::size_t p, std::size_t i) {
            const wezel &w = odcinki[p].wezly[i];
            return c.coordinate ? w.wspl == PlanPoint::of(typed, 500.0) : w.ter == dwie_wart{typed, typed};
        };
        EXPECT_TRUE(handed(0, 0));
        EXPECT_FALSE(handed(0, 1));
        EXPECT_TRUE(handed(0, 2));
        EXPECT_TRUE(handed(2, 1));
        EXPECT_FALSE(handed(3, 0)); // not drawn
        EXPECT_FALSE(handed(4, 1)); // the main profile
        EXPECT_FALSE(handed(5, 0));
        ASSERT_EQ(ui->fake.texts("hint").size(), 1);
        EXPECT_TRUE(ui->fake.texts("hint")[0].contains(" 3 ")) << ui->fake.texts("hint")[0].toStdString();
    }
}

// The namesake's profile is recomputed with the edit, as a look at it would do, and one
// undo puts it back whole: its terrain in use and the depth below it stayed as they were
// until the profile was next shown.
TEST_F(CellCommit, TheNamesakesProfileIsRecomputedAndUndoneWithTheEdit)
{
    odcinki.push_back(profile(2, "W1", 2));
    przelicz(1, false, GridSlot::all());
    odcinki[1].wezly[1].wez = "K1.2";
    const wezel before = odcinki[1].wezly[1];
    commit(L::ter, 1, "105");
    const wezel &w = odcinki[1].wezly[1];
    EXPECT_EQ(w.ter_ef, (dwie_wart{105, 105}));
    EXPECT_NEAR(w.zag_ter.s1, 105 - w.dno.s1, 1e-9);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(odcinki[1].wezly[1].ter, before.ter);
    EXPECT_EQ(odcinki[1].wezly[1].ter_ef, before.ter_ef);
    EXPECT_EQ(odcinki[1].wezly[1].zag_ter, before.zag_ter);
}

TEST_F(CellCommit, RenameAsksForNamesakesElsewhereAndNoLeavesThem)
{
    odcinki.push_back(profile(2, "W1", 2));
    odcinki[1].wezly[0].wez = "K1.1";
    ui->fake.answers = {platform::Answer::No};
    commit(L::wez, 0, "S1");
    EXPECT_EQ(node(0).wez, "S1");
    EXPECT_EQ(odcinki[1].wezly[0].wez, "K1.1");
    ASSERT_EQ(ui->fake.texts("ask").size(), 1);
    EXPECT_TRUE(ui->fake.texts("ask")[0].contains("K1.1"));

    // A namesake at the same plan point follows without a question.
    for (wezel *w : {&node(0), &odcinki[1].wezly[0]})
        w->wspl = PlanPoint::of(10.0, 20.0);
    odcinki[1].wezly[0].wez = "S1";
    commit(L::wez, 0, "S2");
    EXPECT_EQ(odcinki[1].wezly[0].wez, "S2");
    EXPECT_EQ(ui->fake.texts("ask").size(), 1);
}

// A rename asks about each namesake in turn. With eleven namesakes that made eleven boxes
// from one key; each question can now answer for the rest ("Tak dla wszystkich", "Nie dla
// wszystkich"), as a paste into many cells asks once.
TEST_F(CellCommit, RenameOfManyNamesakesCanAnswerForTheRest)
{
    using platform::Answer;
    struct Case {
        const char *what;
        std::deque<Answer> answers;
        int questions;
        std::vector<bool> renamed; // W1's four namesakes
    };
    const Case cases[] = {
        {"one by one", {Answer::Yes, Answer::No, Answer::Yes, Answer::No}, 4, {true, false, true, false}},
        {"no to the rest after the first", {Answer::Yes, Answer::NoToAll}, 2, {true, false, false, false}},
        {"yes to all at once", {Answer::YesToAll}, 1, {true, true, true, true}},
        {"closed: no", {Answer::Cancel, Answer::YesToAll}, 2, {false, true, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        odcinki = {profile(1, "K1", 3), profile(2, "W1", 4)};
        for (wezel &w : odcinki[1].wezly)
            w.wez = "K1.1";
        ui->fake.messages.clear();
        ui->fake.answers = c.answers;
        commit(L::wez, 0, "S1");
        EXPECT_EQ(node(0).wez, "S1");
        EXPECT_EQ(ui->fake.texts("ask").size(), c.questions);
        for (std::size_t i = 0; i < c.renamed.size(); ++i)
            EXPECT_EQ(odcinki[1].wezly[i].wez, c.renamed[i] ? "S1" : "K1.1") << i;
    }
}

TEST_F(CellCommit, TakeOverUsesEachListedNodesOwnDiameter)
{
    // Profile W1's node "X" has a 500 mm pipe, the edited node K1.2 300 mm, the source node
    // F "S9" in profile Z a 200 mm pipe; all three profiles measure at the pipe axis.
    odcinki.push_back(profile(2, "W1", 2));
    odcinki.push_back(profile(3, "Z", 2));
    for (odcinek &o : odcinki) {
        o.rzedna = 1;
        o.networktype = u'k';
    }
    odcinki[1].wezly[0].wez = "K1.2";
    odcinki[1].wezly[0].fi = {500, 500};
    odcinki[2].wezly[0].wez = "S9";
    odcinki[2].wezly[0].fi = {200, 200};
    odcinki[2].wezly[0].dno = {95.0, 95.0};
    for (wezel *w : {&node(1), &odcinki[1].wezly[0]})
        w->wspl = PlanPoint::of(1.0, 2.0);
    ui->fake.answers = {platform::Answer::Yes};
    commit(L::wez, 1, "S9");
    ASSERT_EQ(odcinki[1].wezly[0].wez, "S9");
    // The axis of the source pipe: 95 + 0.1; each node's invert lies its own radius below.
    EXPECT_NEAR(odcinki[1].wezly[0].dno.s1, 95.1 - 0.25, 1e-9);
}

// `text` written into the name cell of profile 0's row `row` as one step of many cells (a
// paste) writes it, the profiles bearing `names` pictured first.
void named_in_one_step(int row, const QString &text, std::initializer_list<QString> names)
{
    const GridSlot slot = pozycje_kolumn[L::wez];
    UndoStep step(slot, 0, uint16_t(row), profiles_bearing(QSet<QString>(names), {0}));
    step.keep_manholes();
    ASSERT_TRUE(store_cell(slot, row, text));
    przelicz_po_zmianie(slot);
    ASSERT_TRUE(step.record());
}

// A rename that takes over a namesake's data moves the renamed node to the namesake's plan
// point; a branch whose first node joins just before it takes its first angle against it
// and turns. The branch bears neither name, yet the edit wrote it: one undo turns it back
// with the rest, as a look at it then leaves it, and one redo turns it again; typed into a
// cell or written as one step of many cells (a paste). The undo used to leave the branch
// turned, and the next look turned it back.
TEST_F(CellCommit, ABranchTurnedByARenamedNodeTakingANamesakesPlaceTurnsBackWithTheUndo)
{
    const auto place = [](wezel &w, double x, double y) {
        w.wspl = PlanPoint::of(x, y);
    };
    const auto typed = [] { commit(L::wez, 2, "S9"); };
    const auto in_one_step = [] { named_in_one_step(2, "S9", {"K1.3", "S9"}); };
    for (const auto &[road, rename] : {std::pair{"typed", +typed}, std::pair{"in one step", +in_one_step}}) {
        SCOPED_TRACE(road);
        SetUp();
        // The main K1 along y = 10; the branch B leaves its K1.2 southwards; Z holds S9.
        odcinki.push_back(profile(2, "B", 2));
        odcinki.push_back(profile(3, "Z", 2));
        place(node(0), 10, 10);
        place(node(1), 70, 10);
        place(node(2), 130, 10);
        node(0, 1).wez = "K1.2";
        place(node(0, 1), 70, 10);
        place(node(1, 1), 70, -40);
        node(0, 2).wez = "S9";
        place(node(0, 2), 130, 70);
        place(node(1, 2), 190, 70);
        recompute_profiles(false);
        const double straight = node(0, 1).kat;
        ASSERT_NEAR(std::abs(straight), 90, 1e-9);

        ui->fake.answers = {platform::Answer::Yes}; // "Czy skopiować z niego dane…?"
        rename();
        ASSERT_EQ(node(2).wspl.y(), 70);
        const double turned = node(0, 1).kat;
        ASSERT_NEAR(std::abs(turned), 135, 1e-9);
        przelicz(1, false, GridSlot::all());
        EXPECT_EQ(node(0, 1).kat, turned);

        ASSERT_GE(cofnij(), 0);
        EXPECT_EQ(node(2).wez, "K1.3");
        EXPECT_EQ(node(2).wspl.y(), 10);
        EXPECT_EQ(node(0, 1).kat, straight);
        przelicz(1, false, GridSlot::all());
        EXPECT_EQ(node(0, 1).kat, straight);

        ASSERT_GE(ponow(), 0);
        EXPECT_EQ(node(2).wez, "S9");
        EXPECT_EQ(node(0, 1).kat, turned);
    }
}

// A name emptied in a profile and in its namesake's profile: the recomputation names both
// nodes anew, the edited profile first. When the other profile's node takes the name the
// edited profile's first node was given, that first node joins it and takes its angle
// against it within the same edit, not at the next look; undo and redo keep it so. The edit
// used to leave the first angle as before the other node was named.
TEST_F(CellCommit, AFirstNodeNamedAnewJoinsTheNamesakeAnotherProfileWasNamedInTheSameEdit)
{
    // Off the axes, where a node holds both its coordinates.
    const auto place = [](wezel &w, double x, double y) {
        w.wspl = PlanPoint::of(1000.0 + x, 1000.0 + y);
    };
    const auto typed = [] { commit(L::wez, 0, ""); };
    const auto in_one_step = [] { named_in_one_step(0, "", {"Q"}); };
    for (const auto &[road, cut] : {std::pair{"typed", +typed}, std::pair{"in one step", +in_one_step}}) {
        SCOPED_TRACE(road);
        SetUp();
        // K1 leaves its first node Q southwards; Z passes an unnamed node north-west of it, then its
        // own Q east of it.
        node(0).wez = "Q";
        place(node(0), 10, 0);
        place(node(1), 10, -50);
        place(node(2), 10, -100);
        odcinki.push_back(profile(2, "Z", 4));
        node(1, 1).wez = "";
        node(2, 1).wez = "Q";
        place(node(0, 1), -40, 50);
        place(node(1, 1), -20, 50);
        place(node(2, 1), 60, 0);
        place(node(3, 1), 60, -50);
        recompute_profiles(false);
        const double joined = node(0).kat;
        ASSERT_NE(joined, 0);
        // Nodes left unnamed are named from now on: Z's unnamed node takes W1 with the edit.
        topcje.cb_Node = true;
        topcje.rg_NodePrefix = 1;
        topcje.e_wez = "W";
        topcje.cb_NodeIncrementation = true;

        ui->fake.answers = {platform::Answer::Yes}; // "Czy jego nazwę również zmienić na …?"
        cut();
        ASSERT_EQ(node(0).wez, "W1");
        ASSERT_EQ(node(1, 1).wez, "W1");
        ASSERT_EQ(node(2, 1).wez, "W2");
        const double edited = node(0).kat;
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(node(0).kat, edited);
        EXPECT_NE(node(0).kat, joined);

        ASSERT_GE(cofnij(), 0);
        EXPECT_EQ(node(0).wez, "Q");
        EXPECT_EQ(node(0).kat, joined);
        ASSERT_GE(ponow(), 0);
        EXPECT_EQ(node(0).wez, "W1");
        EXPECT_EQ(node(0).kat, edited);
    }
}

// The sample: K4 of the main (profile 0) and of branch K2 (profile 1) share manhole record 3,
// named K4; the branch's K4 is moved off the main's plan point, so that a rename of the
// main's K4 asks about it. The record of D3 (profile 3) is named H6 and lists D3's key:
// while a node bears H6, D3 keeps the record under that name.
class SampleRename : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        ASSERT_TRUE(otworz(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs"));
        odcinki[1].wezly[3].wspl = odcinki[1].wezly[3].wspl.with(PlanAxis::y, 1.0);
        ASSERT_EQ(biezacy_projekt.studzienki[18].dane_dodatkowe.nazwa_wezla, "D3");
        biezacy_projekt.studzienki[18].dane_dodatkowe.nazwa_wezla = "H6";
        for (uint16_t p = 0; p < odcinki.size(); ++p)
            odswiez_nazwy_studzienek(p);
        ASSERT_EQ(biezacy_projekt.studzienki[18].dane_dodatkowe.nazwa_wezla, "H6");
    }
    // The name of the manhole record node n of profile tab finds, "(none)" without one.
    static QString record_name(uint16_t tab, uint16_t n)
    {
        const int16_t found = znajdz_obiekt(tab, n, odcinki, biezacy_projekt);
        return found < 0 ? QStringLiteral("(none)")
                         : biezacy_projekt.studzienki[std::size_t(found)].dane_dodatkowe.nazwa_wezla;
    }
    static QStringList manhole_names()
    {
        QStringList out;
        for (const mat_studzienka &m : biezacy_projekt.studzienki)
            out << m.dane_dodatkowe.nazwa_wezla;
        return out;
    }
};

// A namesake answered "Nie" keeps the old name and with it the manhole record it shared;
// the renamed node gets a copy under the new name. The record used to be renamed before
// the questions whenever another node already bore the new name, and the namesake was left
// without its manhole. A rename that takes a name from every node leaves no record under
// it that the next look at another profile renames: D3's record, named H6, takes D3's
// name at once once no node bears H6.
TEST_F(SampleRename, ANamesakeKeepingTheOldNameKeepsItsManhole)
{
    using platform::Answer;
    struct Case {
        const char *what;
        uint16_t tab, n;
        const char *name;
        std::deque<Answer> answers; // the namesake's question, then "copy its data?"
        const char *namesake_record; // the name of the record the branch's K4 finds
        int records_added;
    };
    const Case cases[] = {
        {"a new name, the namesake kept", 0, 3, "X1", {Answer::No}, "K4", 1},
        {"a new name, the namesake renamed", 0, 3, "X1", {Answer::Yes}, "X1", 0},
        {"a name borne elsewhere, the namesake kept, no copy", 0, 3, "K3.1", {Answer::No, Answer::No}, "K4", 1},
        {"a name borne elsewhere, the namesake kept, copied", 0, 3, "K3.1", {Answer::No, Answer::Yes}, "K4", 1},
        {"a name borne elsewhere, the namesake renamed, no copy", 0, 3, "K3.1", {Answer::Yes, Answer::No},
         "K3.1", 0},
        {"a name borne elsewhere, the namesake renamed, copied", 0, 3, "K3.1", {Answer::Yes, Answer::Yes},
         "K3.1", 0},
        {"H6 taken from every node, a new name", 4, 5, "H6a", {}, "K4", 0},
        {"H6 taken from every node, a name borne elsewhere, no copy", 4, 5, "H1", {Answer::No}, "K4", 0},
        {"H6 taken from every node, a name borne elsewhere, copied", 4, 5, "H1", {Answer::Yes}, "K4", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::size_t records = biezacy_projekt.studzienki.size();
        ui->fake.answers = c.answers;
        zatwierdz_komorke(c.tab, pozycje_kolumn[L::wez], c.n, QString::fromUtf8(c.name));
        ASSERT_EQ(node(c.n, c.tab).wez, QString::fromUtf8(c.name));
        EXPECT_EQ(std::size_t(ui->fake.texts("ask").size()), c.answers.size());
        EXPECT_EQ(biezacy_projekt.studzienki.size(), records + std::size_t(c.records_added));
        // A look at every profile renames no record.
        const QStringList after = manhole_names();
        for (uint16_t p = 0; p < odcinki.size(); ++p)
            odswiez_nazwy_studzienek(p);
        EXPECT_EQ(manhole_names(), after);
        EXPECT_EQ(after[18], QString(c.tab == 4 ? "D3" : "H6"));
        EXPECT_EQ(record_name(1, 3), QString::fromUtf8(c.namesake_record));
        if (c.tab == 0)
            EXPECT_EQ(record_name(0, 3), QString::fromUtf8(c.name));
    }
}

} // namespace
