#pragma once

// Degrees in one radian.
inline constexpr double degrees_per_radian = 57.295779513082320877;
