#include "core/profile_ops/profile_ops_support.h"

#include "core/editing/node_operations.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/profile_ops/profile_split_join.h"
#include "core/profile_ops/profile_split_join_append.h"

#include <functional>

namespace {

// The entries of the error list name their node (or profile) by its ids and stay with it
// through the profile operations; the entry of a node or profile that is gone goes with it.
// They used to name it by index: after a deletion the entry of the deleted node named the
// node that moved into its place, and after a split or join the entries of the nodes that
// moved named nodes of the profile they left.
class ErrorEntriesFollowNodesTest : public ProfileOpsTest {
protected:
    void SetUp() override
    {
        ProfileOpsTest::SetUp();
        set_profile(0, "glowny", 1,
                    {node(1, "K1", 10.0), node(2, "K2", 10.0), node(3, "K3", 10.0), node(4, "K4", 10.0), node(5, "K5")});
        set_profile(1, "boczny", 2, {node(1, "B1", 5.0), node(2, "B2")});
        set_profile(2, "krotki", 3, {node(1, "C1")});
        for (std::size_t p = 0; p < odcinki.size(); ++p) {
            for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n)
                add_entry(u'u', odcinki[p].wezly[n].wez, p, n);
            if (odcinki[p].wezly.size() == 1)
                add_entry(u'2', odcinki[p].nazwa, p, std::nullopt);
        }
    }

    static void add_entry(char16_t kind, const QString &about, std::size_t p, std::optional<std::size_t> n)
    {
        error_spec e;
        e.kod = kind;
        e.tekst = about;
        e.odcinek_idx = int16_t(p);
        e.wezel_idx = int16_t(n.value_or(0));
        e.miejsce = error_place_of(p, n, odcinki);
        error_add(e);
    }

    // "what the entry was made for=profile/node it names now" for every entry, in order.
    static QStringList entries()
    {
        QStringList out;
        for (const error_spec &e : lista_bledow) {
            const auto t = error_target_of(e);
            QString now = QStringLiteral("gone");
            if (t)
                now = odcinki[t->profile].nazwa + (t->node ? u'/' + odcinki[t->profile].wezly[*t->node].wez : QString());
            out << e.tekst + u'=' + now;
        }
        return out;
    }
};

TEST_F(ErrorEntriesFollowNodesTest, EntriesStayWithTheirNodesThroughTheProfileOperations)
{
    struct Case {
        const char *what;
        std::function<void()> operation;
        QStringList expected;
    };
    const QStringList untouched{"K1=glowny/K1", "K2=glowny/K2", "K3=glowny/K3", "K4=glowny/K4", "K5=glowny/K5",
                                "B1=boczny/B1", "B2=boczny/B2", "C1=krotki/C1", "krotki=krotki"};
    const std::vector<Case> cases{
        {"delete K2 and K3", [] { usun_wezly(0, 1, 2); },
         {"K1=glowny/K1", "K4=glowny/K4", "K5=glowny/K5", "B1=boczny/B1", "B2=boczny/B2", "C1=krotki/C1",
          "krotki=krotki"}},
        {"empty nodes cleaned up", [] {
             odcinki[0].wezly[1] = wezel{};
             odcinki[0].wezly[1].id = 2;
             kasowanie_pustych();
         },
         {"K1=glowny/K1", "K3=glowny/K3", "K4=glowny/K4", "K5=glowny/K5", "B1=boczny/B1", "B2=boczny/B2",
          "C1=krotki/C1", "krotki=krotki"}},
        {"reverse", [] { odwroc_kolejnosc(0); }, untouched},
        {"move the profile last", [] { profil_przenies(0, 2); }, untouched},
        {"delete the profile krotki", [] { profile_delete(2, true, false); },
         {"K1=glowny/K1", "K2=glowny/K2", "K3=glowny/K3", "K4=glowny/K4", "K5=glowny/K5", "B1=boczny/B1",
          "B2=boczny/B2"}},
        {"split at K3", [] { profil_podziel(0, 2, true, true); },
         {"K1=glowny/K1", "K2=glowny/K2", "K3=glowny/K3", "K4=profil1/K4", "K5=profil1/K5", "B1=boczny/B1",
          "B2=boczny/B2", "C1=krotki/C1", "krotki=krotki"}},
        {"join boczny to glowny", [] { profil_polacz(0, 1, true, true); },
         {"K1=glowny/K1", "K2=glowny/K2", "K3=glowny/K3", "K4=glowny/K4", "K5=glowny/K5", "B1=glowny/B1",
          "B2=glowny/B2", "C1=krotki/C1", "krotki=krotki"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(entries(), untouched);
        c.operation();
        EXPECT_EQ(entries(), c.expected);
    }
}

} // namespace
