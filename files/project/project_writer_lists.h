#pragma once
#include "core/model/odcinek.h"

#include <QStringList>

// The annotation lines of a profile section: every "ko" line (crossings), then "ro"
// (protective tubes), "pr" (cross sections), "te" (terrain descriptions), "gr" (plot
// boundaries) and "rz" (extra ordinates), each key the prefix and the entry's index from
// 0, the fields in the order of project_list_fields.h.
void write_profile_lists(const odcinek &o, QStringList &lines);
