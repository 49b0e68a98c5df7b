#pragma once
#include "core/model/project_state.h"

#include <QString>
#include <cstdint>

// Object variables of a node: the parameters of its object, kept as one text per set
// (`var` for level 1, `var2` for level 2) with one variable a line, the lines joined by
// "|". A variable not entered takes the default of the node's kind.

// The level of a node's own first set of variables (`var`).
constexpr uint8_t node_variables = 1;

// Variable number |idx_| of node wez_ of profile odc_. A negative idx_ asks for the
// default only. With surowa the default is empty; otherwise it is the kind's default
// ("0" for variables and kinds without one). An entered, non-empty line is returned with
// "." and "," turned into the system separator, except that a line holding no ";" and no
// "x" that does not read as a number is returned as it stands. Levels other than 1 and 2
// have no variables; a profile or node index outside the project gives the bare default
// ("0", or empty with surowa).
QString wyciag_var(int8_t idx_, uint16_t odc_, uint16_t wez_, bool surowa, uint8_t level,
                   const std::vector<odcinek> &profiles);

// wyciag_var (not surowa) read as a number. An empty text reads 0; any other text that is
// not a number, or a number beyond the measures of a network (beyond_measures), is
// reported with the number-format message and reads 0.
double object_variable_number(int8_t idx_, uint16_t odc_, uint16_t wez_, uint8_t level,
                              const std::vector<odcinek> &profiles);
