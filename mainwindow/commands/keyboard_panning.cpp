/*
 * Turns key presses into movements of the preview's anchor, as pure functions over plain values. A
 * Qt key code is first mapped to a panning key, the window state decides whether panning applies,
 * and the anchor is then shifted.
 */
#include "mainwindow/commands/keyboard_panning.h"

#include <Qt>
#include <cmath>

std::optional<PanKey> pan_key(int qt_key)
{
    switch (qt_key) {
    case Qt::Key_PageUp: return PanKey::PageUp;
    case Qt::Key_PageDown: return PanKey::PageDown;
    case Qt::Key_Left: return PanKey::Left;
    case Qt::Key_Right: return PanKey::Right;
    case Qt::Key_Up: return PanKey::Up;
    case Qt::Key_Down: return PanKey::Down;
    default: return std::nullopt;
    }
}

bool panning_applies(const PanConditions &c)
{
    return (c.preview_page_shown || c.preview_window_active) && c.main_window_active &&
           !c.side_panel_shown;
}

QPoint moved_anchor(QPoint skok, PanKey key, bool ctrl, int preview_page_height)
{
    const int step = ctrl ? 100 : 10;
    // Ctrl has no effect on the page keys. A 600-pixel page moves the anchor by 550, so 50 pixels
    // stay in view.
    const int page = preview_page_height - 50;
    switch (key) {
    case PanKey::PageUp: skok.ry() += page; break;
    case PanKey::PageDown: skok.ry() -= page; break;
    case PanKey::Left: skok.rx() += step; break;
    case PanKey::Right: skok.rx() -= step; break;
    case PanKey::Up: skok.ry() += step; break;
    case PanKey::Down: skok.ry() -= step; break;
    }
    return skok;
}

double pan_unit_factor(int cb_jedn)
{
    // Index 3 gives 1000, and -1 gives 1.
    return std::pow(10.0, cb_jedn < 0 ? 0 : cb_jedn);
}
