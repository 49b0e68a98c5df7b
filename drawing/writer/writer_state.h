#pragma once
#include "drawing/writer/text_classes.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The drawing-wide state of one writing of the drawing file: the unit and scale factors
// that write_header sets and every routine of the writer multiplies its metres by, the
// collected texts and bend blocks, and what the make-drawing run tells the writer.

// Size of the drawing unit in millimetres (options unit box: "mm" 1 … "km" 1000000).
extern uint32_t jednostka_mm;
// Drawing units per metre of a size: 1000 / jednostka_mm.
extern double jedn_na_metr_x;
extern double jedn_na_metr_y;
// Drawing units per metre of the view's vertical and horizontal scale.
extern double wsp_pionowy;
extern double wsp_poziomy;
// Index of the profile being drawn.
extern uint16_t rysowany_profil;
// The DXF names of the options' line types, by item index.
extern const std::array<QString, 5> nazwy_typow_linii;

// The BLOCK texts of the pipe bends made while the entities are written; the writer puts
// them into the BLOCKS section when it completes the file.
extern QStringList lista_blokow_dxf;
// The texts collected for the rearrangement of descriptions on the profile sheet.
extern std::vector<tekst> lista_tekstow;

// What the make-drawing run sets before the writer runs: the target of the drawing ("in"
// the preview, "out" a CAD program, "print"), and the gap between profiles in
// millimetres of paper.
extern QString cel_rysunku;
extern double odstep_profili;
// The chainages whose values the bands already hold, each Format("%.5f", s) + "¤";
// the make-drawing run starts it as "¤".
extern QString opisane_odleglosci;
// The width of the title column before a profile, table units (cm of paper).
extern float szer_kolumny_tytulow;

// The layer names as the file's LAYER table holds them, keyed by the name of the
// options' layer grid (filled by the LAYER table of each file). A grid name DXF cannot
// hold, or one already used, is written under a valid unique name.
extern QHash<QString, QString> warstwy_dxf;
// The name under which layer `warstwa` stands in the file: the grid's layer of that name
// (valid_warstwa: "0" when the grid has none) as the LAYER table wrote it.
QString warstwa_dxf(const QString &warstwa);

// Every global above, and the state of the node symbols, back to its start.
void reset_drawing_writer_state();
