#pragma once
#include <QPoint>

#include <functional>

// The preview's panning by keys, which the main window's key hook (PanKeyFilter) and the
// drawing preview share: the anchor pixel the keys move, and what the preview and the
// node table hand in. The main window holds one.
struct PreviewPanning {
    // The preview's anchor pixel for panning (`skok`).
    QPoint skok;
    // `Zoom_panel.pan`: the view panned to the anchor; empty until the preview is made.
    std::function<void(QPoint anchor, double unit_factor)> pan_view;
    // The floating preview window is active.
    std::function<bool()> preview_window_active;
    // The side panel is open (the keys then go to its grid).
    std::function<bool()> side_panel_shown;
};
