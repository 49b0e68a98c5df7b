#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"

#include <QString>

// Reads the annotation lines of a profile section ("ko", "ro", "pr", "te", "gr", "rz"),
// each list from index 0 while its key exists, one entry per key; a value without any
// "¤" gives a blank entry. Fields absent from a line take their defaults: a crossing's
// angle and a boundary's angle 90, a cross section's groundwater -111, a terrain
// description's hatching "brak", zero or empty for the others.
void read_profile_lists(const ProjectFileText &file, const QString &section, odcinek &o, ProjectReadLog &log);
