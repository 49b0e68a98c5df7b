/*
 * Drives cell commits, undo and redo with a seeded random sequence and compares copies of the
 * whole project taken before and after. A ProjectPicture copies the nodes and manholes out of the
 * global state, and its difference method names the first place where two pictures disagree. The
 * project has to be recomputed until it no longer changes before the first picture is taken;
 * otherwise recomputing during an undo would look like a failed undo. Each round ends by undoing
 * all its edits and comparing with the starting picture, or by taking a new one when the undo list
 * has filled up.
 */
#include "global_state_support.h"
#include "trasomat_paths.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_changes.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_test_support.h"
#include "files/open_save/project_open.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <set>

namespace {

using L = LogicalColumn;

// Everything of the project an edit and its undo can touch: every node's entered and
// derived values, node by node, and the manholes' names.
// The values of two nodes that differ, as "field a|b".
QString fields(const wezel &a, const wezel &b)
{
    // Only the text of a failure message comes from here; same_node_values decides whether nodes
    // differ. A field missing below would therefore still fail the test, but with nothing said
    // about it.
    QStringList out;
    // Both halves are printed when either differs: 101/101 against 101/102 in ter gives "ter
    // 101/101|101/102".
    const auto pair = [&](const char *name, const dwie_wart &x, const dwie_wart &y) {
        if (x.s1 != y.s1 || x.s2 != y.s2)
            out << QString("%1 %2/%3|%4/%5").arg(name).arg(x.s1).arg(x.s2).arg(y.s1).arg(y.s2);
    };
    // The comparison is exact but the text has six significant digits, so 100 and 100.0000001 are
    // listed and read "100|100".
    const auto number = [&](const char *name, double x, double y) {
        if (x != y)
            out << QString("%1 %2|%3").arg(name).arg(x).arg(y);
    };
    // The three texts go in with one arg call, so a "%1" inside a node's own text is not taken for
    // a placeholder.
    const auto text = [&](const char *name, const QString &x, const QString &y) {
        if (x != y)
            out << QString("%1 %2|%3").arg(name, x, y);
    };
    pair("ter", a.ter, b.ter);
    pair("ter_ef", a.ter_ef, b.ter_ef);
    pair("terp", a.terp, b.terp);
    pair("terp_ef", a.terp_ef, b.terp_ef);
    pair("dno", a.dno, b.dno);
    pair("zag", a.zag, b.zag);
    pair("fi", a.fi, b.fi);
    pair("lin", a.lin, b.lin);
    pair("lin_ef", a.lin_ef, b.lin_ef);
    pair("lin2", a.lin2, b.lin2);
    pair("lin2_ef", a.lin2_ef, b.lin2_ef);
    pair("szer", a.szer, b.szer);
    number("dlug", a.dlug, b.dlug);
    number("spad", a.spad, b.spad);
    number("odl", a.odl, b.odl);
    number("kat", a.kat, b.kat);
    number("flow", a.flow, b.flow);
    number("rad", a.rad, b.rad);
    number("rad_h", a.rad_h, b.rad_h);
    number("wsplx", a.wspl.number(PlanAxis::x), b.wspl.number(PlanAxis::x));
    number("wsply", a.wspl.number(PlanAxis::y), b.wspl.number(PlanAxis::y));
    number("scale", a.scale, b.scale);
    number("sflow", a.sflow, b.sflow);
    number("flow_przylaczy", a.flow_przylaczy, b.flow_przylaczy);
    number("dlug2", a.dlug2, b.dlug2);
    number("dx", a.dx, b.dx);
    number("dy", a.dy, b.dy);
    number("kierunek", a.kierunek, b.kierunek);
    number("luk_dx", a.luk_dx, b.luk_dx);
    number("luk_dy", a.luk_dy, b.luk_dy);
    number("linia_a", a.linia_a, b.linia_a);
    number("linia_b", a.linia_b, b.linia_b);
    number("dno_min", a.dno_min, b.dno_min);
    pair("zag_ter", a.zag_ter, b.zag_ter);
    pair("zag_terp", a.zag_terp, b.zag_terp);
    number("tidx", a.tidx, b.tidx);
    number("typosz_idx", a.typosz_idx, b.typosz_idx);
    number("typosz_idx2", a.typosz_idx2, b.typosz_idx2);
    text("mat", a.mat, b.mat);
    text("obiekt", a.obiekt, b.obiekt);
    text("kom", a.kom, b.kom);
    text("wez", a.wez, b.wez);
    text("var", a.var, b.var);
    text("var2", a.var2, b.var2);
    return out.join(", ");
}

// Holds copies of the node vectors, so a picture stays as it was while the project is edited
// further.
struct ProjectPicture {
    std::vector<std::vector<wezel>> nodes;
    QStringList manholes;

