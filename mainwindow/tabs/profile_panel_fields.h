#pragma once
#include <QString>

// The number fields of the profile panel (comparison level, X scale) and the start fields
// of the preview panel, as logic over `Form1` and the active profile.

enum class PanelField { e_CompareLevel, e_ProfileXScale, e_StartX, e_StartY, e_StartAngle };

// The text of a field in the main window's state object `Form1`.
QString &field_text(PanelField field);

// A field's text changed: stores the number ("0" for an
// empty text or a lone "-"; either separator is taken): the comparison level into
// `poziom_wart`; the X scale, rounded to an integer in the rounding mode in force, into
// `pskalax` while the profile has its own scale; the start fields into what `CR`, the
// view of the preview, edits (1 the profile sheet's offsets, 2 the active profile's scheme
// start point and angle, 3 the cross sections' offsets, other views the scheme start
// point). A text that is no number, or a number beyond the measures of a network
// (beyond_measures), gets the number-format message and changes nothing.
// The keys of one typing make one undo step, which ends when the field is left
// (panel_field_left).
void e_CompareLevelChange(PanelField field);
// A field of the panels was left: the next typing in one is an undo step of its own.
void panel_field_left();

// `cb_CompareLevel` clicked: the profile has its own comparison level or not; turned on,
// it keeps the level the field showed (poziom_porownawczy).
void cb_CompareLevelClick();
// `cb_CustomXScale` clicked: the profile has its own X scale or not; the panel is filled
// again (the field shows the drawing's X scale while the profile has none).
void cb_CustomXScaleClick();

// `e_CompareLevel` left: with more profiles, asks whether every profile takes the active
// profile's comparison level (on and value) too.
void e_CompareLevelExit();
// `e_ProfileXScale` left while the profile has its own scale: the scale becomes the
// drawing's X scale of the options, and the profile's own scale is switched off; with
// more profiles this is asked first and then every profile's own scale goes off. A scale
// below 1 is never made the drawing's scale.
void e_ProfileXScaleExit();

// What the window does on Enter in a field: the number fields hand the focus to the node
// grid (which leaves the field), the start fields remake the preview as its profile
// button does (`tb_PreviewProfile`).
enum class PanelFieldEnter { focus_grid, remake_preview };
PanelFieldEnter panel_field_enter(PanelField field);

// The window's enabling that follows the panel's state.
bool e_CompareLevel_enabled();
bool e_ProfileXScale_enabled();
