#include "mainwindow/ui/drawing_preview.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/painter_canvas.h"
#include "files/open_save/project_step_settings.h"
#include "files/widgets/ui/after_event.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_apart.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/drawing/preview_logic.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/drawing/ui/zoom_panel.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/drawing_run_window.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/main_window_commands.h"
#include "mainwindow/ui/preview_panning.h"
#include "platform/default_program.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QPainter>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace {

// The entities the preview paints in one part, between two events of the window.
constexpr std::size_t preview_paint_part = 3000;

QString preview_font_face()
{
    const QString face = topcje.cb_fonts.text();
    return face.isEmpty() || face.contains(u'.') ? QStringLiteral("Arial") : face;
}

// The view buttons, in the order of Form1State::PreviewButton.
const char *const view_button_names[] = {"tb_PreviewProfile", "tb_PreviewScheme", "tb_PreviewCrossSection",
                                         "tb_PreviewSump"};

} // namespace

DrawingPreview::DrawingPreview(MainWindowCommands &commands, QWidget &page, ProfilePanelWidget &profile_panel,
                               PreviewPanning &panning, std::function<void()> place_side_panel)
    : QObject(&commands.main_window()), commands_(commands), page_(&page), preview_panning_(panning),
      place_side_panel_(std::move(place_side_panel))
{
    Zoombox_ = new Zoom_panel(page_);
    Zoombox_->setObjectName(QStringLiteral("Zoombox"));
    Zoombox_->setZoomFactor(1.25);
    Zoombox_->setColor(Form1.Zoombox.Color);
    // The panel, and at its right the side panel while the page shows (the main window
    // moves it between the data page and this one).
    auto *layout = new QHBoxLayout(page_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Zoombox_, 1);

    tPreview_ = new QWidget(&commands_.main_window(), Qt::Tool | Qt::WindowStaysOnTopHint);
    tPreview_->setObjectName(QStringLiteral("tPreview"));
    tPreview_->setWindowTitle(QStringLiteral("tPreview"));
    tPreview_->resize(292, 242);
    auto *floating = new QVBoxLayout(tPreview_);
    floating->setContentsMargins(2, 2, 2, 2);
    tPreview_->installEventFilter(this);

    page_->installEventFilter(this);
    Zoombox_->installEventFilter(this);
    connect(Zoombox_, &Zoom_panel::paint_drawing, this, &DrawingPreview::ZoomboxPaint);
    connect(Zoombox_, &Zoom_panel::mouse_pressed, this, &DrawingPreview::ZoomboxMouseDown);
    connect(Zoombox_, &Zoom_panel::mouse_released, this, &DrawingPreview::ZoomboxMouseUp);
    connect(Zoombox_, &Zoom_panel::mouse_moved, this, &DrawingPreview::ZoomboxMouseMove);

    auto on = [this](const char *name, auto handler) {
        connect(commands_.action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on("a_Zin", [this] { tb_zoom_inClick(); });
    on("a_Zout", [this] { tb_zoom_outClick(); });
    on("a_Zprevious", [this] { tb_prevClick(); });
    on("a_Zreset", [this] { zoomresetbuttonClick(); });
    on("a_DrawMake", [this] { a_DrawMakeExecute(); });
    on("a_DrawOpenCad", [this] { SpeedButton10Click(); });
    if (QMenu *bands = commands_.menu(QStringLiteral("pm_TableContent"))) {
        connect(bands, &QMenu::aboutToShow, this, [this] { pm_TableContentPopup(); });
        on("tb_TableContent", [this, bands] {
            if (QWidget *b = commands_.toolbar(QStringLiteral("tb_podglad1"))
                                 ->widgetForAction(commands_.action(QStringLiteral("tb_TableContent"))))
                bands->popup(b->mapToGlobal(QPoint(0, b->height())));
        });
    }
    on("tb_PreviewOnOff", [this](bool down) { tb_PreviewOnOffClick(down); });
    for (const char *button : {"tb_PreviewProfile", "tb_PreviewScheme", "tb_PreviewCrossSection"})
        on(button, [this, button] { view_chosen(QString::fromLatin1(button)); });
    for (const char *button : {"tb_HideCrossing", "tb_HideProtectingPipes", "tb_HideCrossSections",
                               "tb_HideBoundaryDesc", "tb_HidePageBorders"})
        on(button, [this, button] { tb_PreviewProfileClick(QString::fromLatin1(button)); });
    on("tb_PreviewSump", [this] { tb_PreviewSumpClick(); });
    // The boxes "Jak w edytorze" of the side panel remake the drawing, keeping the view.
    connect(&profile_panel, &ProfilePanelWidget::preview_remake_wanted, this,
            [this] { tb_PreviewProfileClick(QString()); });
    if (auto *combo = qobject_cast<QComboBox *>(commands_.toolbar_widget(QStringLiteral("cb_CrossSections"))))
        connect(combo, &QComboBox::activated, this, [this](int index) {
            Form1.cb_CrossSections = index;
            Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewCrossSection);
            commands_.action(QStringLiteral("tb_PreviewCrossSection"))->setChecked(true);
            ts_DrawingPreviewShow(false);
            page_->setFocus();
        });
    // A project opened or started anew: the first view button fits, and a preview that
    // shows is made anew once the command that put the project in force has brought it to
    // the state the program keeps it in (an opening's settling comes after the project is
    // replaced): a look finds it as the commands leave it.
    // An opening settled at once makes it as it ends; one settled in parts, or a project
    // started anew, at the next turn of the event loop (where the drawing settles first).
    connect(&project_notifier(), &ProjectNotifier::project_replaced, this, [this] {
        ostatni_przycisk_podgladu.clear();
        remake_for_project_ = true;
        QTimer::singleShot(0, this, [this] { remake_for_project(); });
    });
    connect(&project_notifier(), &ProjectNotifier::project_settled, this, [this] { remake_for_project(); });
    // The cross-section view's key works from the other pages for a profile with sections.
    for (auto signal : {&ProjectNotifier::tab_bar_changed, &ProjectNotifier::profile_panel_changed,
                        &ProjectNotifier::controls_changed})
        connect(&project_notifier(), signal, this, [this] {
            if (Form1.PageControl1.ActivePage != Form1State::Page::ts_DrawingPreview)
                commands_.action(QStringLiteral("tb_PreviewCrossSection"))
                    ->setEnabled(aktywny_profil < odcinki.size() && !odcinki[aktywny_profil].przekroje.empty());
        });
    preview_panning_.pan_view = [this](QPoint anchor, double unit) { Zoombox_->pan(anchor, unit); };
    preview_panning_.preview_window_active = [this] { return tPreview_->isActiveWindow(); };
    zoombox_skok_reset();
}

DrawingPreview::~DrawingPreview() = default;

void DrawingPreview::remake_for_project()
{
    if (!std::exchange(remake_for_project_, false))
        return;
    if (Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview || tPreview_->isVisible())
        ts_DrawingPreviewShow(false);
}

bool DrawingPreview::preview_showing() const
{
    return Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview || tPreview_->isActiveWindow();
}

void DrawingPreview::make_drawing(const QString &cel)
{
    // A drawing is a look at the project as the commands leave it: an opened project still
    // on its way to that state (the preview made anew as it is put in force) gets there
    // first.
    finish_settling_opened_project();
    DrawMakeContext context;
    context.preview_window_showing = tPreview_->isVisible();
    context.profile_view = Form1.tb_PreviewProfile.Down;
    context.page_width_mm = printer_sheet_width_mm();
    draw_make(cel, context);
}

void DrawingPreview::a_DrawMakeExecute() { make_drawing(QStringLiteral("in")); }

void DrawingPreview::fit_view()
{
    const auto &s = Form1Drawing;
    // A drawing without entities has no extents to fit: the view stays.
    if (!drawing_has_extents()) {
        Zoombox_->redraw();
        return;
    }
    Zoombox_->set_parameters(s.emin.x, s.emax.x, s.emin.y, s.emax.y, 20, 20);
    Zoombox_->redraw();
}

DrawingPreview::PreviewDrawing DrawingPreview::make_preview_drawing()
{
    // As make_drawing, the drawing made apart from the window's thread: a large project's
    // drawing leaves the window answering, with a bar and "Anuluj" once it takes a while.
    finish_settling_opened_project();
    DrawMakeContext context;
    context.preview_window_showing = tPreview_->isVisible();
    context.profile_view = Form1.tb_PreviewProfile.Down;
    context.page_width_mm = printer_sheet_width_mm();
    DrawingApart run(QStringLiteral("in"), context, drawing_run_nodes_per_part);
    const DrawingRunTexts texts{
        read_lang_msg(QStringLiteral("d_Preview"), QString::fromUtf8("Podgląd")),
        read_lang_msg(QStringLiteral("msg_PreviewDrawingMade"), QString::fromUtf8("Przygotowanie rysunku do podglądu…"))};
    run_drawing_apart(commands_.main_window(), run, texts);
    if (run.cancelled())
        return PreviewDrawing::cancelled;
    return run.made() ? PreviewDrawing::made : PreviewDrawing::none;
}

bool DrawingPreview::ts_DrawingPreviewShow(bool tab_shown)
{
    // While the drawing made for printing is made and printed, the preview is made after it,
    // once: the drawing file and the window's drawing are that run's meanwhile.
    if (main_drawing_held()) {
        if (!shown_when_free_)
            when_main_drawing_free(this, [this] { ts_DrawingPreviewShow(*std::exchange(shown_when_free_, std::nullopt)); });
        shown_when_free_ = shown_when_free_.value_or(false) || tab_shown;
        return true;
    }
    // The preview's own run holds the drawing too, and the jobs due after an event (a field
    // left just before): those come after it, never inside it.
    const MainDrawingHeld drawing_held;
    const AfterEventJobsHeld jobs_held;
    const Form1State::PreviewButton shown_before = shown_view_;
    shown_view_ = Form1.preview_button();
    // The page shown lists the sections of the profile shown, the first chosen, before the
    // drawing: the section view draws the one the list shows.
    auto *combo = qobject_cast<QComboBox *>(commands_.toolbar_widget(QStringLiteral("cb_CrossSections")));
    if (tab_shown && combo && aktywny_profil < odcinki.size()) {
        combo->clear();
        for (const auto &section : odcinki[aktywny_profil].przekroje)
            combo->addItem(section.nazwa);
        Form1.cb_CrossSections = combo->count() > 0 ? 0 : -1;
        combo->setCurrentIndex(Form1.cb_CrossSections);
    }
    const PreviewDrawing drawing = make_preview_drawing();
    if (drawing == PreviewDrawing::cancelled) {
        preview_cancelled(shown_before);
        return false;
    }
    if (drawing == PreviewDrawing::made && !Form1.tb_HidePageBorders.Down) {
        nanies_kontury(*Form1Drawing.DXF_main, Form1Drawing.emin, Form1Drawing.emax);
        refresh_listbox(true);
    }
    if (!Zoombox_->My_Prev())
        fit_view();
    Zoombox_->redraw();
    zoombox_skok_reset();
    update_view_controls();
    return true;
}

void DrawingPreview::preview_cancelled(Form1State::PreviewButton shown_before)
{
    // The view made last is the one down again, and the preview, which would show a drawing
    // of the project as it was, gives way to the data page (its window closes).
    shown_view_ = shown_before;
    Form1.press_preview_button(shown_before);
    commands_.action(QString::fromLatin1(view_button_names[std::size_t(shown_before)]))->setChecked(true);
    update_view_controls();
    QTimer::singleShot(0, this, [this] {
        if (tPreview_->isVisible()) {
            tPreview_->close();
            put_panel_on_page();
            commands_.action(QStringLiteral("tb_PreviewOnOff"))->setChecked(false);
        }
        for (QWidget *w = page_->parentWidget(); w; w = w->parentWidget())
            if (auto *pages = qobject_cast<QTabWidget *>(w)) {
                if (pages->currentWidget() == page_)
                    pages->setCurrentIndex(int(Form1State::Page::ts_Data));
                break;
            }
    });
}

void DrawingPreview::update_view_controls()
{
    auto *combo = qobject_cast<QComboBox *>(commands_.toolbar_widget(QStringLiteral("cb_CrossSections")));
    const bool sections = combo && combo->count() > 0;
    commands_.action(QStringLiteral("tb_PreviewCrossSection"))->setEnabled(sections);
    commands_.action(QStringLiteral("tb_PreviewSump"))->setEnabled(!biezacy_projekt.studzienki.empty());
    if (combo)
        combo->setEnabled(sections && Form1.tb_PreviewCrossSection.Down);
}

void DrawingPreview::tb_PreviewSumpClick()
{
    // The button only opens the list; the list's preview button chooses the manhole and
    // shows it (show_manhole). Until then the view made last stays down.
    commands_.action(QString::fromLatin1(view_button_names[std::size_t(shown_view_)]))->setChecked(true);
    commands_.action(QStringLiteral("a_Sumps"))->trigger();
}

void DrawingPreview::show_manhole()
{
    commands_.action(QStringLiteral("tb_PreviewSump"))->setChecked(true);
    tb_PreviewProfileClick(QStringLiteral("tb_PreviewSump"));
}

void DrawingPreview::view_chosen(const QString &button)
{
    if (Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview || tPreview_->isVisible()) {
        tb_PreviewProfileClick(button);
        return;
    }
    // Chosen on another page (by its key or the Drawing menu): the preview page shows with
    // the view, and its showing makes the drawing, once.
    view_on_show_ = button;
    for (QWidget *w = page_->parentWidget(); w; w = w->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(w)) {
            pages->setCurrentWidget(page_);
            break;
        }
    if (!view_on_show_.isEmpty()) { // the page did not show (the window is hidden)
        view_on_show_.clear();
        tb_PreviewProfileClick(button);
    }
}

void DrawingPreview::tb_PreviewProfileClick(const QString &button)
{
    if (ts_DrawingPreviewShow(false))
        view_drawn(button);
}

void DrawingPreview::view_drawn(const QString &button)
{
    switch (Form1.preview_button()) {
    case Form1State::PreviewButton::tb_PreviewProfile: Form1.CR = 1; break;
    case Form1State::PreviewButton::tb_PreviewScheme: Form1.CR = 2; break;
    default: Form1.CR = 3; break;
    }
    update_view_controls();
    commands_.action(QStringLiteral("tb_TableContent"))->setVisible(Form1.CR == 1);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    if (!button.isEmpty() && button != ostatni_przycisk_podgladu)
        zoomresetbuttonClick();
    if (!button.isEmpty())
        ostatni_przycisk_podgladu = button;
}

void DrawingPreview::pm_TableContentPopup()
{
    QMenu *menu = commands_.menu(QStringLiteral("pm_TableContent"));
    menu->clear();
    const std::vector<BandMenuItem> items = pm_TableContentItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction *item = menu->addAction(items[i].caption);
        item->setCheckable(true);
        item->setChecked(items[i].checked);
        connect(item, &QAction::triggered, this, [this, i] { pm_TableContentClick(int(i)); });
    }
}

