// Every command that writes a plan coordinate, run on a family of projects of mixed sources:
// a collector surveyed at the scale of a national grid, branches typed without coordinates
// and joined to it by name, a node given (0, 0), a node given one coordinate alone, terrain
// left empty. A node's point is whole or it stands nowhere: no command leaves a node with a
// coordinate it was not given (a namesake takes a point whole or not at all), a segment
// without two plan points keeps its typed length, undo and redo put back exactly what
// stood, and the project saved, opened and saved again gives the same bytes.
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/editing/node_operations.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/queries/plan_points.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/dxf_import/dxf_import.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_save.h"
#include "files/open_save/project_step.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_support.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/grid/cell_range.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/name_hash.h"
#include "platform/ui.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>

namespace coordinate_commands {

using L = LogicalColumn;

// A node of the family, by the stable ids of its profile and itself.
struct NodeKey {
    uint16_t idp = 0;
    uint16_t id = 0;
    auto operator<=>(const NodeKey &) const = default;
};

// What a command gives a node: one coordinate (its number, or none), or a point: as it is
// (a node pasted, a line drawn), or only when it is whole (a namesake's data taken over);
// and whether it gives the length of the node's segment too (a node pasted).
struct Given {
    NodeKey node;
    std::optional<PlanAxis> axis;
    std::optional<double> value;
    std::optional<PlanPoint> point;
    bool only_whole = false;
    bool length = false;
};

struct NodeState {
    PlanPoint point;
    double dlug = 0.0;
    QString name;
    std::size_t profile = 0;
    std::optional<NodeKey> next; // the node the segment from this one runs to
};

using Picture = std::map<NodeKey, NodeState>;

Picture picture()
{
    Picture out;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const std::vector<wezel> &w = odcinki[p].wezly;
        for (std::size_t i = 0; i < w.size(); ++i) {
            NodeState s{w[i].wspl, w[i].dlug, w[i].wez.text(), p, std::nullopt};
            if (i + 1 < w.size())
                s.next = NodeKey{odcinki[p].idp, w[i + 1].id};
            out[{odcinki[p].idp, w[i].id}] = s;
        }
    }
    return out;
}

// Whether both coordinates of the point are given, asked of each coordinate: the rule of the
// type is what these checks hold it to.
bool both_given(const PlanPoint &p) { return p.x() && p.y(); }

std::string shown(const PlanPoint &p)
{
    const auto c = [](std::optional<double> v) { return v ? QString::number(*v, 'f', 3).toStdString() : "-"; };
    return "(" + c(p.x()) + "; " + c(p.y()) + ")";
}

// A number as typed, in the separator of the system.
QString typed(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), platform::decimal_separator());
}

double cm(double v) { return std::round(v * 100.0) / 100.0; }

