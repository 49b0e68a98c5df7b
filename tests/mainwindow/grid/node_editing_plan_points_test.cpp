#include "mainwindow/grid/node_grid_test_support.h"

#include "core/creation/node_creation.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_test_support.h"
#include "files/cells/cell_text.h"
#include "files/cells/cell_text_hint.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_support.h"
#include "mainwindow/grid/node_editing.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace typed_branch_joined_by_name {

using L = LogicalColumn;

std::optional<double> coordinate(const wezel &w, PlanAxis a) { return w.wspl.coordinate(a); }

// The surveyed collector K26 .. K32 of a survey (name, X, Y, H), read by the text import.
const char *const collector_lines = "Nr\tX\tY\tH\n"
                                    "K26\t6540750.70\t5760109.45\t113.62\n"
                                    "K27\t6540780.77\t5760120.39\t113.47\n"
                                    "K28\t6540810.84\t5760131.34\t113.28\n"
                                    "K29\t6540840.91\t5760142.28\t113.04\n"
                                    "K30\t6540870.98\t5760153.23\t112.80\n"
                                    "K31\t6540901.05\t5760164.17\t112.58\n"
                                    "K32\t6540928.10\t5760156.92\t112.44\n";

struct Case {
    char separator;
    platform::Answer copy; // the answer to "copy K30's data?" when the branch names its K30
    PlanAxis moved;        // the collector's K30 coordinate changed
    bool x_first;          // B3's X typed before its Y
};

std::string name_of(const ::testing::TestParamInfo<Case> &info)
{
    const Case &c = info.param;
    return std::string(c.separator == ',' ? "Comma" : "Dot") + (c.copy == platform::Answer::Yes ? "Tak" : "Nie") +
           (c.moved == PlanAxis::x ? "XMoved" : "YMoved") + (c.x_first ? "XFirst" : "YFirst");
}

// The collector of a survey, and a branch B1, B2, B3, K30 typed in the grid without
// coordinates (25 m segments, the slope of 1 % kept, B1 at 113.00) and joined to it by the
// name of its last node. Typed through the node table's commit, as the window commits.
class SurveyedCollectorAndTypedBranch : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        platform::set_decimal_separator(GetParam().separator);
        grid_test::reset_node_table_world();
        clear_undo_lists();
        platform::set_ui(&ui);
        topcje.CalcLengthAngleFromCoords = true;
        Form1.rg_ManuallyValueDistance = 0;
        import_collector();
        type_branch();
    }
    void TearDown() override
    {
        platform::set_ui(nullptr);
        grid_test::reset_node_table_world();
        clear_undo_lists();
        platform::set_decimal_separator('.');
    }

    // Numbers as the user types them, in the separator of the system.
    static QString typed(const char *number)
    {
        QString text = QString::fromLatin1(number);
        return text.replace(QLatin1Char('.'), platform::decimal_separator());
    }

    static void type(uint16_t profile, int node, L l, const QString &text)
    {
        aktywny_profil = profile;
        const CellEditPlace place = cell_edit_place(node);
        commit_cell_edit(place, pozycje_kolumn[l], text);
    }

    void import_collector()
    {
        ASSERT_TRUE(text_import_test::load(dir.filePath(QStringLiteral("kolektor_K.txt")), collector_lines));
        ASSERT_TRUE(text_import_test::assign({L::wez, L::wsplx, L::wsply, L::ter}));
        tImport.target = ImportTarget::rb_ToCurrentProfile;
        ASSERT_TRUE(b_OKClick().changed);
        ASSERT_EQ(odcinki[0].wezly.size(), 7u);
        ASSERT_EQ(odcinki[0].wezly[4].wez, "K30");
    }

    void type_branch()
    {
        odcinki.push_back(odcinki[0]);
        odcinek &b = odcinki[1];
        b.idp = uint16_t(odcinki[0].idp + 1);
        b.nazwa = QStringLiteral("B");
        b.stala = 2; // slope kept
        b.wezly.clear();
        for (uint16_t i = 0; i < 4; ++i) {
            b.wezly.push_back(czysty_wezel());
            b.wezly.back().id = uint16_t(i + 1);
        }
        ui.answers = {GetParam().copy};
        const char *names[] = {"B1", "B2", "B3", "K30"};
        for (int i = 0; i < 4; ++i)
            type(1, i, L::wez, QString::fromLatin1(names[i]));
        type(1, 0, L::dno, typed("113.00"));
        for (int i = 0; i < 3; ++i) {
            type(1, i, L::dlug, QStringLiteral("25"));
            type(1, i, L::spad, QStringLiteral("1"));
        }
        ASSERT_DOUBLE_EQ(branch(2).dlug, 25.0);
        ASSERT_NEAR(branch(3).dno.s1, 112.25, 1e-9);
    }

    static const wezel &branch(int n) { return odcinki[1].wezly[std::size_t(n)]; }
    static const wezel &collector(int n) { return odcinki[0].wezly[std::size_t(n)]; }

    // The branch's K30 and its segment from B3 as they should stand: B3-K30 keeps its typed
    // 25 m until B3 stands in plan; B1 and B2 were given no coordinate.
    void expect_branch(const char *step, double b3_length) const
    {
        SCOPED_TRACE(step);
        EXPECT_NEAR(branch(2).dlug, b3_length, 0.005);
        EXPECT_NEAR(branch(3).dno.s1, 113.0 - 0.5 - 0.01 * b3_length, 0.005);
        EXPECT_NEAR(branch(3).odl, 50.0 + b3_length, 0.005);
        for (int n = 0; n < 2; ++n)
            for (const PlanAxis a : {PlanAxis::x, PlanAxis::y})
                EXPECT_FALSE(coordinate(branch(n), a)) << "B" << n + 1;
    }

    platform::ScriptedUi ui;
    QTemporaryDir dir;
};

