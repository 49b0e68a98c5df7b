#pragma once
#include "core/columns/column_ids.h"
#include "core/records/dwie_wart.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct NodePicture;

// The one commit of a node-table cell: every value typed into the grid or the side panel,
// pasted, cut or picked from a list reaches the project here. It parses the text, pushes
// the old value for undo, stores the value as the column keeps it (entered value and value
// in effect, the pipe reference, the slope and flow units), renames the node across the
// project when its name changes, and recomputes the profile, which refills the grid.

// Commits text T of slot c (a grid column or a side-panel row) for node N of the active
// profile. Nothing for a profile without nodes or a node outside it. A numeric text that
// does not parse (a half of a pair included; an empty half reads 0) or lies beyond the
// measures of a network (commit_refuses) shows the number-format error and changes nothing: the grid shows the node's value again. The
// project's modified flag is not set here (selecting the cell did). True when an undo
// entry was made.
bool zatwierdz_komorke(GridSlot c, int N, const QString &T);
// The same commit for node N of profile `tab`, whichever profile is shown: an edit whose
// commit comes after the user has gone to another profile is written where it was made.
bool zatwierdz_komorke(uint16_t tab, GridSlot c, int N, const QString &T);
// The store of the commit alone, for a command that writes many cells as one step and
// then recomputes once (przelicz_po_zmianie) and makes its own undo step: no undo entry,
// no recomputation, and a text the commit refuses is neither stored nor reported. True
// when stored.
bool store_cell(GridSlot c, int N, const QString &T);
// While one lives, the commits are one command over many cells (a paste into a range):
// the first question their renames ask about nodes of the same name in other profiles
// offers "Tak dla wszystkich" and "Nie dla wszystkich", and that answer holds for every
// later question of the command.
class CommitSeries {
public:
    CommitSeries();
    ~CommitSeries();
    CommitSeries(const CommitSeries &) = delete;
    CommitSeries &operator=(const CommitSeries &) = delete;
};
// The X-scale denominator number v gives a node: v rounded in the rounding mode in force;
// none where that lies beyond the whole numbers a node keeps (32 bits), which the file
// could not give back.
std::optional<int32_t> node_scale_of(double v);
// Whether column l refuses number v, typed or worked out for it: v lies beyond the measures
// of a network (beyond_measures), or gives no X-scale denominator in the scale column.
bool column_refuses(LogicalColumn l, double v);
bool column_refuses(LogicalColumn l, const dwie_wart &v);
// Whether the commit refuses text T in slot c: a numeric slot (the pipe system aside)
// whose text is neither empty nor a number or a pair of numbers, or one with a side that
// the column refuses (column_refuses).
bool commit_refuses(GridSlot c, const QString &T);
// Whether the commit of T in slot c for node N of the active profile may stop for the
// user: a number it refuses (its message), or a name (new, or kept as it is) that another
// node of the project bears or that the node's old name shares with another node (the
// rename's questions).
bool commit_may_stop(GridSlot c, int N, const QString &T);
bool commit_may_stop(uint16_t tab, GridSlot c, int N, const QString &T);
// The end of a commit of slot c (every slot: of several columns): the recomputation of the
// active profile, which refills the grid and the side panel, then the pass over its
// networks when c is the flow or name column or when the branches' outlets follow the
// pipes they join. `before`, the pictures taken before the commit of the nodes it may write
// (picture_nodes), has the other profiles pictured recomputed first (`renaming`: the
// commit renamed a node; settle_pictured_profiles, which adds the pictures of the profiles
// it recomputed besides), and tells when no node where outlets are placed changed, which
// needs no pass for the outlets. `edited_node`, the node of a commit
// of one cell, lets the recomputation go over only what that cell reaches (przelicz_cell).
void przelicz_po_zmianie(GridSlot c, std::vector<NodePicture> *before = nullptr, bool renaming = false,
                         int edited_node = -1);
// The same for an edit of profile `tab`.
void przelicz_po_zmianie(uint16_t tab, GridSlot c, std::vector<NodePicture> *before, bool renaming,
                         int edited_node = -1);

// The pre-edit step: a profile without nodes gets its first node; otherwise the node of the
// grid's current row becomes the snapshot `poprzedni_wezel`.
void init_odc();
