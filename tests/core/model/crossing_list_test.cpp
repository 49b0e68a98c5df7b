#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_operations.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/profile_ops/profile_split_join.h"
#include "core/profile_ops/profile_split_join_append.h"
#include "core/queries/lookups.h"
#include "core/recompute/przelicz.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <thread>

namespace {

// The count of a node's crossings as a scan of every crossing of the profile finds it: the
// crossings placed at a node whose chainage lies in the node's segment, both ends included;
// at the last node those at or beyond its chainage.
uint16_t scanned_count(const odcinek &o, std::size_t w)
{
    std::size_t n = 0;
    for (const kolizja &k : o.kolizje) {
        const double x = k.pikieta_wezla + k.odleglosc;
        const bool at = w + 1 == o.wezly.size() ? x >= o.wezly[w].odl : o.wezly[w].odl <= x && x <= o.wezly[w + 1].odl;
        n += k.wezel_id != 0 && at ? 1 : 0;
    }
    return uint16_t(n);
}

class CrossingCounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ui.emplace();
    }
    void TearDown() override
    {
        ui.reset();
        reset_global_state();
    }

    static odcinek profile(uint16_t idp, int nodes)
    {
        odcinek o;
        o.idp = idp;
        o.nazwa = QStringLiteral("P%1").arg(idp);
        o.stala = 0;
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("%1.%2").arg(idp).arg(i + 1);
            w.ter = w.ter_ef = {102.0, 102.0};
            w.dno = {100.0 - 0.1 * i, 100.0 - 0.1 * i};
            w.fi = {200, 200};
            w.dlug = i + 1 < nodes ? 10.0 + 5.0 * (i % 3) : 0.0;
            o.wezly.push_back(w);
        }
        return o;
    }

    // Every count of every node of every profile as the scan finds it.
    static void expect_counts_as_scanned(const char *after)
    {
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            for (std::size_t w = 0; w < odcinki[p].wezly.size(); ++w)
                ASSERT_EQ(zlicz_kolizje_w_wezle(uint16_t(p), uint16_t(w), odcinki), scanned_count(odcinki[p], w))
                    << "after " << after << ", profile " << p << ", node " << w;
    }

    std::optional<platform::ScopedScriptedUi> ui;
};