// A collector K1 .. Kn surveyed eastwards (slope kept, terrain every other node), and one or
// two branches B<b>.1 .. typed without coordinates (lengths and the slope of 1 % typed),
// each ending at a namesake of an inner node of the collector that took the collector's
// point ("Tak") or none ("Nie"). The first branch's first node was given its X or its Y
// alone, its second node (0, 0).
void build_family(unsigned seed)
{
    std::mt19937 rng(seed);
    const auto uniform = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    // A sewer profile whose slopes are kept.
    const auto sewer = [](uint16_t idp, const QString &name) {
        odcinek o;
        o.idp = idp;
        o.nazwa = name;
        o.networktype = QLatin1Char('k');
        o.stala = 2;
        o.przed_importem = 1;
        return o;
    };
    odcinki.clear();
    odcinek k = sewer(1, QStringLiteral("K"));
    const int n = 8 + int(rng() % 5);
    double x = cm(6540000.0 + uniform(0.0, 900.0)), y = cm(5760000.0 + uniform(0.0, 900.0));
    double heading = uniform(0.0, 6.28);
    for (int i = 0; i < n; ++i) {
        wezel w = czysty_wezel();
        w.id = uint16_t(i + 1);
        w.wez = QStringLiteral("K%1").arg(i + 1);
        w.wspl = PlanPoint::of(x, y);
        if (i % 2 == 0) {
            const double t = cm(118.0 - 0.05 * i);
            w.ter = w.ter_ef = {t, t};
        }
        w.fi = {300.0, 300.0};
        w.spad = 0.5;
        if (i == 0)
            w.dno = {113.5, 113.5};
        k.wezly.push_back(w);
        heading += uniform(-0.3, 0.3);
        const double step = uniform(20.0, 40.0);
        x = cm(x + step * std::cos(heading));
        y = cm(y + step * std::sin(heading));
    }
    odcinki.push_back(k);
    const int branches = 1 + int(rng() % 2);
    for (int b = 1; b <= branches; ++b) {
        odcinek o = sewer(uint16_t(b + 1), QStringLiteral("B%1").arg(b));
        const int m = 3 + int(rng() % 3);
        for (int i = 0; i < m; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("B%1.%2").arg(b).arg(i + 1);
            w.dlug = i + 1 < m ? double(20 + rng() % 16) : 0.0;
            w.spad = 1.0;
            w.fi = {200.0, 200.0};
            if (rng() % 3 != 0) {
                const double t = cm(118.5 - 0.1 * i);
                w.ter = w.ter_ef = {t, t};
            }
            if (i == 0)
                w.dno = {114.0, 114.0};
            o.wezly.push_back(w);
        }
        const std::size_t joint = 1 + rng() % std::size_t(n - 2);
        wezel &last = o.wezly.back();
        last.wez = k.wezly[joint].wez;
        if (rng() % 2 == 0)
            last.wspl = k.wezly[joint].wspl;
        if (b == 1) {
            const PlanAxis axis = rng() % 2 ? PlanAxis::x : PlanAxis::y;
            o.wezly[0].wspl = PlanPoint().with(axis, axis == PlanAxis::x ? cm(x - 40.0) : cm(y - 40.0));
            o.wezly[1].wspl = PlanPoint::of(0.0, 0.0);
        }
        odcinki.push_back(o);
    }
    recompute_profiles(false);
    przelicz_przeplywy();
}

class CoordinateCommands;

struct Road {
    const char *what;
    // Runs the road's commands on the family as opened, each through `command`.
    std::function<void(CoordinateCommands &, std::mt19937 &)> run;
};

class CoordinateCommands : public ::testing::TestWithParam<unsigned> {
protected:
    void TearDown() override
    {
        clear_undo_lists();
        reset_global_state();
        platform::set_decimal_separator('.');
    }

    // The family saved and opened, as a user finds it; the plan coordinates in the grid when
    // `in_grid`, in the side panel as they are laid out at first otherwise.
    void open_family(unsigned seed, char separator, bool in_grid)
    {
        reset_global_state();
        platform::set_decimal_separator(separator);
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        topcje.CalcLengthAngleFromCoords = true;
        Form1.rg_ManuallyValueDistance = 0;
        build_family(seed);
        ASSERT_TRUE(write_with_safety_copy(file()).ok);
        reset_global_state();
        platform::set_decimal_separator(separator);
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        connect_state_mirrors(mirrors);
        ASSERT_TRUE(otworz(file()));
        przypisz_kolumny(false, false);
        if (in_grid) {
            sg1ColumnMoved(col_of(L::wsplx), 1);
            sg1ColumnMoved(col_of(L::wsply), 2);
        }
        odswiez_dane(aktywny_profil, aktywny_profil, true);
        clear_undo_lists();
    }

    QString file() const { return dir.filePath(QStringLiteral("rodzina.trs")); }
    static int col_of(L l) { return pozycje_kolumn[l].value; }
    static uint16_t profile_of(const QString &prefix)
    {
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            if (odcinki[p].nazwa == prefix)
                return uint16_t(p);
        return 0;
    }
    static int node_named(uint16_t p, const QString &name)
    {
        const std::vector<wezel> &w = odcinki[p].wezly;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (w[i].wez == name)
                return int(i);
        return -1;
    }
    static NodeKey key(uint16_t p, int n) { return {odcinki[p].idp, odcinki[p].wezly[std::size_t(n)].id}; }
    static void show(uint16_t p, int n, L l)
    {
        aktywny_profil = p;
        odswiez_dane(p, p, true);
        sg1.select_cell(col_of(l), n + sg1.FixedRows);
    }

