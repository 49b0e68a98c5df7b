#include "mainwindow/ui/startup_wiring.h"

#include "annotations/crossing_clearance.h"
#include "core/model/project_notifier.h"
#include "core/recompute/flow_summation.h"
#include "files/language/ui/window_translator.h"
#include "files/open_save/new_project.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "files/open_save/recent_files.h"
#include "files/open_save/project_step.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/shutdown.h"
#include "mainwindow/startup/startup_screens.h"
#include "mainwindow/ui/tform1.h"
#include "platform/ui/backing_store_memory.h"
#include "templates/open_project/file_name_pattern.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>

#include <vector>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {

constexpr int autosave_poll_ms = 1000;
// A window that is not painted (hidden at once, minimized) settles its project anyway.
constexpr int settle_at_latest_ms = 400;

std::vector<QRect> screen_rects()
{
    std::vector<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.push_back(screen->geometry());
    return rects;
}

QSize primary_screen_size()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1280, 800);
}

} // namespace

StartupWiring::StartupWiring(TForm1 &form, QStringList arguments)
    : form_(form), arguments_(std::move(arguments)), commands_(form)
{
    bounds_ = keep_on_screens(FormCreate(primary_screen_size()), screen_rects());
    connect_views();
    connect_commands();
    form_.sync_from_state();
    form_.on_first_show = [this] { first_show(); };
    form_.close_query = [] { return FormCloseQuery(); };
    form_.on_close = [this] { closing(); };
    autosave_timer_.setInterval(autosave_poll_ms);
    connect(&autosave_timer_, &QTimer::timeout, this, &StartupWiring::poll_autosave);
    set_after_network_pass(odswiez_polaczenia_kolizji);
    set_step_settle([] { uzgodnij_projekt(false, false, nullptr); });
}

StartupWiring::~StartupWiring()
{
    autosave_timer_.stop();
    set_after_network_pass(nullptr);
    set_step_settle(nullptr);
    form_.on_first_show = nullptr;
    form_.close_query = nullptr;
    form_.on_close = nullptr;
}

void StartupWiring::show_window()
{
    form_.setGeometry(bounds_.Left, bounds_.Top, bounds_.Width, bounds_.Height);
    if (bounds_.maximized)
        form_.showMaximized();
    else
        form_.show();
    BackingStoreMemory::fault_in_when_exposed(form_);
}

void StartupWiring::poll_autosave()
{
    // The copy is of the project as opened and settled: none is due before.
    if (!opening_settled())
        return;
    autosave_.poll(clock_.elapsed());
}

namespace {
// What the user does to the program, which must find the opened project settled. A key
// that is a shortcut counts as its command (the Shortcut event that the command takes).
bool is_input(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::Close:
        return true;
    default: return false;
    }
}

// Whether the event `type` to `watched` starts something that needs the project whole: a
// shortcut of a command of the main window as its table tells, any other input.
bool needs_whole_project(QObject *watched, QEvent::Type type)
{
    if (!is_input(type))
        return false;
    if (type != QEvent::Shortcut || !qobject_cast<QAction *>(watched))
        return true;
    const ActionEntry *entry = find_main_window_action(watched->objectName());
    return !entry || entry->whole_project;
}

// The pause between two parts of the settling while the next part waits for nodes still
// being read: the loop sleeps meanwhile.
constexpr int reading_poll_ms = 2;
} // namespace

bool StartupWiring::eventFilter(QObject *watched, QEvent *event)
{
    if (settle_pending_.isEmpty())
        return QObject::eventFilter(watched, event);
    // Input that needs the whole project settles it first: the profiles not brought in
    // yet, and the project not brought to one state, must not meet a command.
    if (needs_whole_project(watched, event->type())) {
        settle_opened();
        return QObject::eventFilter(watched, event);
    }
    // The first paint of the window: once the loop has painted what it has to and goes
    // idle, the project is settled part by part between the events.
    if (event->type() == QEvent::Paint && !painted_) {
        auto *widget = qobject_cast<QWidget *>(watched);
        painted_ = widget && widget->window() == &form_;
        if (painted_)
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &StartupWiring::start_settling_parts, Qt::SingleShotConnection);
    }
    return QObject::eventFilter(watched, event);
}