// The sorted chainages the count searches are kept beside the crossings and go with every
// change of them: random operations of the program on the nodes and the crossings (adding,
// removing and moving crossings, deleting, appending and cleaning up nodes, lengths typed
// and their undo and redo, a recomputation, reversing, splitting, joining, copying and
// moving profiles, profiles copied over and swapped), each counted before and after, leave
// every node's count as a scan of the crossings finds it.
TEST_F(CrossingCounts, FollowEveryOperationOnTheNodesAndTheCrossings)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        std::mt19937 random(seed);
        const auto below = [&random](std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); };
        odcinki = {profile(1, 9), profile(2, 6), profile(3, 12)};
        for (uint16_t p = 0; p < odcinki.size(); ++p)
            przelicz(p, false, GridSlot::all());
        const auto some_profile = [&] { return uint16_t(below(odcinki.size())); };
        const auto add_crossing = [&] {
            odcinek &o = odcinki[some_profile()];
            kolizja k;
            const wezel &w = o.wezly[below(o.wezly.size())];
            k.wezel_id = below(5) == 0 ? 0 : w.id;
            k.pikieta_wezla = w.odl;
            k.odleglosc = below(4) == 0 ? 0.0 : double(int(below(60)) - 20) * 0.5;
            o.kolizje.push_back(k);
        };
        for (int i = 0; i < 30; ++i)
            add_crossing();
        const std::vector<std::pair<const char *, std::function<void()>>> operations{
            {"a crossing added", add_crossing},
            {"a crossing removed",
             [&] {
                 odcinek &o = odcinki[some_profile()];
                 if (!o.kolizje.empty())
                     o.kolizje.erase(o.kolizje.begin() + long(below(o.kolizje.size())));
             }},
            {"a crossing moved along",
             [&] {
                 odcinek &o = odcinki[some_profile()];
                 if (!o.kolizje.empty())
                     o.kolizje[below(o.kolizje.size())].odleglosc += double(int(below(21)) - 10);
             }},
            {"a crossing taken off its node",
             [&] {
                 odcinek &o = odcinki[some_profile()];
                 if (!o.kolizje.empty())
                     o.kolizje.back().wezel_id = 0;
             }},
            {"a chainage that is no number",
             [&] {
                 odcinek &o = odcinki[some_profile()];
                 if (!o.kolizje.empty())
                     o.kolizje.front().odleglosc = std::numeric_limits<double>::quiet_NaN();
             }},
            {"nodes deleted",
             [&] {
                 const uint16_t p = some_profile();
                 const int n = int(odcinki[p].wezly.size());
                 if (n > 3) {
                     const int first = int(below(std::size_t(n - 2)));
                     usun_wezly(p, first, first + int(below(2)));
                 }
             }},
            {"nodes appended",
             [&] {
                 aktywny_profil = some_profile();
                 dodaj_puste_wezly(1 + below(2));
             }},
            {"empty nodes cleaned up", [] { kasowanie_pustych(); }},
            {"a length typed",
             [&] {
                 aktywny_profil = some_profile();
                 const int n = int(below(odcinki[aktywny_profil].wezly.size() - 1));
                 zatwierdz_komorke(pozycje_kolumn[LogicalColumn::dlug], n, QString::number(5 + below(30)));
             }},
            {"undone", [] { cofnij(); }},
            {"redone", [] { ponow(); }},
            {"recomputed", [&] { przelicz(some_profile(), false, GridSlot::all()); }},
            {"reversed", [&] { odwroc_kolejnosc(some_profile()); }},
            {"split",
             [&] {
                 const uint16_t p = some_profile();
                 if (odcinki[p].wezly.size() > 4 && odcinki.size() < 8)
                     profil_podziel(p, uint16_t(1 + below(odcinki[p].wezly.size() - 2)), true, true);
             }},
            {"joined",
             [&] {
                 if (odcinki.size() > 2)
                     profil_polacz(0, uint16_t(1 + below(odcinki.size() - 1)), true, true);
             }},
            {"copied", [&] {
                 if (odcinki.size() < 8)
                     profil_duplikuj(some_profile(), false);
             }},
            {"moved", [&] { profil_przenies(some_profile(), some_profile()); }},
            {"copied over", [&] { odcinki[some_profile()] = odcinek(odcinki[some_profile()]); }},
            {"crossings swapped", [&] { std::swap(odcinki[some_profile()].kolizje, odcinki[some_profile()].kolizje); }},
        };
        for (int step = 0; step < 300; ++step) {
            const auto &[what, operation] = operations[below(operations.size())];
            expect_counts_as_scanned("the step before");
            operation();
            expect_counts_as_scanned(what);
            if (HasFatalFailure())
                return;
        }
    }
}

// Counts asked from several threads at once of a list whose chainages are not yet sorted
// agree with each other and with the scan.
TEST_F(CrossingCounts, AskedFromSeveralThreadsAtOnce)
{
    odcinki = {profile(1, 40)};
    przelicz(0, false, GridSlot::all());
    for (int i = 0; i < 400; ++i) {
        kolizja k;
        k.wezel_id = uint16_t(1 + i % 40);
        k.pikieta_wezla = odcinki[0].wezly[std::size_t(i % 40)].odl;
        k.odleglosc = double(i % 7);
        odcinki[0].kolizje.push_back(k);
    }
    const odcinek &o = odcinki[0];
    std::vector<std::vector<uint16_t>> counts(4);
    std::vector<std::thread> threads;
    for (auto &c : counts)
        threads.emplace_back([&o, &c] {
            for (std::size_t w = 0; w < o.wezly.size(); ++w)
                c.push_back(zlicz_kolizje_w_wezle(0, uint16_t(w), odcinki));
        });
    for (std::thread &t : threads)
        t.join();
    for (std::size_t w = 0; w < o.wezly.size(); ++w)
        for (const auto &c : counts)
            EXPECT_EQ(c[w], scanned_count(o, w)) << w;
}

} // namespace
