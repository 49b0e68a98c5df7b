/*
 * Moves a stored window corner that lies outside the area spanned by the screens.
 */
#include "mainwindow/startup/startup_screens.h"

#include <algorithm>

MainWindowBounds keep_on_screens(MainWindowBounds bounds, const std::vector<QRect> &screens)
{
    // Starting from 0 keeps the origin inside the limits: one screen with left 100 still gives
    // min_left 0, and so does an empty list.
    int min_left = 0, min_top = 0, max_right = 0, max_bottom = 0;
    for (const QRect &s : screens) {
        min_left = std::min(min_left, s.left());
        min_top = std::min(min_top, s.top());
        max_right = std::max(max_right, s.left() + s.width());
        max_bottom = std::max(max_bottom, s.top() + s.height());
    }
    if (bounds.Left < min_left || bounds.Left > max_right)
        bounds.Left = min_left;
    if (bounds.Top < min_top || bounds.Top > max_bottom)
        bounds.Top = min_top;
    return bounds;
}
