#pragma once
#include <QString>

#include <vector>

// One text into one cell of the node grid: its grid column, its node of the active profile.
struct CellText {
    int col = 0;
    int node = 0;
    QString text;
};

// Writes texts into cells of the node grid as one command (a paste or a cut of a range).
// Every text is checked first: the cells whose text the commit refuses (no number in a
// numeric column) keep their values and are reported once, by column and row; the others
// are stored, the profile is recomputed once, and one undo step takes the whole command
// back. The renames ask about nodes of the same name once for the whole command ("Tak dla
// wszystkich", "Nie dla wszystkich"). An object reference (kind|profile|index) in the
// object column takes its object over into the node. With `append`, that many empty nodes
// are first added at the end of the profile, within the same command (cells may lie in
// them). A single cell without a reference or added nodes is an ordinary commit, with its
// own message.
void write_cells(const std::vector<CellText> &cells, std::size_t append = 0);

// The list of refused cells, by column (its caption) and node rows counted from 1, as the
// report of write_cells shows it; empty for no cells.
QString refused_cells_report(const std::vector<CellText> &refused);
