#pragma once
#include "core/model/mat_osadnik.h"
#include "core/model/mat_rura_typosz.h"
#include "core/model/mat_studzienka.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"

#include <QString>
#include <QStringList>

#include <vector>

// The catalogue objects a project file carries: the tank-like objects of a profile
// (lines "m_os" + index at the end of the profile's section, 57 fields each followed by
// "¤"), the manhole catalogue (section "[sumps]", lines "m_st" + index, 35 fields joined
// by "¤") and the pipe systems (sections "pipe1", "pipe2", ...). Integers of these lines
// are written and read without the decimal-separator normalising of the other lines.

// Most tank-like objects of one profile and most manholes of a project: their index is
// kept in a node's 16-bit signed `obiekt_idx`.
inline constexpr int max_catalogue_entries = 32767;

void write_tank_lines(const std::vector<mat_osadnik> &osadniki, QStringList &lines);
// "[sumps]" and its lines; the header is written also when there are none.
void write_sump_lines(const std::vector<mat_studzienka> &studzienki, QStringList &lines);
void write_pipe_sections(const std::vector<mat_rura_typosz> &typoszeregi, QStringList &lines);

// The "m_os" lines of a profile section, from index 0 while the key exists. A value
// without any "¤" gives a blank entry. Fails (in the log) beyond max_catalogue_entries.
std::vector<mat_osadnik> read_tank_lines(const ProjectFileText &file, const QString &section, ProjectReadLog &log);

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

// The CAD colour index 0..255 nearest to a colour, by the sum of the differences of red,
// green and blue (the first of equal ones).
uint8_t nearest_cad_colour(colour_value kolor);