    static ProjectPicture take()
    {
        ProjectPicture p;
        for (const odcinek &o : odcinki)
            p.nodes.push_back(o.wezly);
        // The manholes are later compared as a list, so the same ones in another order count as a
        // difference.
        for (const mat_studzienka &s : biezacy_projekt.studzienki)
            p.manholes << s.dane_dodatkowe.nazwa_wezla + "#" + s.inlets;
        return p;
    }

    // The first difference, or an empty text.
    QString difference(const ProjectPicture &other) const
    {
        // The counts are compared first because the loops index the other picture by the sizes of
        // this one.
        if (nodes.size() != other.nodes.size())
            return "profile count";
        for (std::size_t p = 0; p < nodes.size(); ++p) {
            if (nodes[p].size() != other.nodes[p].size())
                return QString("node count of profile %1").arg(p);
            // The id is compared too, so a node replaced by another with equal values is still
            // found; the list of fields is then empty.
            for (std::size_t i = 0; i < nodes[p].size(); ++i)
                if (nodes[p][i].id != other.nodes[p][i].id || !same_node_values(nodes[p][i], other.nodes[p][i]))
                    return QString("profile %1 node %2 (%3): %4").arg(p).arg(i).arg(nodes[p][i].wez,
                                                                                   fields(nodes[p][i], other.nodes[p][i]));
        }
        if (manholes != other.manholes)
            return "manholes";
        return {};
    }
};

// A node without the flows summed into it.
wezel without_sums(wezel w)
{
    // The node comes in by value, so the picture it was taken from keeps its sums.
    w.sflow = 0.0;
    w.flow_przylaczy = 0.0;
    return w;
}

// Every profile recomputed in all its columns, as undo and redo recompute the profile they
// show, with the flows summed over the networks, as opening a project and an edit of a
// flow sum them.
void recompute_all()
{
    // The second pass recomputes the early profiles once more after the later ones have been done.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t p = 0; p < odcinki.size(); ++p) {
            aktywny_profil = uint16_t(p);
            przelicz(uint16_t(p), false, GridSlot::all());
        }
    // Leaves profile 0 active whatever was active before, then sums the flows once all profiles
    // are recomputed.
    aktywny_profil = 0;
    przelicz_przeplywy();
}

// Random cell edits, undos and redos over the sample project: undoing everything always
// gives back the project as it was, and an undo writes only into the profile its entry
// names (plus the namesakes its edit changed).
class EditSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        const QString copy = dir.filePath("osiedle.trs");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_TEST_DATA) + "/../../samples/osiedle.trs", copy));
        // QFile::copy takes over the permissions of its source, so a read-only sample would give a
        // read-only copy.
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(otworz(copy));
        // Run twice to settle the values; the test then checks that one more run changes nothing.
        recompute_all();
        recompute_all();
        ui.fake.messages.clear();
    }
    void TearDown() override { reset_global_state(); }

    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

const std::vector<L> edited_columns{L::ter, L::dno,  L::zag, L::dlug, L::spad,  L::mat,   L::fi,    L::odl,
                                    L::kom, L::wez,  L::terp, L::kat, L::lin,   L::lin2,  L::szer,  L::flow,
                                    L::scale, L::wsplx, L::wsply, L::rad, L::rad_h, L::pipe};

QString random_text(std::mt19937 &rng, L l, const QStringList &names)
{
    // One draw picks the sort of text. For number columns 0 to 7 gives an empty text, 8 to 11 a
    // text that is no number, 12 to 29 two values joined by a slash, and the rest a single value.
    std::uniform_int_distribution<int> pick(0, 99);
    const int kind = pick(rng);
    // Sixty draws in a hundred reuse a name of the project, which makes namesakes, and the others
    // give N0 to N99. The names must not be empty, as their count is the divisor.
    if (l == L::wez)
        return kind < 60 ? names[std::size_t(pick(rng)) % names.size()] : QString("N%1").arg(pick(rng));
    if (l == L::mat || l == L::kom)
        return kind < 10 ? QString() : QString("t%1").arg(pick(rng) % 7);
    if (kind < 8)
        return QString();
    if (kind < 12)
        return "x" + QString::number(kind); // no number: refused
    // Column fi draws from 100 to 600, the other number columns from 0 to 120.
    std::uniform_real_distribution<double> value(l == L::fi ? 100.0 : 0.0, l == L::fi ? 600.0 : 120.0);
    const QString a = QString::number(value(rng), 'f', 2);
    if (kind < 30)
        return a + "/" + QString::number(value(rng), 'f', 2);
    return a;
}

