#pragma once
#include "core/records/kolizja.h"

#include <QString>

// The medium of the crossing clipboard while it holds no crossing.
inline const QString schowek_kolizji_pusty = QStringLiteral("null!");
// The crossing clipboard of the crossings editor: one whole crossing, kept for the whole
// run (also across profiles); the swap buffer of a move. Empty (medium "null!") from the
// start.
extern kolizja schowek_kolizji;

// Empty again, as at the program's start.
void reset_schowek_kolizji();
