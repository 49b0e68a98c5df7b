/*
 * Converts layers between rows of the layer grid and stored texts, and restricts layer names to
 * those in the grid. On the way in, a split text is padded to five fields and then checked field
 * by field, with a default for each one that fails. On the way out, a row's cells are joined in
 * the same field order, the line type as its index instead of its name.
 */
#include "files/styles/drawing_styles_layers.h"

#include "core/state/topcje_state.h"
#include "files/settings/format/settings_values.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_text.h"

#include <algorithm>
#include <cmath>

QString valid_warstwa(const QString &warstwa, const StringGridState &grid)
{
    if (warstwa.isEmpty())
        return QStringLiteral("0");
    // Row 0 is skipped, so a layer named like the column title is not matched by it.
    for (int row = 1; row < grid.row_count(); ++row)
        if (grid.cell(1, row) == warstwa)
            return warstwa;
    return QStringLiteral("0");
}

QStringList layer_names()
{
    QStringList names;
    const StringGridState &grid = topcje.sag_Layers;
    for (int row = 1; row < grid.row_count(); ++row)
        names << grid.cell(1, row);
    return names;
}

// Counting starts at row_from, which gets 1: with row_from 2, row 3 gets 2.
void przenumeruj_grida(StringGridState &grid, int kol, int row_from)
{
    for (int row = std::max(row_from, 0); row < grid.row_count(); ++row)
        grid.set_cell(kol, row, QString::number(row - row_from + 1));
}

// Each step appends at most one field, so name and colour must already be present for the defaults
// to land in their places: two fields grow to five.
QStringList padded_layer_fields(QStringList fields)
{
    if (fields.size() < 3)
        fields << QStringLiteral("0");
    if (fields.size() < 4)
        fields << QStringLiteral("1");
    if (fields.size() < 5)
        fields << QString(TopcjeState::check_off);
    return fields;
}

namespace {

std::optional<long long> integer_within(const QString &text, long long min, long long max)
{
    const auto value = parse_settings_integer(text);
    return value && *value >= min && *value <= max ? value : std::nullopt;
}

bool is_width(const QString &text)
{
    const auto value = parse_settings_decimal_real(text);
    return value && std::isfinite(*value) && *value >= 0.0;
}

bool is_mark(const QString &text)
{
    return text == QString(TopcjeState::check_on) || text == QString(TopcjeState::check_off);
}

} // namespace

// The flag is only ever set, never cleared, so the caller must initialise it and may collect
// several layers in one flag. The pointer must not be null.
QStringList layer_cells(const QStringList &fields, const QString &default_colour, bool *malformed)
{
    const QStringList &line_types = TopcjeState::cb_LineType_items();
    // A missing field reads as empty, so a short list is never indexed past its end.
    auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    const auto colour = integer_within(field(1), 0, 256);
    const auto line_type = integer_within(field(2), 0, line_types.size() - 1);
    // Replaced before the check, so an empty width does not count as malformed.
    const QString width = field(3).isEmpty() ? QStringLiteral("1") : field(3);
    const bool width_ok = is_width(width);
    const bool lock_ok = is_mark(field(4));
    if (!colour || !line_type || !width_ok || !lock_ok)
        *malformed = true;
    // The colour is written back from its parsed number; a colour such as "300" is out of range
    // and becomes default_colour.
    return {field(0), colour ? QString::number(*colour) : default_colour,
            line_types[line_type ? static_cast<int>(*line_type) : 0], width_ok ? width : QStringLiteral("1"),
            lock_ok ? field(4) : QString(TopcjeState::check_off)};
}

QString layer_value(const StringGridState &grid, int row)
{
    const qsizetype line_type = TopcjeState::cb_LineType_items().indexOf(grid.cell(3, row));
    const QStringList fields{grid.cell(1, row), grid.cell(2, row), QString::number(line_type < 0 ? 0 : line_type),
                             grid.cell(4, row), grid.cell(5, row)};
    QStringList items;
    // Separators inside a cell are replaced before joining, so the value splits back into exactly
    // five fields.
    for (const QString &f : fields)
        items << list_item_text(f, style_item_separator);
    return items.join(style_item_separator);
}
