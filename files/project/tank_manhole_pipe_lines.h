#pragma once
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"

#include <QStringList>

#include <vector>

// The catalogue objects a project file carries: the tank-like objects of a profile
// (lines "m_os" + index at the end of the profile's section, 57 fields each followed by
// "¤"), the manhole catalogue (section "[sumps]", lines "m_st" + index, 35 fields joined
// by "¤") and the pipe systems (sections "pipe1", "pipe2", ...). Integers of these lines
// are written and read without the decimal-separator normalising of the other lines.
// This is the writer's side; the reader's is files/project/tank_manhole_pipe_lines_read.h.

// Most tank-like objects of one profile and most manholes of a project: their index is
// kept in a node's 16-bit signed `obiekt_idx`.
inline constexpr int max_catalogue_entries = 32767;

void write_tank_lines(const std::vector<mat_osadnik> &osadniki, QStringList &lines);
// "[sumps]" and its lines; the header is written also when there are none.
void write_sump_lines(const std::vector<mat_studzienka> &studzienki, QStringList &lines);
void write_pipe_sections(const std::vector<mat_rura_typosz> &typoszeregi, QStringList &lines);

// The CAD colour index 1..255 nearest to a colour (platform::nearest_cad_colour_index):
// black is 7, white 255; never 0 (by block), which names no colour.
uint8_t nearest_cad_colour(colour_value kolor);