void DrawingPreview::pm_TableContentClick(int index)
{
    // The bands shown are kept with the project too: a change of them is one undo step.
    bool toggled = false;
    run_settings_step(command_caption(commands_, QStringLiteral("tb_TableContent")),
                      [&toggled, index] { toggled = pm_TableContentToggle(index); });
    if (toggled)
        ts_DrawingPreviewShow(false);
}

void DrawingPreview::zoombox_skok_reset()
{
    preview_panning_.skok =
        QPoint(int(std::nearbyint(page_->width() / 2.0)), int(std::nearbyint(page_->height() / 2.0)));
}

void DrawingPreview::tb_zoom_inClick()
{
    if (!zoom_in_allowed(Zoombox_->view().current_params.xscale)) {
        zoomresetbuttonClick();
        return;
    }
    Zoombox_->Zoom(1.0 / Zoombox_->ZoomFactor());
    zoombox_skok_reset();
}

void DrawingPreview::tb_zoom_outClick()
{
    if (!preview_showing())
        return;
    if (!zoom_out_allowed(Zoombox_->view().current_params.xscale)) {
        zoomresetbuttonClick();
        return;
    }
    Zoombox_->Zoom(Zoombox_->ZoomFactor());
    zoombox_skok_reset();
}

void DrawingPreview::tb_prevClick()
{
    if (!preview_showing())
        return;
    Zoombox_->Zoom_Prev();
    zoombox_skok_reset();
}

