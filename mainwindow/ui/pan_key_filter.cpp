#include "mainwindow/ui/pan_key_filter.h"

#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "mainwindow/commands/keyboard_panning.h"
#include "mainwindow/ui/preview_panning.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// A key press unhandled by its widget travels on to the parents, and the application's
// filter sees every step (and the window system's window first). Only the first widget
// to receive the key counts, so one press moves the anchor once.
bool first_receiver(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    QWidget *target = QApplication::focusWidget();
    return widget == (target ? target : QApplication::activeWindow());
}

} // namespace

PanKeyFilter::PanKeyFilter(QWidget &window, const QWidget &preview_page, PreviewPanning &panning)
    : QObject(&window), window_(window), preview_page_(preview_page), panning_(panning)
{
}

bool PanKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key_event = static_cast<QKeyEvent *>(event);
    const std::optional<PanKey> key = pan_key(key_event->key());
    if (!key || !first_receiver(watched))
        return false;
    PanConditions conditions;
    conditions.preview_page_shown = Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview;
    conditions.preview_window_active = panning_.preview_window_active && panning_.preview_window_active();
    conditions.main_window_active = window_.isActiveWindow();
    conditions.side_panel_shown = panning_.side_panel_shown && panning_.side_panel_shown();
    if (!panning_applies(conditions))
        return false;
    const bool ctrl = key_event->modifiers().testFlag(Qt::ControlModifier);
    panning_.skok = moved_anchor(panning_.skok, *key, ctrl, preview_page_.height());
    if (panning_.pan_view)
        panning_.pan_view(panning_.skok, pan_unit_factor(topcje.cb_jedn));
    return false;
}
