// A change of values in bulk is one undo step holding every field it and its recomputation
// changed, number or text, in every profile it reached: undone, the whole project is as it
// was before it, and redone, as it was after it.
#include "core/columns/column_model.h"
#include "core/editing/node_changes.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "files/project/project_writer.h"
#include "global_state_support.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/opened_generated_project_support.h"
#include "mainwindow/grid/node_table.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

namespace {

using L = LogicalColumn;

// The whole project as a step leaves it: its file, which holds every profile, node,
// manhole and setting saved, and each profile's fingerprint, which holds to the bit every
// value of a node that an edit writes (the file keeps fewer digits).
struct ProjectState {
    QByteArray file;
    std::vector<std::size_t> prints;
    bool operator==(const ProjectState &o) const { return file == o.file && prints == o.prints; }
};

ProjectState whole_project()
{
    ProjectState s{project_file_contents(QStringLiteral("bulk.trs")), {}};
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        s.prints.push_back(profile_fingerprint(uint16_t(p)));
    return s;
}

// Where two states part: the first differing line of their files, or the profiles whose
// fingerprints differ.
std::string first_difference(const ProjectState &a, const ProjectState &b)
{
    const QList<QByteArray> la = a.file.split('\n');
    const QList<QByteArray> lb = b.file.split('\n');
    for (qsizetype i = 0; i < std::min(la.size(), lb.size()); ++i)
        if (la[i] != lb[i])
            return "line " + std::to_string(i) + ": " + la[i].left(160).toStdString() + " / " +
                   lb[i].left(160).toStdString();
    if (la.size() != lb.size())
        return "line counts " + std::to_string(la.size()) + " / " + std::to_string(lb.size());
    std::string profiles;
    for (std::size_t p = 0; p < std::min(a.prints.size(), b.prints.size()); ++p)
        if (a.prints[p] != b.prints[p])
            profiles += " " + std::to_string(p);
    return "fingerprints of profiles" + profiles;
}

class BulkChangeUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        platform::set_decimal_separator('.');
        // Saved and opened: the values then hold the file's rounding, which the
        // recomputation keeps.
        ASSERT_TRUE(open_generated_project(300, 3, QStringLiteral("kw"), dir.path(), mirrors));
    }
    void TearDown() override { reset_global_state(); }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

// Random changes in bulk (numbers set, multiplied or added, texts set; selected rows or
// whole columns of the shown profile, of its network or of every profile; with and without
// a condition) mixed with undos and redos: after each undo the whole project is the one
// before the step it took back, after each redo the one after the step it did again.
TEST_F(BulkChangeUndoTest, UndoAndRedoPutBackTheWholeProjectOfEveryStep)
{
    std::mt19937 random(130);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const auto number = [&random](double from, double to) {
        return QString::number(std::uniform_real_distribution<double>(from, to)(random), 'f', 2);
    };
    const L numeric[] = {L::ter, L::ter, L::terp, L::dno, L::dno, L::zag, L::lin, L::fi, L::flow, L::spad,
                         L::dlug, L::wsplx, L::wsply, L::szer};
    const L texts[] = {L::wez, L::mat, L::kom};
    // The project before each step that can be taken back, the last first out; and after
    // each step taken back, for the redo.
    std::vector<ProjectState> before{whole_project()};
    std::vector<ProjectState> after;
    int changes = 0, undos = 0, redos = 0, text_changes = 0;
    for (int step = 0; step < 240; ++step) {
        const int kind = pick(10);
        if (kind < 4) {
            const uint16_t p = uint16_t(pick(int(odcinki.size())));
            if (aktywny_profil != p) {
                aktywny_profil = p;
                odswiez_dane_aktywnego();
            }
            const bool text = pick(3) == 0;
            const L column = text ? texts[pick(int(std::size(texts)))] : numeric[pick(int(std::size(numeric)))];
            reset_tnewvalue_state();
            mi_ChangeValueClick(pozycje_kolumn[column], QString());
            tNewValue.rg_NewValue = text ? 0 : pick(3);
            if (text)
                tNewValue.e_NewValue = column == L::wez ? QStringLiteral("B%1").arg(pick(40)) : QStringLiteral("t%1").arg(pick(3));
            else
                tNewValue.e_NewValue = tNewValue.rg_NewValue == 1 ? number(0.9, 1.1)
                                       : tNewValue.rg_NewValue == 2 ? number(-0.5, 0.5)
                                                                    : number(1.0, 120.0);
            tNewValue.rg_ChangeInSelection_Column = pick(2);
            tNewValue.rg_ChangeInCurrent_All = pick(3);
            if (!text && pick(4) == 0) {
                tNewValue.e_CurrentValue = number(1.0, 100.0);
                tNewValue.cb_CondLowerThan = pick(2) == 0;
                tNewValue.cb_CondBiggerThan = !tNewValue.cb_CondLowerThan;
            }
            const int count = int(odcinki[p].wezly.size());
            const int first = 2 + pick(count);
            const int last = std::min(count + 1, first + pick(count));
            const std::size_t entries = lista_cofnij.size();
            TtNewValue_OK(first, last);
            if (lista_cofnij.size() == entries)
                continue; // refused, or nothing changed
            ++changes;
            text_changes += text;
            before.push_back(whole_project());
            after.clear(); // the steps taken back before are not the next redo's any more
            continue;
        }
        // A step taken back moves the state it left from `before` to `after`, one done
        // again the other way: the whole project is then the last state `before` holds.
        const auto move_step = [](std::vector<ProjectState> &from, std::vector<ProjectState> &to, int (*take)()) {
            to.push_back(from.back());
            from.pop_back();
            return take() >= 0;
        };
        if (kind < 7 && before.size() > 1) {
            ASSERT_TRUE(move_step(before, after, cofnij)) << "undo at step " << step;
            ++undos;
        } else if (kind >= 7 && !after.empty()) {
            ASSERT_TRUE(move_step(after, before, ponow)) << "redo at step " << step;
            ++redos;
        } else {
            continue;
        }
        const ProjectState now = whole_project();
        ASSERT_TRUE(now == before.back()) << "step " << step << ": " << first_difference(now, before.back());
    }
    // The walk took each kind of step often enough to mean something.
    EXPECT_GT(changes, 30);
    EXPECT_GT(text_changes, 3);
    EXPECT_GT(undos, 20);
    EXPECT_GT(redos, 10);
}

} // namespace
