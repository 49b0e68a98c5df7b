#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <cstdint>

// The one commit of a node-table cell: every value typed into the grid or the side panel,
// pasted, cut or picked from a list reaches the project here. It parses the text, pushes
// the old value for undo, stores the value as the column keeps it (entered value and value
// in effect, the pipe reference, the slope and flow units), renames the node across the
// project when its name changes, and recomputes the profile, which refills the grid.

// Commits text T of slot c (a grid column or a side-panel row) for node N of the active
// profile. Nothing for a profile without nodes or a node outside it. A numeric text that
// does not parse (a half of a pair included; an empty half reads 0) shows the
// number-format error and changes nothing: the grid shows the node's value again. The project's modified
// flag is not set here (selecting the cell did). Without `recompute` the caller runs
// przelicz_po_serii once after a series of commits (a paste of many lines). True when an
// undo entry was made.
bool zatwierdz_komorke(GridSlot c, int N, const QString &T, bool recompute = true);

// While one lives, the commits of a series (a paste of many cells) report only the first
// text that is no number: a paste of a block of words over a column of numbers gave one
// message box per cell. The cells refuse their texts all the same.
class NumberErrorOncePerSeries {
public:
    NumberErrorOncePerSeries();
    ~NumberErrorOncePerSeries();
    NumberErrorOncePerSeries(const NumberErrorOncePerSeries &) = delete;
    NumberErrorOncePerSeries &operator=(const NumberErrorOncePerSeries &) = delete;

private:
    bool outer_;
};

// A node of profile `tab` renamed from O to T takes its manhole (a "sump" node's entry of
// the project's manholes) along: the manhole is renamed, or, when another profile keeps a
// node named O and none is named T, copied under T for this node. Called before the node
// takes its new name.
void rename_manhole(uint16_t tab, uint16_t n, const QString &O, const QString &T);

// The end of a commit of slot c: the running flow sum when c is the flow column, then the
// recomputation of the active profile, which refills the grid and the side panel.
void przelicz_po_zmianie(GridSlot c);
// The same after a series of commits without recomputation; with `to_newest_entry` the
// changes of the recomputation join the newest undo entry (the series' last), so that
// undoing the series step by step gives the project back as it was.
void przelicz_po_serii(GridSlot c, bool to_newest_entry);

// The pre-edit step: a profile without nodes gets its first node; otherwise the node of the
// grid's current row becomes the snapshot `poprzedni_wezel`.
void init_odc();
