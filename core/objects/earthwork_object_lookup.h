#pragma once
#include "core/objects/node_lookup.h"

#include <QChar>
#include <cstdint>

// The object lookup of the earthwork computations: finds node objects as
// ObjectRecordLookup does, reading the project only, and answers the questions of the
// drainage runs.
class EarthworkObjectLookup : public ObjectRecordLookup {
public:
    using ObjectRecordLookup::ObjectRecordLookup;
    // The manhole kind letter of a node: the `kind` of its manhole entry when its kind,
    // lower-cased, is "sump" and it has one, else '0'.
    QChar manhole_kind(uint16_t tab, uint16_t node);

    // Whether the segment that starts at the node is a drainage run: the node is a
    // distribution manhole (object text holds "sl-rr", or manhole kind 'r') and the next
    // node a closing or collecting one (text holds "sl-rbou" or "sl-rcolv", or kind 'z').
    bool czy_jest_drenaz(uint16_t tab, uint16_t node);
};

// A one-off drainage test through a fresh EarthworkObjectLookup of the profiles and
// manholes given.
bool czy_jest_drenaz(uint16_t tab, uint16_t node, const std::vector<odcinek> &profiles,
                     const projekt &project);
