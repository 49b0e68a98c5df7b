#pragma once
#include "platform/work_steps.h"

#include <QChar>
#include <cstdint>
#include <functional>
#include <vector>

// Flows summed along the networks. Profiles of one network type form a network: a branch
// joins another profile at the node where it ends (its outlet), recognised by equal node
// names. Flows are in m³/h; `przelicznik_przeplywu` converts them only for display.

// Position 0 .. 6 of a network letter in `litery_sieci`, 7 for any other letter.
uint8_t getflowindex(QChar typ);

// Sets the profile's `kierunek_sumowania`: 1 (node 0 towards the last node) when its flow
// direction `pl2r_wart` and its network's summation flag are both set or both clear, else
// 0. A letter that is none of the seven counts as flag 0. An index outside the project
// does nothing.
void przelicz_przeplywy_ustalenie_kierunku_sumowania(uint16_t tab);

// Running sums `sflow` of one profile's nodes in its summation direction: each node adds
// its own `flow` and its joined flow `flow_przylaczy`, except the outlet node (the last
// node summed), whose joined flows belong to the profile it joins; a one-node profile's
// node adds its joined flow.
void przelicz_przeplywy_tylko_suma(uint16_t tab);

// The whole pass: joined flows reset and summation directions set for every profile,
// every profile's branches summed into it (recursively, each profile once; a profile
// already on the chain being summed is not entered again, which ends cycles),
// then the running sums of every profile, whichever profile is active. A branch is a drawn profile with nodes, of
// the same network type (one of the seven), whose outlet node has a name equal to the name
// of a node of the profile it joins. With the options of the options dialog, the outlet
// invert of each branch (other than the main profile) is adjusted to the pipe it joins,
// and its terrain is copied from the joined node, after the summation, each branch after
// the profile it joins (network_joins.h); a branch whose outlet that changed is
// recomputed before the branches of it are placed. Builds an index of the branches by
// outlet name once, so the pass grows linearly with the project.
void przelicz_przeplywy();
// The same in steps (platform/work_steps.h), the branches whose outlets changed recomputed in
// parts of about `nodes_per_part` nodes.
platform::WorkSteps przelicz_przeplywy_steps(long long nodes_per_part);
// The same pass over the networks the profiles `tabs` belong to (every profile of their
// network types) only: what the whole pass gives there, the other networks left as they
// are, for an edit that changed nothing the others read.
void przelicz_przeplywy_sieci(const std::vector<uint16_t> &tabs);
// The branches' outlets of the same networks placed as that pass places them, the flows
// left as they were summed: for an edit that changed no flow and no node name (an invert,
// a terrain), which leaves every sum as it stands, so that what it costs is the walk.
void place_network_outlets(const std::vector<uint16_t> &tabs);

// What follows every pass over the networks once the program sets it: the refresh of the
// crossings linked to places of other profiles (annotations), whose copies of the pipe
// there follow the inverts a pass and the edit before it leave, so that a later look at
// the drawing, which refreshes them too, finds nothing to change. Empty: nothing.
void set_after_network_pass(std::function<void()> follower);
// Runs it now: after an edit that recomputed a profile without a pass over the networks.
void odswiez_po_przejsciu_sieci();

// Adds the flows of the branches joined to profile tab2 into its `flow_przylaczy`,
// recursively, and places their outlets as the whole pass does; tab_without is the
// calling profile, equal to tab2 for a top-level call.
void przelicz_przeplywy_sumowanie_przylaczy(uint16_t tab2, uint16_t tab_without);
