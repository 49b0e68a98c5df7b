#pragma once
#include "core/records/kolizja.h"
#include "templates/tag_engine.h"

#include <QString>
#include <cstdint>

// The crossing labels: a crossing's `opis` with its "@" placeholders filled from the
// crossing (the drawing, the tag engine's "tk_opis", the crossings editor's questions).

// The reference terrain of a crossing of profile tab at chainage x, as the options choose
// it: the design terrain always (0), for planned crossings only (1), or never (2, the
// existing terrain). `no_ordinate` (11111.0) where the chosen line gives none.
double teren_odniesienia(uint16_t tab, double x, bool projektowana, const TagProject &project);

// The label `opis` of crossing `k` of profile nr_tab with its placeholders replaced, in
// this order: "@m" medium; the "@p" family (pipe bottom "@pd", axis "@po", "@p" as the
// main window shows pipe ordinates) at every occurrence; "@l" chainage; "@k" angle, "@d"
// and "@o" dimensions, "@w" height (general number form); the "@r" family (bottom "@rd",
// axis "@ro", "@r" as the crossings editor shows it) at every occurrence; "@t" reference
// terrain; "@h" vertical clearance; the "@z" family of depths at every occurrence. The
// other placeholders are filled at their first occurrence only. Where the pipe lies
// outside the profile the "@p" family stays; where the terrain is missing "@t" and the
// "@z" family stay. Changes nothing. The profile is one of `project`'s, whose options and
// view choose the references.
QString uzupelnij_opis_kolizji(const QString &opis, const kolizja &k, uint16_t nr_tab,
                               const TagProject &project);
// The same for crossing nr of profile nr_tab; empty when it does not exist.
QString uzupelnij_opis_kolizji(const QString &opis, std::size_t nr, uint16_t nr_tab,
                               const TagProject &project);
