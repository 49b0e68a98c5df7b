#pragma once
#include "core/columns/column_model.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/objects/node_lookup.h"
#include "core/records/dane_pod_profil.h"
#include "core/records/error_entry.h"
#include "core/records/linia_def.h"
#include "core/records/mat_stat.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/writer_state.h"
#include "files/language/caption_table.h"
#include "templates/tag_engine.h"

#include <QStringList>

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <vector>

// What one drawing is made of: the project, the options, the view and the bands. The
// caller of the writer fills it from the program's state in one place
// (program_drawing_inputs, mainwindow/drawing/program_drawing_inputs.h) and hands it to the
// writer, which keeps it for its run (DrawingRun::in) and reads nothing else of the
// program. The options' single values are taken when the inputs are made; the tables of
// the options (line classes, bands, column tables, captions) are read as they stand.
//
// A run reads the project and its profiles as they stand and writes nothing into them:
// the scheme's layout (the profiles placed, the names walked, what it gathered at the
// nodes, where the nodes stand and which way the walk went on from them) is the run's
// (DrawingResult::scheme), which the program writes into the nodes (`dx`, `dy`,
// `kierunek`, …) when it keeps the result. The kept lines it reads as they stand (a line
// let go it builds for its read alone: the program builds them before it hands them); the
// object records of the nodes and the names the manholes take from them it keeps in its
// result.
// Everything else a run finds is its own: how the profiles lie on the sheet, which
// manholes it has drawn, the record of the manhole being drawn and line class 1 in a
// pipe's colour (DrawingRun); whether the profiles' scales differ, the comparison level
// of the profile in the window, which bands the sheet drew where, the bands' automatic
// marks spent, the palette's colour 7, the extension rings counted and their materials
// (DrawingResult), which the caller takes from the finished run.
// The bands' automatic marks (`znacznik`) are read as handed; the view and the active
// profile too: the tags of a drawing read the project, the profile and the view the run
// hands them (TagProject).
struct DrawingInputs {
    // ---- the project ----
    const std::vector<odcinek> &profiles;
    const projekt &project;
    // The profile open in the window: the cross-section view draws it.
    uint16_t active_profile;
    // The title block's boxes.
    const std::map<int, InfoTableBox> &title_block;

    // ---- the options ----
    const TopcjeState &options;
    const std::vector<linia_def> &line_classes;
    const std::vector<dane_pod_profil> &bands;
    // The media of the crossing colours' rows (row r at index r - 1), and the media lists
    // of the other languages: a crossing's colour row is crossing_colour_row's.
    const QStringList &crossing_media;
    const std::vector<QStringList> &crossing_media_of_other_languages;
    const ColumnTable<LogicalColumn, GridSlot> &column_slots;
    const ColumnTable<LogicalColumn, uint8_t> &column_decimals;
    const ColumnTable<ColumnCode, QString> &column_units;
    const CaptionTable &captions;
    int8_t slope_sign;
    uint8_t zero;
    uint8_t zaglebienie;
    uint8_t acad;
    uint8_t odstep;
    double trim_length;
    double podsypka;
    double obsypka;
    double wys_drenaz_zwir;
    double wys_drenaz_piasek;
    // A flow in m³/h times this is in the unit shown.
    double flow_factor;
    double rozstaw_drenow;
    double dodatek_do_szer_skarpy;
    double nachylenie_skarpy;
    uint8_t jest_nachylenie_skarpy;
    double przekroj_grubosc_scianki;
    uint16_t przepad_od;
    // The comparison level: below the lowest ordinate of which column, by how much (m).
    uint8_t aod_dependency;
    double aod_distance;
    double symbol_ratio;
    // The crossings window's choice of the crossing pipe's ordinate in the crossings'
    // labels: 0 its bottom, 1 its axis.
    int crossing_pipe_ordinate;
    // ---- the view ----
    const Form1State &view;
    // What the make-drawing run decided for this drawing.
    DrawingRequest request;
};