// A namesake used to take the one coordinate edited: the branch's K30 without a plan point
// became (X, 0), B3 typed in plan was measured to it, and B3-K30 was 5,760 km long with
// K30's invert at -57,488 m. A plan point is handed over whole or not at all, and a node
// typed half stands nowhere.
TEST_P(SurveyedCollectorAndTypedBranch, TheBranchKeepsItsTypedLengthUntilB3StandsInPlan)
{
    const Case &c = GetParam();
    const bool x = c.moved == PlanAxis::x;
    type(0, 4, x ? L::wsplx : L::wsply, typed(x ? "6540871.00" : "5760153.50"));
    const double k30x = x ? 6540871.00 : 6540870.98;
    const double k30y = x ? 5760153.23 : 5760153.50;
    // The collector's K30 stands where it was typed, and its namesake in the branch with it.
    EXPECT_EQ(coordinate(collector(4), PlanAxis::x), k30x);
    EXPECT_EQ(coordinate(collector(4), PlanAxis::y), k30y);
    EXPECT_EQ(coordinate(branch(3), PlanAxis::x), k30x);
    EXPECT_EQ(coordinate(branch(3), PlanAxis::y), k30y);
    expect_branch("the collector's K30 moved", 25.0);

    const L first = c.x_first ? L::wsplx : L::wsply;
    const L second = c.x_first ? L::wsply : L::wsplx;
    const auto b3 = [&](L l) { return typed(l == L::wsplx ? "6540850.98" : "5760140.23"); };
    ui.messages.clear();
    type(1, 2, first, b3(first));
    EXPECT_EQ(coordinate(branch(2), c.x_first ? PlanAxis::x : PlanAxis::y),
              c.x_first ? 6540850.98 : 5760140.23);
    EXPECT_FALSE(coordinate(branch(2), c.x_first ? PlanAxis::y : PlanAxis::x));
    expect_branch("B3 typed half", 25.0);
    EXPECT_EQ(coordinate(branch(3), PlanAxis::x), k30x) << "a half point is handed to no namesake";
    // The grid and the side panel show the coordinate typed as typed and the one missing
    // empty, and the status bar tells what the node waits for.
    EXPECT_EQ(tekst_komorki(1, 2, first), b3(first) + QStringLiteral("0"));
    EXPECT_EQ(tekst_komorki(1, 2, second), QString());
    EXPECT_EQ(tekst_komorki(1, 1, second), QStringLiteral("0") + platform::decimal_separator() + "000");
    const QString waits = QString::fromUtf8("Węzeł ma tylko jedną współrzędną. Otrzyma punkt w planie, gdy zostanie "
                                            "wpisane także pole \"%1\".")
                              .arg(nazwy_kolumn[code_of(second)]);
    EXPECT_EQ(ui.texts("hint"), QStringList{waits});
    EXPECT_EQ(podpowiedz_komorki(1, 2, second), waits);

    type(1, 2, second, b3(second));
    const double plan = std::hypot(k30x - 6540850.98, k30y - 5760140.23);
    EXPECT_NEAR(plan, x ? 23.87 : 24.00, 0.005);
    expect_branch("B3 typed whole", plan);
    EXPECT_EQ(coordinate(collector(4), PlanAxis::x), k30x);
    EXPECT_EQ(coordinate(collector(4), PlanAxis::y), k30y);

    // Undo takes B3's point back a coordinate at a time, and the typed length with it.
    ASSERT_GE(cofnij(), 0);
    expect_branch("B3's second coordinate undone", 25.0);
    ASSERT_GE(cofnij(), 0);
    EXPECT_FALSE(coordinate(branch(2), PlanAxis::x));
    EXPECT_FALSE(coordinate(branch(2), PlanAxis::y));
    ASSERT_GE(ponow(), 0);
    ASSERT_GE(ponow(), 0);
    expect_branch("B3 redone whole", plan);
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const char separator : {',', '.'})
        for (const platform::Answer copy : {platform::Answer::Yes, platform::Answer::No})
            for (const PlanAxis moved : {PlanAxis::x, PlanAxis::y})
                for (const bool x_first : {true, false})
                    out.push_back({separator, copy, moved, x_first});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, SurveyedCollectorAndTypedBranch, ::testing::ValuesIn(cases()), name_of);

} // namespace typed_branch_joined_by_name