    // Checks the project after the command against the picture before it.
    static void expect_given_only(const Picture &before, const Picture &after, const std::vector<Given> &given)
    {
        for (const auto &[key, now] : after) {
            const auto was = before.find(key);
            const auto given_here = [&](std::optional<PlanAxis> axis) {
                const Given *found = nullptr;
                for (const Given &g : given)
                    if (g.node == key && (!axis || !g.axis || g.axis == axis))
                        found = &g;
                return found;
            };
            if (was == before.end()) {
                // A node the command made: it stands in plan or nowhere, or holds what it was given.
                const Given *g = given_here(std::nullopt);
                if (g && g->point)
                    EXPECT_EQ(now.point, *g->point) << now.name.toStdString();
                else if (!g)
                    EXPECT_TRUE(both_given(now.point) || (!now.point.x() && !now.point.y()))
                        << "new node " << now.name.toStdString() << " at " << shown(now.point);
                continue;
            }
            if (now.point == was->second.point)
                continue;
            // A namesake takes the whole point of a node the command gave one to.
            bool namesake = false;
            for (const Given &g : given) {
                const auto target = after.find(g.node);
                namesake = namesake || (target != after.end() && g.node.idp != key.idp &&
                                        bears_name(now.name, target->second.name) && both_given(target->second.point) &&
                                        now.point == target->second.point);
            }
            if (namesake)
                continue;
            if (const Given *g = given_here(std::nullopt); g && g->point) {
                // A point given as it is, or taken over whole (the node's own kept otherwise).
                const bool taken = !g->only_whole || both_given(*g->point);
                EXPECT_TRUE(taken ? now.point == *g->point : now.point == was->second.point)
                    << now.name.toStdString() << " " << shown(now.point);
                continue;
            }
            for (const PlanAxis axis : {PlanAxis::x, PlanAxis::y}) {
                if (now.point.coordinate(axis) == was->second.point.coordinate(axis))
                    continue;
                const Given *g = given_here(axis);
                EXPECT_TRUE(g && g->axis && now.point.coordinate(axis) == g->value)
                    << "node " << now.name.toStdString() << " went from " << shown(was->second.point) << " to "
                    << shown(now.point) << ", which it was not given";
            }
        }
    }

    // Every segment that both pictures hold and that is not measured in plan after the
    // command keeps its length, but where the command gave it.
    static void expect_typed_lengths_kept(const Picture &before, const Picture &after,
                                          const std::vector<Given> &given = {})
    {
        for (const auto &[key, now] : after) {
            const auto was = before.find(key);
            if (was == before.end() || !now.next || was->second.next != now.next)
                continue;
            if (std::any_of(given.begin(), given.end(), [&](const Given &g) { return g.node == key && g.length; }))
                continue;
            const NodeState &end = after.at(*now.next);
            if (both_given(now.point) && both_given(end.point) && now.point != end.point)
                continue;
            EXPECT_EQ(now.dlug, was->second.dlug)
                << "the segment from " << now.name.toStdString() << " " << shown(now.point) << " to "
                << end.name.toStdString() << " " << shown(end.point);
        }
    }

