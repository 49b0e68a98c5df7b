// Where the scheme walk attaches each profile, over random small projects: the walk finds
// the attachments through its index of the placed profiles' names, and must find those of
// the plain rule (every unplaced profile's end names searched in every placed profile's
// list: the longest list wins, ties to the lowest profile, its first node before its last,
// and the lowest placed profile; the name followed by "¤" in the list text, letter case
// counting, and the first entry equal to it regardless of letter case).
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "writer_test_support.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/scheme_positions.h"

#include <algorithm>
#include <random>

using namespace writer_test;

namespace {

const QChar sep{char16_t(0x00A4)};

bool drawable(const odcinek &o) { return o.rysuj != 0 && o.dlugosc != 0.0; }

struct Placement {
    int profile = 0;
    bool attached = false;
    int to_profile = 0;
    int to_node = 0;
    bool forward = true;
};

// The plain rule, run over the lists as the walk builds them.
std::vector<Placement> plain_rule_placements()
{
    const std::size_t n = odcinki.size();
    std::vector<int> placed(n);
    std::vector<QString> lists(n);
    std::vector<int> direction(n);
    for (std::size_t i = 0; i < n; ++i) {
        const odcinek &o = odcinki[i];
        placed[i] = drawable(o) ? 0 : 1;
        direction[i] = o.kierunek_schematu;
        // A profile not placed that an earlier walk placed offers its nodes as they stand.
        if (placed[i] == 1 && !o.lista_schematu.isEmpty())
            for (std::size_t k = 0; k < o.wezly.size(); ++k)
                lists[i] += o.wezly[direction[i] == -1 ? o.wezly.size() - 1 - k : k].wez + sep;
    }
    int current = 0;
    const int main_profile = biezacy_projekt.glowny_profil;
    if (main_profile >= 0 && std::size_t(main_profile) < n && odcinki[std::size_t(main_profile)].rysuj != 0) {
        current = main_profile;
    } else {
        std::size_t most = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (drawable(odcinki[i]) && !odcinki[i].wezly.empty() && odcinki[i].wezly.size() - 1 > most) {
                most = odcinki[i].wezly.size() - 1;
                current = int(i);
            }
    }
    std::vector<Placement> out;
    bool next_free = false;
    while (std::size_t(std::count(placed.begin(), placed.end(), 1)) <= n - 1) {
        Placement p;
        if (next_free) {
            current = int(std::find(placed.begin(), placed.end(), 0) - placed.begin());
            next_free = false;
        } else if (placed[std::size_t(current)] == 1) {
            qsizetype longest = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const odcinek &P = odcinki[i];
                if (placed[i] != 0 || P.wezly.empty())
                    continue;
                for (int end = 0; end < 2; ++end) {
                    const QString name = end == 0 ? P.wezly.front().wez : P.wezly.back().wez;
                    if (name.isEmpty())
                        continue;
                    for (std::size_t q = 0; q < n; ++q) {
                        const odcinek &Q = odcinki[q];
                        if (q == i || placed[q] != 1 || lists[q].isEmpty() || Q.rysuj == 0 ||
                            Q.networktype != P.networktype || !lists[q].contains(name + sep))
                            continue;
                        QStringList entries = lists[q].split(sep);
                        if (entries.back().isEmpty())
                            entries.pop_back();
                        if (entries.size() <= longest)
                            continue;
                        const auto e = std::find_if(entries.begin(), entries.end(), [&](const QString &x) {
                            return x.compare(name, Qt::CaseInsensitive) == 0;
                        });
                        if (e == entries.end())
                            continue;
                        const int index = int(e - entries.begin());
                        const int last = int(Q.wezly.size()) - 1;
                        p = {int(i), true, int(q), direction[q] == -1 ? std::abs(index - last) : index, end == 0};
                        longest = entries.size();
                        current = int(i);
                    }
                }
            }
        }
        const odcinek &o = odcinki[std::size_t(current)];
        if (!drawable(o) || placed[std::size_t(current)] == 1 || o.wezly.empty()) {
            next_free = true;
            continue;
        }
        p.profile = current;
        p.forward = !(p.attached && !p.forward);
        direction[std::size_t(current)] = p.forward ? 1 : -1;
        lists[std::size_t(current)].clear();
        for (std::size_t k = 0; k < o.wezly.size(); ++k)
            lists[std::size_t(current)] += o.wezly[p.forward ? k : o.wezly.size() - 1 - k].wez + sep;
        placed[std::size_t(current)] = 1;
        out.push_back(p);
    }
    return out;
}