void StartupWiring::start_settling_parts()
{
    if (settle_asked_)
        return;
    settle_asked_ = true;
    QTimer::singleShot(0, this, &StartupWiring::settle_next_part);
}

void StartupWiring::settle_next_part()
{
    if (settle_pending_.isEmpty())
        return;
    // Another project opened in the meantime was settled as it opened.
    if (plik_projektu != settle_pending_) {
        end_settling();
        return;
    }
    switch (settle_opened_project_part()) {
    case SettlePart::ran: QTimer::singleShot(0, this, &StartupWiring::settle_next_part); break;
    case SettlePart::waits_for_reading:
        QTimer::singleShot(reading_poll_ms, this, &StartupWiring::settle_next_part);
        break;
    case SettlePart::none_left: end_settling(); break;
    }
}

void StartupWiring::settle_opened()
{
    if (settle_pending_.isEmpty())
        return;
    if (plik_projektu == settle_pending_)
        finish_settling_opened_project();
    end_settling();
}

void StartupWiring::end_settling()
{
    QCoreApplication::instance()->removeEventFilter(this);
    const bool ours = plik_projektu == std::exchange(settle_pending_, QString());
    if (ours)
        form_.sync_from_state();
}

void StartupWiring::connect_views()
{
    using N = ProjectNotifier;
    N *notifier = &project_notifier();
    connect(notifier, &N::caption_changed, this, [this] { form_.set_caption(plik_projektu); });
    connect(notifier, &N::controls_changed, this, [this] { form_.sync_from_state(); });
    connect(notifier, &N::language_changed, this, [] { translate_all_windows(caption_table); });
    translate_windows_when_shown();
    // The wait cursor shows over a window shown: work done before the window first shows
    // (the language set up as it does) sets none, so that a start does not load the
    // cursors for it. Each end of a busy stretch undoes what its start did.
    connect(notifier, &N::busy_changed, this, [this, cursor_set = std::vector<bool>()](bool busy) mutable {
        if (busy) {
            cursor_set.push_back(form_.isVisible());
            if (cursor_set.back())
                QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (!cursor_set.empty()) {
            if (cursor_set.back())
                QApplication::restoreOverrideCursor();
            cursor_set.pop_back();
        }
    });
}

void StartupWiring::connect_commands()
{
    connect(form_.action("a_ProjectNew"), &QAction::triggered, this, [] { sb_nowy_projektClick(proposed_project_file_name()); });
    connect(form_.action("a_ProjectOpen"), &QAction::triggered, this, [] {
        if (PJSB_otworzClick(proposed_project_file_name()))
            po_otwarciu_projektu();
    });
    connect(form_.action("a_ProjectSave"), &QAction::triggered, this, [] { a_ProjectSaveExecute(proposed_project_file_name()); });
    connect(form_.action("mi_SaveAs"), &QAction::triggered, this, [] { mi_SaveAsClick(proposed_project_file_name()); });
    connect_recent_items();
}

void StartupWiring::connect_recent_items()
{
    const QList<QAction *> items = form_.menu("PM_rec")->actions();
    for (int i = 0; i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this, [i] {
            if (plik1Click(i, proposed_project_file_name()))
                po_otwarciu_projektu();
        });
}

void StartupWiring::first_show()
{
    // A project named on the command line paints as read (its active profile recomputed),
    // and the whole project is brought to one state right after the first paint, before
    // any input is taken: the user sees it sooner.
    if (FormShow(arguments_, true)) {
        settle_pending_ = plik_projektu;
        begin_settling_opened_project();
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(settle_at_latest_ms, this, &StartupWiring::start_settling_parts);
    }
    form_.show_page_frame();
    form_.sync_from_state();
    clock_.start();
    autosave_.restart(0);
    autosave_timer_.start();
}

ExitWindowState StartupWiring::exit_state() const
{
    ExitWindowState state;
    state.window.maximized = form_.isMaximized();
    const QRect placed = state.window.maximized ? form_.normalGeometry() : form_.geometry();
    state.window.Left = placed.left();
    state.window.Top = placed.top();
    state.window.Width = placed.width();
    state.window.Height = placed.height();
    return state;
}

void StartupWiring::closing()
{
    autosave_timer_.stop();
    FormClose(exit_state());
}
