#pragma once
#include <cstdint>

class DXF_Writer;
struct odcinek;

// The steps of the profile sheet that draw its frame: the chainage row and the lines of
// the band table, the comparison level, the scale texts, the profile name and the ruler,
// the legend and the title block. Each works on the profile being drawn (rysowany_profil)
// with the sheet state of the writer's run (DrawingRun).

// The chainage row under the band table.
void rzad_pikietazu(DXF_Writer &w);
// The horizontal lines of the band table (and of the title column).
void linie_tabeli(DXF_Writer &w);
// The left border of the title column.
void krawedz_kolumny_tytulow(DXF_Writer &w);
// The comparison level caption with its pointer.
void opis_poziomu_porownawczego(DXF_Writer &w);
// The scale texts, the scale bar and their pointer.
void opisy_skal(DXF_Writer &w);
// The profile's name and the vertical ruler of elevations.
void nazwa_i_linijka(DXF_Writer &w);
// The legend above the first profile's title column.
void legenda(DXF_Writer &w);
// The title block after the last drawn profile.
void metryka_arkusza(DXF_Writer &w);
