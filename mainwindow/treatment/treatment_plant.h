#pragma once
#include <QString>

#include <functional>
#include <span>

struct Form1State;

// The figures of the treatment-plant page (`ts_SewageTreatmentPlant`): a drainage field of
// n lines of d metres in B beds, or a vertical sand filter of w by l metres. The page's
// controls are the state in `Form1` (core/state/form1_state.h); these compute what its
// labels and sketches show and carry out the corrections its controls make.

struct DrainageFigures {
    QString dimensions;  // l_DrainageDimensions: "3x16 m"
    int shape_height = 0; // the sketch Shape1, pixels
    int shape_width = 0;
    int grids_height = 0;    // the two sump grids: one row per line
    int last_grid_left = 0;  // sg_LastSump's left edge, from Shape1's left edge
    QString real_length;     // l_DrainageRealLength
    bool red = false;        // the field is too short or its lines too long
};

// `aktual` and `korekta`: the drainage figures with the grids' default row height.
DrainageFigures drainage_figures(int row_height);
// `korekta`: the field fails when its length, end bar counted once, is below the required
// total length, or a line is longer than 25 m.
bool drainage_fails();
// The least number of beds the beds spin edit takes: 1, raised by the required total
// length.
extern int drainage_beds_minimum;
void reset_treatment_plant_state();

// The beds spin edit changed: `ilosc_zloz` follows it.
void drainage_beds_changed(int beds);
// The required total length M typed (hidden control): at least floor((M - 1) / 120) + 1
// beds, and M / 120 rounded to the nearest (halves to even) as the value, within the
// control's range. An empty text changes nothing.
void drainage_min_length_changed(const QString &text);
// A click into row `row` of a sump grid: the first grid keeps one mark, the last grid
// toggles the row.
void sump_grid_click(bool first_grid, int row);
// The electric connection's length left empty becomes "0".
void electr_length_exit();

struct FilterFigures {
    QString dimensions; // l_SandFilterDimensions: "3m x16m"
    int shape_height = 0; // the sketch Shape2, pixels
    int shape_width = 0;
    QString real_area; // l_SandFilterRealArea
    bool red = false;  // smaller than the required area
};
enum class FilterBar { None, Width, Length };

// The filter bars moved (`tb_SandFilterLengthChange`), with the bar that has the focus:
// with the correction on, the other bar follows so that the area reaches the required one
// (the beds back to 1), then the figures. With no bar in focus (the page shown again) only
// the figures.
FilterFigures filter_changed(FilterBar focus);

// Leaving one of the drainage edits (distance between lines, bedding layers): the option
// controls are taken back into the option globals (a text that is no number gives the
// option's default).
void drainage_edit_exit();

// The page's number fields in `Form1`: the drainage's distance between the pipes and its
// layers' heights, the lengths of the high ventilation and of the electric connection.
struct PlantNumberField {
    const char *name;
    QString Form1State::*text;
};
std::span<const PlantNumberField> plant_number_fields();
// The page's controls taken back into `Form1` by `take` (the window's): a number field
// then holding a number beyond the measures of a network (beyond_measures) is refused as
// a malformed one (the number-format message) and keeps the text it held before, which
// the project file keeps and its opening reads back.
void take_plant_controls(const std::function<void()> &take);
