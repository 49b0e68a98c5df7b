#pragma once
#include "core/records/linia_def.h"
#include "core/state/string_grid_state.h"

#include <QChar>
#include <QString>

#include <array>
#include <vector>

// The line classes of the drawing: fifteen fixed classes that the drawing writer
// addresses by index, followed by the user classes, each drawing the values of one band.

inline constexpr int fixed_line_class_count = 15;

// The indices of the fixed classes, in the order of fixed_line_classes().
enum stala_klasa_linii : int {
    klasa_ter = 0,     // "ter": the terrain
    klasa_rura,        // "rura": the pipe
    klasa_dno_wyk,     // "dno_wyk": the trench bottom and the bedding
    klasa_lin1,        // "lin1"
    klasa_lin2,        // "lin2"
    klasa_tabela,      // "tabela": the table under the profile
    klasa_metryka,     // "metryka": the title block
    klasa_koment,      // "koment": markers, dimensions, frames, scale bars
    klasa_terp,        // "terp": the design terrain
    klasa_os_rury,     // "os_rury": the pipe axis
    klasa_oslon,       // "oslon": protective tubes
    klasa_obi,         // "obi": node objects
    klasa_obi_symb,    // "obi_symb": object symbols and connections
    klasa_obsyp,       // "obsyp": the pipe surround
    klasa_kreskowanie, // "kreskowanie": hatching
};
static_assert(klasa_kreskowanie + 1 == fixed_line_class_count);

// The classes in force: always at least the fifteen fixed ones (index 0 "ter" … 14
// "kreskowanie"), then the user classes.
extern std::vector<linia_def> definicje_linii;

// The fixed classes with their defaults: key, colour, drawn and "Jak rura", on layer "0"
// for every network ("a").
const std::array<linia_def, fixed_line_class_count> &fixed_line_classes();

// definicje_linii := the fifteen fixed classes with their defaults.
void reset_definicje_linii();

// The separator of the items of the line and layer lists (U+001E).
inline constexpr QChar style_item_separator{char16_t(0x001E)};

// Network filter: "a" for every network type, else the letters of "wkdgcmi" each followed
// by ","; empty for none. True when the filter takes profiles of network letter `litera`.
bool network_filter_matches(const QString &filter, QChar litera);

// The names of the seven network types as the main window's list shows them (translated):
// network_type_names().
QStringList network_names();

// The network names of a filter, for the hints of the line and rule grids: "" for an
// empty filter; for "a" the first word of the main window's "Wszystkie profile" in lower
// case; otherwise the names of the network list for every letter followed by "," in the
// filter, in list order, joined by ",".
QString media2txt(const QString &skroty);

// Fills the options dialog's line grid: row count = classes + 1; for class i, row i + 1:
// column 0 the name (user classes only; the fixed rows keep the dialog's captions),
// 1 "ţ"/"¨" drawn, 2 colour, 3 layer, 4 "ţ"/"¨" "Jak rura". Column 5 is painted from the
// filter by the dialog.
void RefreshSag_Lines(StringGridState &grid);
void fill_line_grid(StringGridState &grid, const std::vector<linia_def> &classes);
// An empty line grid with its Polish column titles.
StringGridState initial_line_grid();