void DrawingPreview::zoomresetbuttonClick()
{
    fit_view();
    zoombox_skok_reset();
}

void DrawingPreview::ZoomboxPaint(QPainter &painter, bool first, bool &more)
{
    PaintPass &pass = paint_pass_;
    if (first) {
        QFont font(preview_font_face());
        painter.setFont(font);
        pass.canvas = std::make_unique<QPainterCanvas>(painter);
        pass.canvas->set_pen_width(1);
        pass.canvas->set_on_white(Form1.Zoombox.Color.lightnessF() > 0.5);
        pass.line = pass.entity = 0;
        pass.lines_made = drawing_lines_made();
    } else if (!pass.canvas || pass.lines_made != drawing_lines_made()) {
        // The drawing's lines were made anew under the painting: it starts again.
        pass.canvas.reset();
        QTimer::singleShot(0, Zoombox_, [panel = Zoombox_] { panel->redraw(); });
        return;
    }
    // The selected lists in order, entity by entity, as many at a time as a part takes: the
    // canvas keeps its pen and alignment from one part to the next.
    std::size_t budget = preview_paint_part;
    const auto &lines = Form1Drawing.Files_listbox;
    for (; pass.line < lines.size(); ++pass.line, pass.entity = 0) {
        const auto &line = lines[pass.line];
        if (!line.selected || !line.line.list)
            continue;
        const auto &entities = line.line.list->entities;
        for (; pass.entity < entities.size(); ++pass.entity, --budget) {
            if (budget == 0) {
                more = true;
                return;
            }
            entities[pass.entity]->Draw(*pass.canvas, *Zoombox_, nullptr);
        }
    }
    pass.canvas.reset();
}