    // The points alike, the lengths within `tolerance` (a file keeps 15 digits of them).
    static void expect_same(const Picture &a, const Picture &b, const char *when, double tolerance = 0.0)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(a.size(), b.size());
        for (const auto &[key, s] : a) {
            const auto t = b.find(key);
            ASSERT_NE(t, b.end());
            EXPECT_EQ(s.point, t->second.point) << s.name.toStdString();
            EXPECT_LE(std::abs(s.dlug - t->second.dlug), tolerance * std::max(1.0, std::abs(s.dlug)))
                << s.name.toStdString() << " " << s.dlug << " " << t->second.dlug;
        }
    }

    QByteArray saved_bytes()
    {
        const QString copy = dir.filePath(QStringLiteral("zapis.trs"));
        EXPECT_TRUE(write_with_safety_copy(copy).ok);
        QFile f(copy);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

public:
    // One command of a road: what it gave which nodes checked against the project before
    // it, then the command undone and redone.
    void command(const std::function<std::vector<Given>()> &run)
    {
        const Picture before = picture();
        const std::size_t steps = lista_cofnij.size();
        ui.fake.answers = {platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Yes};
        const std::vector<Given> given = run();
        const Picture after = picture();
        expect_given_only(before, after, given);
        expect_typed_lengths_kept(before, after, given);
        if (lista_cofnij.size() > steps || (!lista_cofnij.empty() && steps == max_undo_entries)) {
            ASSERT_GE(cofnij(), 0);
            expect_same(before, picture(), "undone");
            ASSERT_GE(ponow(), 0);
            expect_same(after, picture(), "redone");
        }
    }

protected:
    void run_road(const Road &road, unsigned seed, char separator, bool in_grid)
    {
        SCOPED_TRACE(testing::Message() << road.what << ", family " << seed << ", separator " << separator);
        open_family(seed, separator, in_grid);
        std::mt19937 rng(seed * 7919u + 1u);
        road.run(*this, rng);
        // Saved, opened and saved again: the same file.
        const Picture held = picture();
        const QByteArray first = saved_bytes();
        ASSERT_TRUE(otworz(dir.filePath(QStringLiteral("zapis.trs"))));
        expect_same(held, picture(), "opened again", 1e-9);
        EXPECT_EQ(saved_bytes(), first);
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clip;
};

// A node a coordinate is typed into: of the first branch the node given one coordinate
// (B1.1), the node given (0, 0) (B1.2) and the joint, and K3 of the collector.
struct Target {
    const char *profile;
    const char *node; // a name, or "joint" for the branch's last node
};

std::pair<uint16_t, int> find(const Target &t)
{
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (odcinki[p].nazwa != QString::fromLatin1(t.profile))
            continue;
        const std::vector<wezel> &w = odcinki[p].wezly;
        if (QString::fromLatin1(t.node) == QLatin1String("joint"))
            return {uint16_t(p), int(w.size()) - 1};
        for (std::size_t i = 0; i < w.size(); ++i)
            if (w[i].wez == QString::fromLatin1(t.node))
                return {uint16_t(p), int(i)};
    }
    return {0, 0};
}

const Target targets[] = {{"B1", "B1.1"}, {"B1", "B1.2"}, {"B1", "joint"}, {"K", "K3"}};

PlanAxis axis_of(L l) { return l == L::wsplx ? PlanAxis::x : PlanAxis::y; }

// A survey coordinate near the collector's.
double survey(std::mt19937 &rng, PlanAxis a)
{
    const PlanPoint first = odcinki[0].wezly[0].wspl;
    return cm(*first.coordinate(a) + std::uniform_real_distribution<double>(-50.0, 50.0)(rng));
}

