// What the recomputation and a cell edit keep of a profile from one edit to the next is held
// by that profile (`odcinek::recompute_memory`, `odcinek::standing_picture`): two profiles
// edited in turn end as edited from scratch, and a copy of a profile keeps nothing of it.
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_changes.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/przelicz.h"
#include "global_state_support.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/opened_generated_project_support.h"
#include "mainwindow/grid/node_table.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTemporaryDir>

#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using L = LogicalColumn;

// What an edit reads and writes beyond the profiles' caches: the project, the undo lists
// and the snapshot of the node edited. Taken as a copy, its profiles keep nothing.
struct Held {
    std::vector<odcinek> profiles;
    projekt record;
    std::deque<UndoItem> undo, redo;
    uint16_t active = 0;
    wezel before;
    int before_profile = -1;
};

Held copy_of_now()
{
    return {odcinki,        biezacy_projekt, lista_cofnij, lista_ponow,
            aktywny_profil, poprzedni_wezel, poprzedni_wezel_profil};
}

// The state taken away as it is, the profiles with what they keep.
Held take_now()
{
    Held h{std::move(odcinki), std::move(biezacy_projekt), std::move(lista_cofnij), std::move(lista_ponow),
           aktywny_profil,     poprzedni_wezel,           poprzedni_wezel_profil};
    odcinki.clear();
    return h;
}

void put(Held h)
{
    odcinki = std::move(h.profiles);
    biezacy_projekt = std::move(h.record);
    lista_cofnij = std::move(h.undo);
    lista_ponow = std::move(h.redo);
    aktywny_profil = h.active;
    poprzedni_wezel = h.before;
    poprzedni_wezel_profil = h.before_profile;
}

std::uint64_t bits(double d)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// What an edit left, to compare: every profile's fingerprint (every value an edit writes,
// to the bit), the undo lists' lengths and the last entry's changes.
std::string outcome()
{
    std::string s = "active " + std::to_string(aktywny_profil) + " undo " + std::to_string(lista_cofnij.size()) +
                    " redo " + std::to_string(lista_ponow.size()) + " |";
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        s += " " + std::to_string(odcinki[p].wezly.size()) + ":" + std::to_string(profile_fingerprint(uint16_t(p)));
    if (!lista_cofnij.empty()) {
        const tundo &e = lista_cofnij.front().entry;
        s += " | print " + (e.odcisk ? std::to_string(*e.odcisk) : std::string("none"));
        for (const tundo::NodeChange &c : e.zmiany) {
            s += " " + std::to_string(c.idp) + "/" + std::to_string(c.id);
            for (const tundo::FieldChange &f : c.pola)
                s += ":" + std::to_string(f.pole) + "=" + std::to_string(bits(f.po.s1)) + "," +
                     std::to_string(bits(f.po.s2)) + f.tekst_po().toStdString();
        }
    }
    return s;
}

class ProfileCachesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        // Saved and opened: most values then differ from those computed from the others by
        // the rounding of the file, which the kept records remember.
        ASSERT_TRUE(open_generated_project(240, 3, QStringLiteral("k"), dir.path(), mirrors));
    }
    void TearDown() override { reset_global_state(); }

    // Profile p shown in the grid, as a tab switch shows it.
    static void show(uint16_t p)
    {
        aktywny_profil = p;
        odswiez_dane_aktywnego();
    }

    static void change_whole_column(L column, const QString &by)
    {
        reset_tnewvalue_state();
        mi_ChangeValueClick(pozycje_kolumn[column], QString());
        tNewValue.rg_ChangeInSelection_Column = 1;
        tNewValue.rg_NewValue = 2;
        tNewValue.e_NewValue = by;
        TtNewValue_OK(2, 2);
    }

    // A node of profile p whose name no other profile bears: its edit pictures p alone.
    static int own_node(uint16_t p)
    {
        for (std::size_t i = 1; i < odcinki[p].wezly.size(); ++i)
            if (!namesakes_elsewhere(p, odcinki[p].wezly[i].wez, QString()))
                return int(i);
        return -1;
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

// Two profiles of one network take cell edits, whole-column changes, undos and redos in
// turn, now and then with a node written behind the edits' back. Each step is taken twice
// from the same state: once by the project as it is, whose profiles keep what their last
// edit left, and once by a copy of it, whose profiles keep nothing and so work everything
// out; both leave the same profiles, to the bit, and the same undo entry.
TEST_F(ProfileCachesTest, TwoProfilesEditedInTurnEndAsEditedFromScratch)
{
    std::mt19937 random(2024);
    const auto chance = [&random](int in) { return random() % unsigned(in) == 0; };
    const auto number = [&random](double from, double to) {
        return QString::number(std::uniform_real_distribution<double>(from, to)(random), 'f', 2);
    };
    const L columns[] = {L::ter, L::ter, L::terp, L::dno, L::dno, L::zag, L::spad, L::fi,
                         L::dlug, L::odl, L::lin, L::wsplx, L::wez, L::flow};
    const uint16_t profiles[] = {1, 2};
    int reused = 0;
    for (int step = 0; step < 120; ++step) {
        const uint16_t p = profiles[(step / 3) % 2];
        std::function<void()> action;
        std::string what;
        const int kind = int(random() % 10);
        if (kind < 5) {
            const L c = columns[random() % std::size(columns)];
            const int n = int(random() % odcinki[p].wezly.size());
            QString text;
            switch (c) {
            case L::ter:
            case L::terp:
            case L::lin: text = number(98.0, 104.0); break;
            case L::dno: text = number(94.0, 99.0); break;
            case L::zag: text = number(1.0, 3.0); break;
            case L::spad: text = number(0.2, 2.0); break;
            case L::fi: text = chance(2) ? "250" : "400"; break;
            case L::dlug: text = number(20.0, 60.0); break;
            case L::odl: text = number(0.0, 500.0); break;
            case L::wsplx: text = number(0.0, 1000.0); break;
            case L::wez: text = QStringLiteral("N%1").arg(random() % 6); break;
            default: text = number(0.0, 5.0); break;
            }
            what = "cell " + std::to_string(int(c)) + " at " + std::to_string(n) + " " + text.toStdString();
            action = [p, c, n, text] {
                if (aktywny_profil != p)
                    show(p);
                zatwierdz_komorke(pozycje_kolumn[c], n, text);
            };
        } else if (kind < 7) {
            const L c = chance(2) ? L::ter : L::dno;
            const QString by = number(-0.3, 0.3);
            what = "column " + std::to_string(int(c)) + " by " + by.toStdString();
            action = [p, c, by] {
                if (aktywny_profil != p)
                    show(p);
                change_whole_column(c, by);
            };
        } else if (kind < 9) {
            what = "undo";
            action = [] { cofnij(); };
        } else {
            what = "redo";
            action = [] { ponow(); };
        }
        if (chance(8)) // a node written behind the edits' back, in both runs alike
            odcinki[p].wezly[random() % odcinki[p].wezly.size()].ter.s1 += 0.5;
        SCOPED_TRACE(testing::Message() << "step " << step << ", profile " << p << ": " << what);
        reused += odcinki[p].recompute_memory.get() != nullptr;
        Held from_scratch = copy_of_now();
        action();
        const std::string kept = outcome();
        Held edited = take_now();
        put(std::move(from_scratch));
        ASSERT_EQ(odcinki[p].recompute_memory.get(), nullptr);
        action();
        ASSERT_EQ(outcome(), kept);
        put(std::move(edited));
    }
    // Most steps found their profile keeping what its edit before left.
    EXPECT_GT(reused, 40);
}

// A profile copied (an undo's snapshot, a profile copied aside or over another, a whole
// project copied) keeps nothing of what the original keeps, and a profile copied over
// another drops what that one kept; a profile moved takes it along. One profile keeps
// something at a time: the one whose edits it serves.
TEST_F(ProfileCachesTest, ACopyOfAProfileKeepsNothingOfIt)
{
    ASSERT_GE(own_node(0), 0);
    ASSERT_GE(own_node(1), 0);
    zatwierdz_komorke(pozycje_kolumn[L::ter], own_node(0), "101.25");
    odcinek &shown = odcinki[0];
    ASSERT_NE(shown.recompute_memory.get(), nullptr);
    ASSERT_NE(shown.standing_picture.get(), nullptr);
    const RecomputeMemory *memory = shown.recompute_memory.get();

    const odcinek aside = shown;
    EXPECT_EQ(aside.recompute_memory.get(), nullptr);
    EXPECT_EQ(aside.standing_picture.get(), nullptr);
    const std::vector<odcinek> project = odcinki;
    EXPECT_EQ(project[0].recompute_memory.get(), nullptr);

    odcinek moved = std::move(odcinki[0]);
    EXPECT_EQ(moved.recompute_memory.get(), memory);
    odcinki[0] = std::move(moved);
    EXPECT_EQ(odcinki[0].recompute_memory.get(), memory);

    odcinek over = odcinki[1];
    over.recompute_memory = odcinki[0].recompute_memory;
    EXPECT_EQ(over.recompute_memory.get(), nullptr);

    // An edit of another profile drops what the first kept.
    zatwierdz_komorke(pozycje_kolumn[L::ter], own_node(0), "101.5");
    ASSERT_NE(odcinki[0].recompute_memory.get(), nullptr);
    ASSERT_NE(odcinki[0].standing_picture.get(), nullptr);
    show(1);
    zatwierdz_komorke(pozycje_kolumn[L::ter], own_node(1), "100.5");
    EXPECT_NE(odcinki[1].recompute_memory.get(), nullptr);
    EXPECT_NE(odcinki[1].standing_picture.get(), nullptr);
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        if (p != 1) {
            EXPECT_EQ(odcinki[p].recompute_memory.get(), nullptr) << p;
            EXPECT_EQ(odcinki[p].standing_picture.get(), nullptr) << p;
        }

    // Another profile copied over the one that keeps them: they go.
    odcinki[1] = odcinki[2];
    EXPECT_EQ(odcinki[1].recompute_memory.get(), nullptr);
    EXPECT_EQ(odcinki[1].standing_picture.get(), nullptr);
}

} // namespace
