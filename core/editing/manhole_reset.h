#pragma once
#include <cstddef>

// Puts a manhole of the project's list (`biezacy_projekt.studzienki`) back into the state
// before any refresh: bottom ordinate not computed, no inlets found, computed height 0,
// and to be counted by the volumes and drawn once more. What the user gave (its type,
// node and served inlets) stays. An index outside the list does nothing.
void zeruj_studzienke(std::size_t idx_);
// Every manhole of the list; the drawing run calls it before it recomputes the profiles,
// so that each manhole is counted once per run.
void zeruj_studzienki();
