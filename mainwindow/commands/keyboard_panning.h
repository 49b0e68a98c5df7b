#pragma once
#include <QPoint>
#include <optional>

// Panning the drawing preview from the keyboard. The preview keeps an anchor pixel `skok`;
// the keys move it and the preview pans the view to it.

enum class PanKey { PageUp, PageDown, Left, Right, Up, Down };

// The panning key of a Qt key code; nothing for every other key.
std::optional<PanKey> pan_key(int qt_key);

struct PanConditions {
    bool preview_page_shown = false;
    bool preview_window_active = false; // the floating preview window is the active window
    bool main_window_active = false;
    bool side_panel_shown = false;
};

// The keys pan only while the preview shows (its page or its floating window), the main
// window is active and the side panel is hidden.
bool panning_applies(const PanConditions &conditions);

// The anchor after one key press: arrows move it by 10 pixels, by 100 with Ctrl held;
// Page Up and Page Down by the preview page's height less 50 pixels. The anchor moves the
// opposite way to the view (Left raises x, Up raises y).
QPoint moved_anchor(QPoint skok, PanKey key, bool ctrl, int preview_page_height);

// The unit factor handed to the pan: 10 to the power of the drawing unit's index
// (0 "mm" .. 6 "km"). No unit chosen (a negative index) counts as millimetres.
double pan_unit_factor(int cb_jedn);
