#pragma once
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"
#include "files/project/tank_manhole_pipe_lines.h"

#include <QString>

#include <vector>

// The reader's side of the catalogue objects of a project file (the lines are described in
// files/project/tank_manhole_pipe_lines.h).

// The "m_os" lines of a profile section, from index 0 while the key exists. A value
// without any "¤" gives a blank entry. Fails (in the log) beyond max_catalogue_entries.
std::vector<mat_osadnik> read_tank_lines(const ProjectFileText &file, const QString &section, ProjectReadLog &log);
// Fails the reading (false) where the "m_os" lines of a profile section run beyond
// max_catalogue_entries.
bool check_tank_count(const ProjectFileText &file, const QString &section, ProjectReadLog &log);

// The manhole record of one "m_st" value. Fields absent from the value are zero or empty
// (a blank record has diameter 0 and kind '0'); `bottom_thickness` equals `thickness`
// when the value has fewer than 29 fields; an empty colour is white.
mat_studzienka linia2sump(const QString &linia_z_ini, int line, ProjectReadLog &log);
// The same, with value problems ignored (their fields take their defaults).
mat_studzienka linia2sump(const QString &linia_z_ini);

// One entry per key of [sumps], filled from "m_st0" upward while the key exists. Fails
// (in the log) beyond max_catalogue_entries.
std::vector<mat_studzienka> read_sump_lines(const ProjectFileText &file, ProjectReadLog &log);

// Sections pipe1, pipe2, ... while they exist. Fails (in the log) beyond
// max_pipe_systems.
std::vector<mat_rura_typosz> read_pipe_sections(const ProjectFileText &file, ProjectReadLog &log);