TEST_F(EditSequenceTest, UndoingEverythingGivesBackTheStartingProject)
{
    ProjectPicture start = ProjectPicture::take();
    ASSERT_GT(odcinki.size(), 1u);
    recompute_all();
    ASSERT_EQ(ProjectPicture::take().difference(start), QString()) << "the sample project recomputes to itself";

    QStringList names;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            if (!w.wez.isEmpty())
                names << w.wez;
    ASSERT_FALSE(names.isEmpty());

    // The fixed seed repeats the same steps on each run with the same standard library, so a
    // reported step number can be found again.
    std::mt19937 rng(24);
    std::uniform_int_distribution<int> percent(0, 99);
    int steps = 0;
    for (int round = 0; round < 30; ++round) {
        const int length = 20 + percent(rng);
        for (int step = 0; step < length; ++step, ++steps) {
            // Answers left over from the previous step are dropped, so each step starts with
            // exactly four random ones.
            ui.fake.answers.clear();
            for (int a = 0; a < 4; ++a)
                ui.fake.answers.push_back(percent(rng) < 50 ? platform::Answer::Yes : platform::Answer::No);
            // Draws 0 to 14 undo, 95 to 99 redo, and the 80 between edit a cell.
            const int what = percent(rng);
            if (what < 15 || what >= 95) {
                const ProjectPicture before = ProjectPicture::take();
                const bool is_undo = what < 15;
                const std::deque<UndoItem> &list = is_undo ? lista_cofnij : lista_ponow;
                // Collected before the undo or redo runs, since that call changes the lists. The
                // set holds profile ids, not positions, and stays empty for an empty list, in
                // which case no profile may change.
                std::set<uint16_t> allowed;
                if (!list.empty()) {
                    allowed.insert(list.front().entry.odc_id_);
                    for (const tundo::NodeChange &c : list.front().entry.zmiany)
                        allowed.insert(c.idp);
                }
                const int tab = is_undo ? cofnij() : ponow();
                const ProjectPicture after = ProjectPicture::take();
                // Equal counts are required before the loops below index both pictures.
                ASSERT_EQ(after.nodes.size(), before.nodes.size());
                for (std::size_t p = 0; p < after.nodes.size(); ++p) {
                    ASSERT_EQ(after.nodes[p].size(), before.nodes[p].size());
                    if (allowed.count(odcinki[p].idp) != 0)
                        continue;
                    for (std::size_t i = 0; i < after.nodes[p].size(); ++i) {
                        // The flows summed over the networks follow what was put back.
                        ASSERT_TRUE(same_node_values(without_sums(after.nodes[p][i]), without_sums(before.nodes[p][i])))
                            << "step " << steps << ": undo of profile " << tab << " wrote into profile " << p;
                    }
                }
                continue;
            }
            aktywny_profil = uint16_t(std::size_t(percent(rng)) % odcinki.size());
            const std::size_t count = odcinki[aktywny_profil].wezly.size();
            if (count == 0)
                continue;
            // The factor spreads the draws beyond 99, so later nodes of long profiles can be
            // reached: draw 3 among 40 nodes gives 2991 % 40 = 31.
            const int node = int(std::size_t(percent(rng) * 997) % count);
            // A hundred draws over 22 columns give the first twelve five chances each and the
            // others four, so the order of the list sets the weights.
            const L l = edited_columns[std::size_t(percent(rng)) % edited_columns.size()];
            zatwierdz_komorke(pozycje_kolumn[l], node, random_text(rng, l, names));
            ASSERT_LE(lista_cofnij.size(), max_undo_entries);
        }
        // Within the limit every edit of the round can be taken back.
        if (lista_cofnij.size() < max_undo_entries) {
            // A negative result means nothing is left to undo. Edits brought back by a redo are
            // taken back here as well.
            while (cofnij() >= 0) {
            }
            const QString diff = ProjectPicture::take().difference(start);
            ASSERT_EQ(diff, QString()) << "round " << round << " after " << steps << " steps";
            // The undos have filled the redo list, and clearing it keeps the next round from
            // redoing edits of this one.
            clear_undo_lists();
        } else {
            // Too many edits to take back: the rest of the test starts from here.
            clear_undo_lists();
            // A full list may already have lost its oldest edits, so the old start is out of
            // reach. The new one is recomputed first, like the first start.
            recompute_all();
            start = ProjectPicture::take();
        }
    }
    // Rounds of 20 to 119 steps average about 2085 in all, so another seed or a changed number of
    // draws per step can move the total across this limit. Steps that skip their edit count too.
    EXPECT_GT(steps, 2000);
}

} // namespace