bool DrawingPreview::is_pan_button(const QMouseEvent *event, bool moving) const
{
    const Qt::MouseButton pan =
        topcje.cb_PrintPreviewMovingByMiddleButton ? Qt::MiddleButton : Qt::RightButton;
    if (event->modifiers() != Qt::NoModifier)
        return false;
    return moving ? event->buttons() == pan : event->button() == pan && event->buttons() == pan;
}

void DrawingPreview::ZoomboxMouseDown(QMouseEvent *event)
{
    if (!is_pan_button(event, false))
        return;
    panning_ = true;
    Zoombox_->view().previous_params = Zoombox_->view().current_params;
    Zoombox_->setCursor(Qt::OpenHandCursor);
    Zoombox_->ReCentre(event->position().toPoint(), false);
}

void DrawingPreview::ZoomboxMouseMove(QMouseEvent *event)
{
    if (auto *label = qobject_cast<QLabel *>(commands_.toolbar_widget(QStringLiteral("e_xy"))))
        label->setText(coordinates_text(Zoombox_->screen_to_real(event->position())));
    if (panning_ && is_pan_button(event, true)) {
        Zoombox_->pan(event->position().toPoint(), drawing_unit_factor());
        preview_panning_.skok = event->position().toPoint();
    }
}

void DrawingPreview::ZoomboxMouseUp(QMouseEvent *event)
{
    Zoombox_->setCursor(Qt::CrossCursor);
    if (event->button() != Qt::LeftButton)
        panning_ = event->buttons() != Qt::NoButton && panning_;
    else
        zoombox_skok_reset();
}

