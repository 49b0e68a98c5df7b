#include "mainwindow/editing/interpolation_commands.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/interpolation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/option_globals.h"
#include "files/language/caption_table.h"
#include "files/open_save/project_open_compat.h"
#include "files/open_save/project_step.h"
#include "mainwindow/grid/node_table.h"

#include <optional>

namespace {

using L = LogicalColumn;

constexpr int interpolation_fixed_rows = 2;

std::optional<uint8_t> line_mode_of(L l)
{
    switch (l) {
    case L::ter: return line_mode::existing_terrain;
    case L::terp: return line_mode::design_terrain;
    case L::lin: return line_mode::line_1;
    case L::lin2: return line_mode::line_2;
    case L::dno: return line_mode::invert;
    default: return std::nullopt;
    }
}

int point_at(const std::vector<teren> &line, double odl)
{
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i].odl == odl)
            return int(i);
    return -1;
}

bool nodes_valid(int a, int b)
{
    return aktywny_profil < odcinki.size() && a >= 0 && a < b && std::size_t(b) < odcinki[aktywny_profil].wezly.size();
}

} // namespace

bool mi_InterpolationBetweenNodesClick(GridSlot slot, int top_row, int bottom_row)
{
    const auto l = logical_in_slot(slot);
    const auto mode = l ? line_mode_of(*l) : std::nullopt;
    const int a = top_row - interpolation_fixed_rows;
    const int b = bottom_row - interpolation_fixed_rows;
    bool done = false;
    if (mode && nodes_valid(a, b)) {
        const uint16_t tab = aktywny_profil;
        std::vector<teren> line = przygotuj_linie_terenu(tab, *mode);
        if (line.size() >= 3) {
            const std::vector<wezel> &nodes = odcinki[tab].wezly;
            const int from = *mode == line_mode::invert ? a : point_at(line, nodes[std::size_t(a)].odl);
            const int to = *mode == line_mode::invert ? b : point_at(line, nodes[std::size_t(b)].odl);
            if (from >= 0 && to > from) {
                UndoStep step(slot, tab, uint16_t(a));
                interpolacja_rzednych_2(line, slot, tab, uint16_t(from), uint16_t(to), true);
                // The profile is recomputed as after an edit of the column: the depths and
                // whatever else follows a terrain or a line stand as the next recomputation
                // leaves them, and the profile's networks follow.
                przelicz_po_zmianie(tab, slot, nullptr, false, -1);
                step.record();
                done = true;
            }
        }
    }
    odswiez_dane_aktywnego();
    return done;
}

QString slope_same_chainage_text()
{
    return read_lang_msg(QStringLiteral("msg_SlopeSameChainage"),
                         QString::fromUtf8("Wybrane węzły leżą w tej samej odległości: spadku nie można wyznaczyć."));
}

SlopeOutcome mi_SlopeInterpolationClick(int top_row, int bottom_row)
{
    const int a = top_row - interpolation_fixed_rows;
    const int b = bottom_row - interpolation_fixed_rows;
    if (!nodes_valid(a, b))
        return SlopeOutcome::nothing;
    std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
    const double run = nodes[std::size_t(b)].odl - nodes[std::size_t(a)].odl;
    if (run == 0.0)
        return SlopeOutcome::same_chainage;
    const double s = znak_spadku * (nodes[std::size_t(a)].dno.s2 - nodes[std::size_t(b)].dno.s1) / run * 100.0;
    UndoStep step(pozycje_kolumn[L::spad], aktywny_profil, uint16_t(a));
    for (int i = a; i < b; ++i)
        nodes[std::size_t(i)].spad = s;
    step.record();
    // The inverts between follow from the slopes at the next recomputation, where the
    // slopes are the kept quantity.
    odswiez_dane_aktywnego();
    return SlopeOutcome::done;
}

bool a_NodeInterpolationExecute(int row)
{
    const int n = row - interpolation_fixed_rows;
    if (aktywny_profil >= odcinki.size() || n < 0 || std::size_t(n) >= odcinki[aktywny_profil].wezly.size())
        return false;
    init_odc();
    // The node's manhole follows its new name (as every later look would make it follow):
    // one step puts back both.
    ProjectStep step(caption_table.caption(QStringLiteral("Form1"), QStringLiteral("a_NodeInterpolation"),
                                           QString::fromUtf8("Interpoluj rzędną terenu")));
    // The node's entered values are interpolated at once, not marked with a "*" for the
    // next opening to clear: a saved project then opens as the program held it. A name
    // that holds the mark (typed so) loses it.
    wezel &w = odcinki[aktywny_profil].wezly[std::size_t(n)];
    if (w.wez.contains(QChar(u'*')))
        w.wez = QString(w.wez.text()).remove(QChar(u'*'));
    else
        clear_entries_to_interpolate(w);
    przelicz(aktywny_profil, false, GridSlot::all());
    przelicz_przeplywy();
    odswiez_studzienki_profilu(aktywny_profil);
    step.record();
    return true;
}
