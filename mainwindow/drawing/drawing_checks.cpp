/*
 * Rebuilds the drawing's entries in the error list from the project's profiles, and makes the
 * scale cells of the drawing options usable for a run. The checks read `odcinki` and change only
 * the error list. The scale reset writes into the shared options grid, so its caller must keep the
 * returned cells and put them back after drawing.
 */
#include "mainwindow/drawing/drawing_checks.h"

#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"

#include <cmath>

namespace {

// Red sits in the lowest byte and green in the next: 65535 = 255 + 255 * 256, hence yellow.
constexpr uint32_t red = 255;
constexpr uint32_t yellow = 65535;

error_spec one_node_entry(std::size_t profile)
{
    error_spec e;
    e.kod = u'2';
    e.klucz = read_lang_msg(QStringLiteral("msg_NoValueError"), QString::fromUtf8("brak wartości"));
    e.tekst = read_lang_msg(QStringLiteral("msg_NoValueErrorDesc"), QString::fromUtf8("brak wartości w drugim węźle"));
    e.odcinek_idx = int16_t(profile);
    e.wezel_idx = 0;
    e.miejsce = error_place_of(profile, std::nullopt, odcinki);
    e.kolor = red;
    return e;
}

error_spec radius_entry(std::size_t profile, std::size_t node)
{
    error_spec e;
    e.kod = u'r';
    e.klucz = read_lang_msg(QStringLiteral("msg_RadiusTooSmallError"), QString::fromUtf8("zbyt mały promień gięcia"));
    e.tekst = read_lang_msg(QStringLiteral("msg_RadiusTooSmallErrorDesc"),
                            QString::fromUtf8("wartość promienia gięcia musi być większa od połowy długości odcinka"));
    e.odcinek_idx = int16_t(profile);
    e.wezel_idx = int16_t(node);
    e.miejsce = error_place_of(profile, node, odcinki);
    e.kolor = yellow;
    return e;
}

} // namespace

void drawing_error_checks()
{
    // Old entries go first, so repeated runs don't pile up duplicates; clearing 's' also restarts
    // the count in wezly_bez_studzienki.
    for (const char16_t kind : {u'l', u'm', u's', u'd', u'2', u'r'})
        error_del(QChar(kind));
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        if (odcinki[p].wezly.size() == 1)
            error_add(one_node_entry(p));
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const auto &nodes = odcinki[p].wezly;
        // Radius 0 is skipped, as any length would reach its limit of 0. With radius 5, length 10
        // is reported and 9.9 is not.
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].rad != 0.0 && std::fabs(nodes[n].dlug) >= std::fabs(2.0 * nodes[n].rad))
                error_add(radius_entry(p, n));
    }
}

std::vector<DrawingScaleCell> reset_drawing_scale_cells()
{
    std::vector<DrawingScaleCell> replaced;
    StringGridState &grid = topcje.sag_DrawingProperties;
    for (int col = 1; col <= 3; ++col)
        for (int row = 1; row <= 2; ++row) {
            if (col >= grid.col_count() || row >= grid.row_count())
                continue;
            double value = 0.0;
            if (!platform::parse_number(grid.cell(col, row), &value) || value == 0.0) {
                // The old text is saved before "100" overwrites it.
                replaced.push_back({col, row, grid.cell(col, row)});
                grid.set_cell(col, row, QStringLiteral("100"));
            }
        }
    return replaced;
}