// Node names that meet in every way the rule tells apart: equal, equal but for letter
// case, one the end of another ("xa" ends with "a", "S11" does not end with "S1").
const char *const name_pool[] = {"A", "a", "xa", "xA", "B", "b", "S1", "s1", "S11", "Ś1", "ś1", ""};

void random_project(std::mt19937 &rng)
{
    const auto pick = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    odcinki.clear();
    const int profiles = pick(2, 9);
    for (int i = 0; i < profiles; ++i) {
        odcinek o;
        o.idp = uint16_t(i + 1);
        o.networktype = pick(0, 3) == 0 ? QLatin1Char('d') : QLatin1Char('k');
        o.rysuj = pick(0, 9) == 0 ? 0 : 1;
        // A profile of no length with its drawing switch on is never placed, but where an
        // earlier walk placed it, it still offers its names; the list that walk left may
        // name nodes deleted, inserted or renamed since.
        const bool no_length = pick(0, 7) == 0;
        const int nodes = pick(no_length ? 0 : 1, 5);
        double odl = 0.0;
        for (int k = 0; k < nodes; ++k) {
            wezel w;
            w.id = uint16_t(k + 1);
            w.wez = QString::fromUtf8(name_pool[pick(0, int(std::size(name_pool)) - 1)]);
            w.dlug = no_length || k + 1 == nodes ? 0.0 : double(pick(5, 60));
            w.kat = double(pick(-60, 60));
            w.odl = odl;
            odl += w.dlug;
            o.wezly.push_back(w);
        }
        o.dlugosc = o.dlugosc_skala = odl;
        o.startAngle = double(pick(0, 3) * 30);
        if (no_length) {
            o.kierunek_schematu = int16_t(pick(0, 1) == 0 ? 1 : -1);
            switch (pick(0, 2)) {
            case 0: // never walked
                break;
            case 1: // walked with the nodes it has
                for (int k = 0; k < nodes; ++k)
                    o.lista_schematu += o.wezly[std::size_t(o.kierunek_schematu == 1 ? k : nodes - 1 - k)].wez + sep;
                break;
            default: // walked with other nodes: more, fewer, other names
                for (int k = pick(1, 8); k > 0; --k)
                    o.lista_schematu += QString::fromUtf8(name_pool[pick(0, int(std::size(name_pool)) - 1)]) + sep;
            }
        }
        odcinki.push_back(o);
    }
    biezacy_projekt.glowny_profil = int16_t(pick(-1, profiles - 1));
}

class SchemeWalk : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
        topcje.sag_DrawingProperties.set_cell(3, 1, QStringLiteral("500"));
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
        opcja_TrimLength = 1000.0;
    }
};

} // namespace

TEST_F(SchemeWalk, AttachesEachProfileAsThePlainRuleDoes)
{
    std::mt19937 rng(76);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        random_project(rng);
        const std::vector<Placement> expected = plain_rule_placements();
        keep_scheme_layout(program_scheme_layout());
        std::vector<bool> before(odcinki.size(), false);
        for (const Placement &p : expected) {
            SCOPED_TRACE(p.profile);
            const odcinek &o = odcinki[std::size_t(p.profile)];
            ASSERT_EQ(o.kierunek_schematu, p.forward ? 1 : -1);
            const wezel &first = p.forward ? o.wezly.front() : o.wezly.back();
            if (p.attached) {
                // The walk starts at the node it attaches to.
                const wezel &at = odcinki[std::size_t(p.to_profile)].wezly[std::size_t(p.to_node)];
                ASSERT_EQ(first.dx, at.dx);
                ASSERT_EQ(first.dy, at.dy);
            } else {
                // Not attached: right of everything placed before it, at no node of theirs.
                for (std::size_t q = 0; q < odcinki.size(); ++q)
                    if (before[q])
                        for (const wezel &w : odcinki[q].wezly)
                            ASSERT_FALSE(first.dx == w.dx && first.dy == w.dy) << q;
            }
            before[std::size_t(p.profile)] = true;
        }
    }
}
