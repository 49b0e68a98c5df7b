#pragma once
#include <QChar>

struct wezel;
struct projekt;

// Where the network needs a pumping station. One rule for the bill of materials (which
// counts the stations and flags the nodes) and the hydraulic exports (which write a pump
// instead of a pipe), so that the exported file never depends on whether the bill was
// made.

// The kind letter of the manhole record of a "sump" node (`obiekt_idx` into the project's
// manholes); a null character for any other node or a sump without a record.
QChar rodzaj_studzienki(const wezel &w);
// The same with `project`'s manholes.
QChar rodzaj_studzienki(const wezel &w, const projekt &project);

// Whether a pumping station lies at the node: its object is a manhole and either its
// manhole is of the pump kind 'p' (`manhole_kind`, as rodzaj_studzienki gives it) or the
// invert rises across the node (the outgoing `dno`.s2 above the incoming s1 with
// `znak_spadku` +1, below it with -1) and the node is no water-meter chamber
// "wodomierzowa".
bool pompownia_w_wezle(const wezel &w, QChar manhole_kind);
