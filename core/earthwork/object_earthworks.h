#pragma once
#include <QString>
#include <cstdint>
#include <vector>

class EarthworkObjectLookup;
struct odcinek;
struct projekt;

// What the trench pass of the volume computation hands to the object pass: the mean
// trench width of the owner of the last stretch it processed (m), and that stretch's
// embankment area (m²) and height (m). All 0 when the trench pass did not run.
struct EarthworkHandover {
    double Bref = 0.0;
    double Af = 0.0;
    double hf = 0.0;
};

// What the volume passes read of a node's object, worked out once per profile.
struct NodeObject {
    QString lower;          // object text, lower-cased
    bool tank_like = false; // a kind of the group "osadnikopodobne" (its record is in the profile)
    bool tank = false;      // tank-like, or a built-in tank model ("epurbloc", "sl-fe", "sl-sg")
    bool drainage = false;  // the segment that starts at the node is a drainage run
};
std::vector<NodeObject> node_objects(const std::vector<odcinek> &profiles, uint16_t tab, EarthworkObjectLookup &lookup);

// Adds the earthworks of the objects at the nodes of profile tab to the nodes'
// `objetosci_odcinka` and the profile's tank totals: tank-like objects (object file or
// built-in model), drainage beds with their cross trenches and ventilation, the sand
// filter before a collecting manhole, and manhole pits where they are wider than the
// trench. An object at the last node adds to the node before it. A tank-like node without
// a record and a "sump" without a manhole entry add nothing; a manhole already counted in
// this run counts again with height 0.
void object_earthworks(std::vector<odcinek> &profiles, projekt &project, uint16_t tab, const EarthworkHandover &handover,
                       const std::vector<NodeObject> &objects, EarthworkObjectLookup &lookup);

// Half the angle (degrees) of the circle arc of radius `promien` cut off by a chord at
// distance `odleglosc` from the centre: arccos(odleglosc / promien), the ratio limited to
// [-1, 1]; 0 for a radius that is not positive.
double kat_wycinka_kola(double odleglosc, double promien);
