#pragma once
#include "core/model/odcinek.h"

#include <QStringList>

// The annotation lines of a profile section: every "ko" line (crossings), then "ro"
// (protective tubes), "pr" (cross sections), "te" (terrain descriptions), "gr" (plot
// boundaries) and "rz" (extra ordinates), each key the prefix and the entry's index from
// 0, the fields joined by "¤" (a "pr" line ends with one more "¤").
void write_profile_lists(const odcinek &o, QStringList &lines);
