#pragma once
#include <cstdint>

// Marker values stored in project records in place of a real value.

// No ordinate at a chainage; a place outside the profile.
inline constexpr double no_ordinate = 11111.0;
// Clearance of a crossing not yet computed.
inline constexpr double clearance_not_computed = 10000.0;
// Manhole bottom ordinate not yet computed.
inline constexpr double manhole_bottom_not_computed = 5000000.0;
// Groundwater depth of a cross section not given.
inline constexpr double groundwater_not_given = -111.0;
// No pipe system, no main profile, no object (signed index and id fields).
inline constexpr int no_index = -1;
// "All columns" as the edited-column argument of the recomputation and the auto-fill.
inline constexpr uint8_t all_columns = 255;
// "No node" as a 16-bit node index result.
inline constexpr uint16_t no_node = 65535;
// Start values of maxima and minima in the statistics; a statistic still holding its
// start value is shown as 0.
inline constexpr double maximum_start = -1e10;
inline constexpr double minimum_start = 1e10;
