#pragma once
#include "core/recompute/kept_records.h"
#include "core/recompute/settled_profile.h"
#include "core/records/plan_point.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// What the coordinate step left at a node when it last went over the profile
// (recompute_coordinates.cpp): the node's coordinates as it read them and the values it
// wrote (the segment from the node, the angle at it).
struct CoordinatesLeft {
    PlanPoint at;
    double dlug, dx, dy, kierunek, kat;
};

// What the recomputation keeps of one profile from one call to the next, held by the profile
// (`odcinek::recompute_memory`). Each part is compared by value with what it stands for
// before it is trusted, so that none can be stale: whatever changed the profile since (an
// edit, an undo, an option, a node written behind the recomputation's back) only means that
// what changed is worked out again.
struct RecomputeMemory {
    // The records of the rule of the file's rounding (kept_records.h), one set for each value
    // the rule keeps.
    KeptRecords<3> chainages, lengths;
    KeptRecords<6> depths, inverts, terrains;
    KeptRecords<5> slopes, inlets;
    // What the coordinate step left at each node, by the node's place.
    std::vector<CoordinatesLeft> coordinates;
    // The profile as the recomputation of its last cell edit left it.
    SettledProfile settled;

    // Forgets everything, keeping the room it took: what one profile kept is none of
    // another's, but the room serves it as well.
    void clear()
    {
        for (KeptRecords<3> *r : {&chainages, &lengths})
            r->clear();
        for (KeptRecords<6> *r : {&depths, &inverts, &terrains})
            r->clear();
        for (KeptRecords<5> *r : {&slopes, &inlets})
            r->clear();
        coordinates.clear();
        settled.clear();
    }
};

// The memory of profile `tab`, made where it has none. One profile holds one at a time: the
// one whose edits it serves (the profile shown), so that what it costs is that of one profile
// whichever number of profiles was edited: the profile that held it gives it up, emptied.
RecomputeMemory &recompute_memory(uint16_t tab);
