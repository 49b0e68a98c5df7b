#pragma once
#include "core/records/mat_rura_typosz.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The pipe-size table `TtPipesParams`: one row per stock length of each size of a pipe
// system, columns size, wall thickness, length and catalogue index; the first row of a size
// shows the size and its thickness.
using PipeSizeRow = std::array<QString, 4>;

// The rows of a pipe system's four lists; one empty row when it has none.
std::vector<PipeSizeRow> pipe_size_rows(const mat_rura_typosz &t);
// The four lists rebuilt from the rows: a row whose size differs from the row above starts
// a size; the rows after it with no size or the same size add their lengths and indexes
// (joined by "|"). A size without any length is left out.
void pipe_size_lists(const std::vector<PipeSizeRow> &rows, mat_rura_typosz &t);
// The table as text, columns separated by tabs, rows by line breaks; and back (pasted from
// cell (row, col) on, the rows growing as needed).
QString pipe_size_text(const std::vector<PipeSizeRow> &rows);
void paste_pipe_sizes(std::vector<PipeSizeRow> &rows, int row, int col, const QString &text);

// The fittings chooser `Ttarmatura`: its catalogue of codes and names.
struct FittingEntry {
    QString code;
    QString name;
};
const std::vector<FittingEntry> &fittings_catalogue();
// The name of a code, "brak" for a code the catalogue does not know.
QString fitting_name(const QString &code);
// The codes of a fittings text ("r;zas;" gives r, zas), and back.
QStringList fitting_codes(const QString &text);
QString fittings_text(const QStringList &codes);