TEST_P(CoordinateCommands, NoCommandLeavesANodeWithACoordinateItWasNotGiven)
{
    const unsigned seed = GetParam();
    using Value = std::optional<double> (*)(std::mt19937 &, PlanAxis);
    // A number typed gives its coordinate; 0, or nothing, gives none.
    const auto as_given = [](std::optional<double> v) { return v && *v != 0.0 ? v : std::nullopt; };
    // One coordinate typed into the grid or the side panel at each target, as the window
    // commits it.
    const auto typed_road = [this, as_given](L l, Value value, bool panel) {
        return [this, as_given, l, value, panel](CoordinateCommands &, std::mt19937 &rng) {
            for (const Target &t : targets)
                command([&] {
                    const auto [p, n] = find(t);
                    const std::optional<double> v = value(rng, axis_of(l));
                    const QString text = v ? typed(*v) : QString();
                    show(p, n, l);
                    if (panel)
                        sag_PanelAfterEdit(*slot_panel_row(pozycje_kolumn[l]), text);
                    else
                        commit_cell_edit(cell_edit_place(n), pozycje_kolumn[l], text);
                    return std::vector<Given>{{key(p, n), axis_of(l), as_given(v), std::nullopt}};
                });
        };
    };
    const Value a_survey = [](std::mt19937 &rng, PlanAxis a) -> std::optional<double> { return survey(rng, a); };
    const Value a_zero = [](std::mt19937 &, PlanAxis) -> std::optional<double> { return 0.0; };
    const Value nothing = [](std::mt19937 &, PlanAxis) -> std::optional<double> { return std::nullopt; };

    // "Zmień wartość" over the column of the first branch (`all`: of every profile): a value
    // set, a multiply, an add; a coordinate not given has nothing to multiply or add to.
    const auto bulk = [this, as_given](L l, int kind, double v, bool all) {
        return [this, as_given, l, kind, v, all](CoordinateCommands &, std::mt19937 &) {
            command([&] {
                std::vector<Given> given;
                const uint16_t b = profile_of(QStringLiteral("B1"));
                show(b, 0, l);
                mi_ChangeValueClick(pozycje_kolumn[l], QString());
                tNewValue.e_NewValue = typed(v);
                tNewValue.e_CurrentValue.clear();
                tNewValue.rg_NewValue = kind;
                tNewValue.rg_ChangeInSelection_Column = 1;
                tNewValue.rg_ChangeInCurrent_All = all ? 2 : 0;
                TtNewValue_FormShow();
                for (std::size_t p = 0; p < odcinki.size(); ++p) {
                    if (!all && p != b)
                        continue;
                    for (std::size_t i = 0; i < odcinki[p].wezly.size(); ++i) {
                        const std::optional<double> was = odcinki[p].wezly[i].wspl.coordinate(axis_of(l));
                        const std::optional<double> now = kind == 0   ? std::optional(v)
                                                          : !was      ? std::nullopt
                                                          : kind == 1 ? std::optional(*was * v)
                                                                      : std::optional(*was + v);
                        given.push_back({key(uint16_t(p), int(i)), axis_of(l), as_given(now), std::nullopt});
                    }
                }
                EXPECT_TRUE(TtNewValue_OK(2, 2));
                return given;
            });
        };
    };
    // Alt+Down (Alt+Up) at every node of the first branch in turn.
    const auto neighbour = [this](L l, bool down) {
        return [this, l, down](CoordinateCommands &, std::mt19937 &) {
            const uint16_t b = profile_of(QStringLiteral("B1"));
            const int count = int(odcinki[b].wezly.size());
            for (int n = 0; n < count; ++n) {
                const int to = down ? n + 1 : n - 1;
                if (to < 0 || to >= count)
                    continue;
                command([&] {
                    show(b, n, l);
                    const std::optional<double> copied = odcinki[b].wezly[std::size_t(n)].wspl.coordinate(axis_of(l));
                    EXPECT_TRUE(copy_to_neighbour(down));
                    return std::vector<Given>{{key(b, to), axis_of(l), copied, std::nullopt}};
                });
            }
        };
    };
    const Road roads[] = {
        {"X typed into the grid", typed_road(L::wsplx, a_survey, false)},
        {"Y typed into the grid", typed_road(L::wsply, a_survey, false)},
        {"0 typed into X", typed_road(L::wsplx, a_zero, false)},
        {"Y emptied", typed_road(L::wsply, nothing, false)},
        {"a value pasted into a cell of X",
         [this](CoordinateCommands &, std::mt19937 &rng) {
             for (const Target &t : targets)
                 command([&] {
                     const auto [p, n] = find(t);
                     const double v = survey(rng, PlanAxis::x);
                     show(p, n, L::wsplx);
                     clip.fake.content = typed(v);
                     a_CellPasteExecute();
                     return std::vector<Given>{{key(p, n), PlanAxis::x, v, std::nullopt}};
                 });
         }},
        {"X and Y pasted over every row of the first branch",
         [this](CoordinateCommands &, std::mt19937 &rng) {
             command([&] {
                 std::vector<Given> given;
                 const uint16_t b = profile_of(QStringLiteral("B1"));
                 show(b, 0, L::wsplx);
                 std::vector<CellText> cells;
                 for (int n = 0; n < int(odcinki[b].wezly.size()); ++n)
                     for (const L l : {L::wsplx, L::wsply}) {
                         // Now and then a cell left empty: that coordinate is not given.
                         const std::optional<double> v =
                             rng() % 4 == 0 ? std::nullopt : std::optional(survey(rng, axis_of(l)));
                         cells.push_back({col_of(l), n, v ? typed(*v) : QString()});
                         given.push_back({key(b, n), axis_of(l), v, std::nullopt});
                     }
                 write_cells(cells);
                 return given;
             });
         }},
        {"\"Zmień wartość\": X set over the branch", bulk(L::wsplx, 0, 6540500.0, false)},
        {"\"Zmień wartość\": Y multiplied over every profile", bulk(L::wsply, 1, 1.0000001, true)},
        {"\"Zmień wartość\": X added over every profile", bulk(L::wsplx, 2, 12.5, true)},
        {"\"Zmień wartość\": Y set to 0 over the branch", bulk(L::wsply, 0, 0.0, false)},
        {"Alt+Down on X", neighbour(L::wsplx, true)},
        {"Alt+Up on Y", neighbour(L::wsply, false)},
        {"a node inserted before each node of the first branch, and one appended",
         [this](CoordinateCommands &, std::mt19937 &) {
             const uint16_t b = profile_of(QStringLiteral("B1"));
             for (int n = int(odcinki[b].wezly.size()) - 1; n >= 0; --n)
                 command([&] {
                     show(b, n, L::wsplx);
                     EXPECT_TRUE(node_new_step(false));
                     return std::vector<Given>{};
                 });
             command([&] {
                 show(b, 0, L::wsplx);
                 EXPECT_TRUE(node_new_step(true));
                 return std::vector<Given>{};
             });
         }},
        {"a node copied over the next node of the first branch",
         [this](CoordinateCommands &, std::mt19937 &) {
             const uint16_t b = profile_of(QStringLiteral("B1"));
             for (int from = 0; from < int(odcinki[b].wezly.size()); ++from)
                 command([&] {
                     show(b, from, L::wsplx);
                     kopiuj_wezel(b, sg1.Row);
                     const int to = (from + 1) % int(odcinki[b].wezly.size());
                     show(b, to, L::wsplx);
                     const PlanPoint copied = odcinki[b].wezly[std::size_t(from)].wspl;
                     ProjectStep step(QStringLiteral("a_NodePaste"));
                     EXPECT_TRUE(wklej_wezel());
                     step.record();
                     // The node pasted holds the point and the length of the node copied.
                     return std::vector<Given>{{key(b, to), std::nullopt, std::nullopt, copied, false, true}};
                 });
         }},
        {"a node renamed after a namesake, its data taken over",
         [this](CoordinateCommands &, std::mt19937 &) {
             const uint16_t b = profile_of(QStringLiteral("B1"));
             for (const int n : {1, 0})
                 command([&] {
                     show(b, n, L::wez);
                     const QString name = n == 1 ? QStringLiteral("K2") : QStringLiteral("K4");
                     const PlanPoint from = odcinki[0].wezly[std::size_t(node_named(0, name))].wspl;
                     commit_cell_edit(cell_edit_place(n), pozycje_kolumn[L::wez], name);
                     return std::vector<Given>{{key(b, n), std::nullopt, std::nullopt, from, true}};
                 });
         }},
        {"the collector's last node renamed after the node given one coordinate",
         [this](CoordinateCommands &, std::mt19937 &) {
             const uint16_t b = profile_of(QStringLiteral("B1"));
             // The namesake's data taken over: the node keeps its own point.
             command([&] {
                 const int last = int(odcinki[0].wezly.size()) - 1;
                 show(0, last, L::wez);
                 const PlanPoint from = odcinki[b].wezly[0].wspl;
                 commit_cell_edit(cell_edit_place(last), pozycje_kolumn[L::wez], odcinki[b].wezly[0].wez);
                 return std::vector<Given>{{key(0, last), std::nullopt, std::nullopt, from, true}};
             });
         }},
        {"the text import updating nodes by name: X and Y, then X alone",
         [this](CoordinateCommands &, std::mt19937 &rng) {
             for (const bool both : {true, false})
                 command([&] {
                     std::vector<Given> given;
                     const uint16_t b = profile_of(QStringLiteral("B1"));
                     QByteArray text = "Nr\tX\tY\n";
                     for (int n = 0; n + 1 < int(odcinki[b].wezly.size()); ++n) {
                         const double x = survey(rng, PlanAxis::x), y = survey(rng, PlanAxis::y);
                         text += odcinki[b].wezly[std::size_t(n)].wez.text().toUtf8() + '\t' + typed(x).toUtf8();
                         if (both)
                             text += '\t' + typed(y).toUtf8();
                         text += '\n';
                         given.push_back({key(b, n), PlanAxis::x, x, std::nullopt});
                         if (both)
                             given.push_back({key(b, n), PlanAxis::y, y, std::nullopt});
                     }
                     EXPECT_TRUE(text_import_test::load(dir.filePath(QStringLiteral("punkty.txt")), text));
                     EXPECT_TRUE(both ? text_import_test::assign({L::wez, L::wsplx, L::wsply})
                                      : text_import_test::assign({L::wez, L::wsplx}));
                     tImport.target = ImportTarget::rb_UpdateNodes;
                     EXPECT_TRUE(b_OKClick().changed);
                     return given;
                 });
         }},
        {"the DXF plan import of lines from the origin and along the axes",
         [this](CoordinateCommands &, std::mt19937 &) {
             command([&] {
                 const std::vector<DxfChain> chains = {
                     {{0.0, 0.0, 0.0}, {30.0, 0.0, 0.0}, {30.0, 40.0, 0.0}},
                     {{0.0, 0.0, 0.0}, {0.0, -25.0, 0.0}, {12.5, -40.0, 0.0}},
                 };
                 const std::size_t first = odcinki.size();
                 ProjectStep step(QStringLiteral("dxf"));
                 EXPECT_TRUE(import_dxf_chains(chains, DxfImportChoices{}));
                 step.record();
                 // Each new node holds of its drawn point what a node can hold: a node
                 // drawn at the origin or on an axis stands nowhere in plan.
                 std::vector<PlanPoint> drawn;
                 for (const DxfChain &chain : chains)
                     for (const Point3D &p : chain)
                         drawn.push_back(PlanPoint::of(p.x, p.y));
                 std::vector<Given> given;
                 for (std::size_t p = first; p < odcinki.size(); ++p)
                     for (const wezel &w : odcinki[p].wezly) {
                         EXPECT_NE(std::find(drawn.begin(), drawn.end(), w.wspl), drawn.end()) << shown(w.wspl);
                         given.push_back({{odcinki[p].idp, w.id}, std::nullopt, std::nullopt, w.wspl});
                     }
                 return given;
             });
         }},
    };
    for (const char separator : {',', '.'}) {
        for (const Road &road : roads)
            run_road(road, seed, separator, true);
        // The side panel, where the coordinates are laid out at first.
        for (const Road &road : {Road{"X typed into the side panel", typed_road(L::wsplx, a_survey, true)},
                                 Road{"Y emptied in the side panel", typed_road(L::wsply, nothing, true)}})
            run_road(road, seed, separator, false);
    }
}

