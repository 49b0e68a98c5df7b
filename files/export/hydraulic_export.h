#pragma once
#include <QString>

#include <vector>

struct odcinek;
struct projekt;

// The hydraulic exports: the water-supply network as an EPANET input file and the
// gravity networks (sewer and storm water) as an EPA SWMM input file. Both read the
// project they are handed and write nothing into it: the export command hands the open
// project as the drawing of the network scheme it makes first left it (node positions in
// `dx`, `dy`), with its manholes worked out in a look at it.
//
// Ids are the node names (a nameless node: its profile's id, "." and its own id); a
// name the engine cannot read is written with "_" for blanks, ";", '"', "[" and characters
// beyond ASCII (Polish letters lose their marks), cut to EPANET's 31 characters and
// numbered "~2", "~3" when taken; a link is named after its two nodes, "A-B", and
// numbered likewise when two profiles run between the same nodes. The line that
// defines a changed id ends with a comment giving the name in the project. A link is a
// pump where the node it leaves needs a pumping station (core/objects/pump_stations.h),
// judged by the export itself. Numbers have "." and two decimals, except SWMM's
// cross-section geometry (three: metres to the millimetre, so that DN 315 stays 0.315)
// and its flows (six, m³/s); lines end with CR LF; the file is UTF-8 without a
// byte-order mark.

enum class HydraulicExport {
    written,    // the file holds the network
    no_network, // the project has no pipe of such a network: no file was written
    failed,     // the file could not be written (*error says why; an earlier file stays)
};

// EPANET (`create_epa_water`): the drawn water-supply profiles. Sections [OPTIONS]
// (UNITS CMH), [RESERVOIRS] (tank nodes "zbiornikw", head = terrain + 30 m),
// [JUNCTIONS] (elevation = terrain, demand = the node's inflows summed over every water
// profile that holds it), [PIPES] (roughness 100), [PUMPS] (POWER 100) and
// [COORDINATES]. A network part without a tank takes the node where its supply enters
// (the one no link enters, the largest summed flow first) as its reservoir; nodes no
// pipe reaches are left out, since the engine refuses them.
HydraulicExport create_epa_water(const std::vector<odcinek> &profiles, const projekt &project, const QString &plik_,
                                 QString *error = nullptr);

// EPA SWMM (`create_epa_swmm`): the drawn sewer and storm-water profiles. Sections
// [OPTIONS] (FLOW_UNITS CMS, 10:00:00 to 15:00:00), [JUNCTIONS] (invert: a sump's
// manhole bottom, else the lower invert of the node; maximum depth up to the node's
// highest known terrain, left out where that is unknown), [OUTFALLS] (every node that a
// conduit enters and none leaves, FREE), [CONDUITS] (Manning's n of the pipe system
// when its roughness is one, else 0.013; offsets above the node's invert; initial flow
// in m³/s), [PUMPS] (ideal transfer pumps), [DWF] (the inflows entered at the nodes,
// constant, in m³/s), [COORDINATES] and [XSECTIONS] (CIRCULAR).
HydraulicExport create_epa_swmm(const std::vector<odcinek> &profiles, const projekt &project, const QString &plik_,
                                QString *error = nullptr);