// The tables and the view a drawing's inputs read: the program's own, or a copy of them.
struct DrawingTables {
    std::reference_wrapper<const std::vector<odcinek>> profiles;
    std::reference_wrapper<const projekt> project;
    std::reference_wrapper<const std::map<int, InfoTableBox>> title_block;
    std::reference_wrapper<const TopcjeState> options;
    std::reference_wrapper<const std::vector<linia_def>> line_classes;
    std::reference_wrapper<const std::vector<dane_pod_profil>> bands;
    std::reference_wrapper<const QStringList> crossing_media;
    std::reference_wrapper<const std::vector<QStringList>> crossing_media_of_other_languages;
    std::reference_wrapper<const ColumnTable<LogicalColumn, GridSlot>> column_slots;
    std::reference_wrapper<const ColumnTable<LogicalColumn, uint8_t>> column_decimals;
    std::reference_wrapper<const ColumnTable<ColumnCode, QString>> column_units;
    std::reference_wrapper<const CaptionTable> captions;
    std::reference_wrapper<const Form1State> view;
};

// The tables `in` reads.
DrawingTables tables_of(const DrawingInputs &in);
// `in`'s own values (the active profile, the options' single values, the request) over the
// tables `to`: the one place where a drawing's inputs are carried over to other tables.
DrawingInputs rebound(const DrawingInputs &in, const DrawingTables &to);
// `in` in another view: what a drawing of that view is made of.
DrawingInputs in_view(const DrawingInputs &in, const Form1State &view);

// One band of the table below the profile as the sheet placed it.
struct BandOnSheet {
    bool rysowany = false;  // drawn under the last profile drawn
    float pozycja_y = 0.0f; // its top, table units below the table's top
};

// The extension rings a run counted for a catalogue manhole (its index in the project's
// list) and for a node's chamber, which the bill of materials counts.
struct ManholeRings {
    int16_t manhole = -1;
    int8_t count = 0;
};
struct NodeRings {
    uint16_t profile = 0;
    uint16_t node = 0;
    uint16_t count = 0;
};
// What a run did to a profile's second material list (`materialy2`, which the bill of
// materials reads): the profile sheet empties it before it draws the profile (no
// material), and each stack of extension rings drawn adds its material.
struct ProfileMaterial {
    uint16_t profile = 0;
    std::optional<mat_stat> added;
};

// What a finished run found that the program shows: the caller takes it from the writer
// (DXF_Writer::run.result) when the run is done and puts it where the program keeps it.
struct DrawingResult {
    // The profiles drawn side by side use different horizontal scales: the title block's
    // scale tags say "różne".
    bool scales_differ = false;
    // The comparison level of the profile open in the handed view, when the sheet drew it.
    std::optional<double> compare_level;
    // The bands, index for index with the handed bands: which the sheet drew and where,
    // as the last profile drawn placed them; a band not drawn keeps the place it had.
    std::vector<BandOnSheet> bands;
    // The grey of the palette's colour 7 the drawing is shown with: white (255) on the
    // black preview, black (1) elsewhere; 0 before the header is written.
    std::uint8_t colour_7 = 0;
    // The profile sheet was drawn: the bands shown automatically in it are spent, the next
    // drawing marks its own.
    bool automatic_bands_spent = false;
    // The kinds of the error list the run checked anew (the program's entries of those kinds
    // go), and the entries it found, in the order found.
    std::vector<QChar> error_kinds_checked;
    std::vector<error_spec> errors;
    // The rings counted, in the order drawn: a later count of the same manhole or node
    // stands.
    std::vector<ManholeRings> manhole_rings;
    std::vector<NodeRings> node_rings;
    // The profiles' second material lists, emptied and added to in this order.
    std::vector<ProfileMaterial> materials;
    // The nodes' object records as the run looked them up, and the names the manholes
    // found by their nodes' keys took (the run reads the project as they named them).
    ObjectFindings objects;
    // The scheme as the run laid it out, the nodes' points among it (the walk's working
    // state while it lays it out).
    SchemeLayout scheme;
};
