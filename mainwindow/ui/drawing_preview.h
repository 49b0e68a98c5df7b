#pragma once
#include "core/state/form1_state.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;
class QPainterCanvas;
class QPainter;
class QWidget;
class MainWindowCommands;
class ProfilePanelWidget;
struct PreviewPanning;
class Zoom_panel;

// The drawing preview of the main window: the panel `Zoombox` on the preview page (or in
// the floating window `tPreview` while "Podgląd w osobnym oknie" is down), the make and
// read-back of the drawing whenever the page shows or a view button is pressed, the zoom
// commands with their limits, the mouse (rectangle zoom, pan with the right or middle
// button, wheel zoom, the coordinates under the mouse) and "open in CAD". One per main
// window; the panel and the floating window are children of the window.
class DrawingPreview : public QObject {
    Q_OBJECT
public:
    // `page`: the preview page, which the panel fills; `profile_panel`: the side panel's
    // profile panel, whose boxes "Jak w edytorze" remake the drawing; `panning`: the anchor
    // that the panning keys move, and the preview's part in panning; `place_side_panel`
    // lays the side panel beside the panel as the page shows.
    DrawingPreview(MainWindowCommands &commands, QWidget &page, ProfilePanelWidget &profile_panel,
                   PreviewPanning &panning, std::function<void()> place_side_panel);
    ~DrawingPreview() override;

    Zoom_panel &Zoombox() const { return *Zoombox_; }
    QWidget &tPreview() const { return *tPreview_; }

    // Makes the drawing of the chosen view anew and shows it; `tab_shown` when the page
    // itself was shown (the cross-section list is then refilled); while a run holds the
    // drawing (MainDrawingHeld), once it ends. The drawing is made apart from the window's
    // thread (make_preview_drawing); stopped by its Anuluj, the view made last is the one
    // down again and the preview gives way to the data page: false then.
    bool ts_DrawingPreviewShow(bool tab_shown);
    // A view or hide button: the drawing is made anew; the view is fitted when the button
    // differs from the one pressed last.
    void tb_PreviewProfileClick(const QString &button);
    // A view button, its menu item or its key: on the preview (its page or its window) as
    // the button; from another page the preview page shows with that view.
    void view_chosen(const QString &button);
    // The manhole view button opens the project's manhole list; the view made last stays.
    void tb_PreviewSumpClick();
    // The manhole list's preview: the manhole view (of the manhole the button's tag
    // names) is made and shown.
    void show_manhole();
    void tb_zoom_inClick();
    void tb_zoom_outClick();
    void tb_prevClick();
    void zoomresetbuttonClick();
    // draw_make for cel ("in", "out", "print") with what the window knows: the floating
    // window, the view shown and the default printer's page.
    void make_drawing(const QString &cel);
    void a_DrawMakeExecute();
    void SpeedButton10Click();
    void tb_PreviewOnOffClick(bool down);
    // The band menu: filled when it opens; an item shows or hides its band and remakes.
    void pm_TableContentPopup();
    void pm_TableContentClick(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ZoomboxPaint(QPainter &painter, bool first, bool &more);
    void ZoomboxMouseDown(QMouseEvent *event);
    void ZoomboxMouseUp(QMouseEvent *event);
    void ZoomboxMouseMove(QMouseEvent *event);
    void zoombox_skok_reset();
    bool preview_showing() const;
    bool is_pan_button(const QMouseEvent *event, bool moving) const;
    void fit_view();
    void update_view_controls();
    void put_panel_on_page();
    // What follows the drawing of a view chosen by `button`: the view's controls, and the
    // view fitted when the button differs from the one pressed last.
    void view_drawn(const QString &button);
    // The preview made anew for a project put in force, once, when it shows.
    void remake_for_project();
    // The drawing of the chosen view for the preview made while the window goes on
    // answering (DrawingApart, run_drawing_apart): made and read back into the window's
    // drawing, not made (the drawing file held by another program: the window's drawing
    // stays), or stopped by Anuluj.
    enum class PreviewDrawing { made, none, cancelled };
    PreviewDrawing make_preview_drawing();
    void preview_cancelled(Form1State::PreviewButton shown_before);

    MainWindowCommands &commands_;
    QWidget *page_ = nullptr; // the preview page
    PreviewPanning &preview_panning_;
    std::function<void()> place_side_panel_;
    Zoom_panel *Zoombox_ = nullptr;
    QWidget *tPreview_ = nullptr;
    bool panning_ = false;
    QString view_on_show_; // the view button chosen on another page, until the page shows
    // A showing waits for a run that holds the drawing; with the page's own showing.
    std::optional<bool> shown_when_free_;
    bool remake_for_project_ = false; // a project put in force, its preview not made anew yet
    Form1State::PreviewButton shown_view_ = Form1State::PreviewButton::tb_PreviewProfile; // made last
    // Where the painting of the drawing in parts has come: the list line and the entity
    // of its list next, over the lines as drawing_lines_made counted them.
    struct PaintPass {
        std::unique_ptr<QPainterCanvas> canvas;
        std::size_t line = 0;
        std::size_t entity = 0;
        std::uint64_t lines_made = 0;
    };
    PaintPass paint_pass_;
};