// "Wymiana danych" moves values between the columns its own table offers: none of them is
// a plan coordinate, and no exchange moves a node's point.
TEST_P(CoordinateCommands, NoDataExchangeMovesAPoint)
{
    open_family(GetParam(), ',', true);
    const uint16_t b = profile_of(QStringLiteral("B1"));
    for (int c = 0; c < int(column_count); ++c) {
        const auto source = ColumnCode(c);
        if (!column_exchange_source(source))
            continue;
        ASSERT_TRUE(mi_ColExchangeClick(source));
        for (int line = 0; line < tcols.lb_ColumnList.size(); ++line) {
            const std::optional<ColumnCode> target = cols_target(line);
            ASSERT_TRUE(target);
            SCOPED_TRACE(testing::Message() << kody_kolumn[source].toStdString() << " into "
                                            << kody_kolumn[*target].toStdString());
            EXPECT_NE(logical_of(*target), L::wsplx);
            EXPECT_NE(logical_of(*target), L::wsply);
            for (const int kept : {0, 1, 2}) {
                tcols.rg_SourceColData = kept;
                const Picture before = picture();
                show(b, 1, L::wsplx);
                cols_exchange(source, *target, 1 + sg1.FixedRows);
                const Picture after = picture();
                expect_given_only(before, after, {});
                expect_typed_lengths_kept(before, after);
                if (!lista_cofnij.empty())
                    ASSERT_GE(cofnij(), 0);
                clear_undo_lists();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, CoordinateCommands, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace coordinate_commands