bool DrawingPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Wheel && type != QEvent::Close)
        return QObject::eventFilter(watched, event);
    if (watched == page_ && type == QEvent::Show) {
        place_side_panel_();
        ts_DrawingPreviewShow(true);
        if (!view_on_show_.isEmpty())
            view_drawn(std::exchange(view_on_show_, QString()));
    }
    if ((watched == Zoombox_ || watched == tPreview_) && event->type() == QEvent::Wheel && preview_showing()) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->angleDelta().y() > 0)
            tb_zoom_inClick();
        else if (wheel->angleDelta().y() < 0)
            tb_zoom_outClick();
    }
    if (watched == tPreview_ && event->type() == QEvent::Close) {
        put_panel_on_page();
        commands_.action(QStringLiteral("tb_PreviewOnOff"))->setChecked(false);
    }
    return QObject::eventFilter(watched, event);
}

void DrawingPreview::put_panel_on_page()
{
    if (Zoombox_->parentWidget() == page_)
        return;
    static_cast<QBoxLayout *>(page_->layout())->insertWidget(0, Zoombox_, 1);
    Zoombox_->show();
}

void DrawingPreview::tb_PreviewOnOffClick(bool down)
{
    if (down) {
        tPreview_->layout()->addWidget(Zoombox_);
        Zoombox_->show();
        tPreview_->show();
    } else {
        tPreview_->close();
        put_panel_on_page();
    }
}

void DrawingPreview::SpeedButton10Click()
{
    make_drawing(QStringLiteral("out"));
    const QString path = drawing_file_path();
    if (!platform::default_programs().open_command(QStringLiteral(".dxf")).isEmpty()) {
        platform::shell().open_file(path);
        return;
    }
    // Where the drawing is, so that it can be opened by hand when the desktop offers no
    // program either.
    const QString text = read_lang_msg(QStringLiteral("msg_DXFApplicationMissingError"),
                                       QString::fromUtf8("Brak skojarzenia aplikacji z plikiem DXF. %sWybierz "
                                                         "aplikację obsługującą pliki DXF."))
                             .replace(QStringLiteral("%s"), QStringLiteral("\n"))
                         + QStringLiteral("\n\n")
                         + read_lang_msg(QStringLiteral("msg_DrawingFileLocation"), QString::fromUtf8("Plik rysunku: %s"))
                               .replace(QStringLiteral("%s"), QDir::toNativeSeparators(path));
    if (platform::ui().ask(text, platform::Buttons::OkCancel) == platform::Answer::Ok)
        platform::shell().open_file(path); // the desktop offers its choice of program
}
