/*
 * Reads and writes the layer table in topcje.sag_Layers as the numbered keys w0, w1 and so on of
 * one settings section. Reading cuts the grid back to a heading row and the base layer, fills row
 * 1 from w0 and then appends a row for each further accepted value, so a read replaces the earlier
 * layers instead of adding to them. Writing derives each key from the row's position.
 */
#include "files/styles/settings_styles_layers.h"

#include "core/state/topcje_state.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_layers.h"
#include "files/styles/drawing_styles_text.h"

#include <algorithm>

namespace {

using M = SettingsMode;

const QString layers_section = QStringLiteral("warstwy");
constexpr int layer_columns = 6;

QString layer_entry_key(int index) { return QStringLiteral("w") + QString::number(index); }

// The value of the base layer when the file has none.
QString default_base_value()
{
    return QStringList{"Linie", "1", "0", "1", QString(TopcjeState::check_off)}.join(style_item_separator);
}

// Row 1 takes colour, line type, width and lock; its name stays the dialog's.
void read_base_layer(SettingsReadContext &in, StringGridState &grid)
{
    const QString key = layer_entry_key(0);
    const std::optional<QString> value = in.value(layers_section, key);
    bool bad = false;
    QStringList fields = split_list_text(value.value_or(default_base_value()), style_item_separator);
    // A missing w0 takes the default without a report; a value of fewer than two fields is
    // replaced by the default and reported.
    if (fields.size() < 2) {
        bad = true;
        fields = split_list_text(default_base_value(), style_item_separator);
    }
    const QStringList cells = layer_cells(padded_layer_fields(fields), "1", &bad);
    // cells[0] is the name for column 1, so the copy starts at column 2 with cells[1].
    for (int col = 2; col < layer_columns; ++col)
        grid.set_cell(col, 1, cells[col - 1]);
    if (bad)
        in.report_malformed(layers_section, key);
}

// Rows 2 and on, from "w1" while the keys follow one another; a value that has not five
// fields is skipped.
void read_further_layers(SettingsReadContext &in, StringGridState &grid)
{
    for (int i = 1;; ++i) {
        const std::optional<QString> value = in.value(layers_section, layer_entry_key(i));
        // The first gap ends the list: with w1, w2 and w4 in the file, w4 is not read.
        if (!value)
            break;
        const QStringList fields = padded_layer_fields(split_list_text(*value, style_item_separator));
        bool bad = fields.size() != 5;
        if (!bad) {
            // A row whose cells set bad is still added, and reported as well.
            const QStringList cells = layer_cells(fields, "7", &bad);
            grid.set_row_count(grid.row_count() + 1);
            grid.set_row(grid.row_count() - 1, QStringList{QString()} + cells);
        }
        if (bad)
            in.report_malformed(layers_section, layer_entry_key(i));
    }
}

void read_warstwy(SettingsReadContext &in)
{
    StringGridState &grid = topcje.sag_Layers;
    grid.set_col_count(std::max(grid.col_count(), layer_columns));
    grid.set_row_count(2);
    read_base_layer(in, grid);
    read_further_layers(in, grid);
    przenumeruj_grida(grid, 0, 1);
    grid.FixedRows = 1;
    // The grid has at least two rows here, so the upper bound is never below 1.
    grid.Row = std::clamp(grid.Row, 1, grid.row_count() - 1);
}

void write_warstwy(SettingsWriteContext &out)
{
    const StringGridState &grid = topcje.sag_Layers;
    out.begin_list_section(layers_section);
    for (int row = 1; row < grid.row_count(); ++row)
        out.entry(layer_entry_key(row - 1), layer_value(grid, row));
}

} // namespace

SettingsBlock warstwy_block()
{
    return SettingsBlock::custom(QStringLiteral("warstwy layers"), read_warstwy, write_warstwy)
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}
