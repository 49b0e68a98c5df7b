#include "mainwindow/ui/tform1.h"

#include "core/model/project_notifier.h"
#include "core/objects/object_kind_captions.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/language/ui/window_translator.h"
#include "files/widgets/ui/mnemonic_click.h"
#include "mainwindow/commands/menu_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/state_mirrors.h"
#include "mainwindow/startup/update_page.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "mainwindow/ui/frame_commands.h"
#include "mainwindow/ui/main_status_bar.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/pan_key_filter.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"
#include "platform/ui/modal_watch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setProperty("tag", 100); // the caption is the program's title and the project's name
    setMinimumSize(900, 500);
    resize(1120, 720);
    open_url = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    connect_state_mirrors(*this);
    commands_ = std::make_unique<FrameCommands>(*this);
    Bar = new MainStatusBar(this);
    setStatusBar(Bar);
    create_pages();
    create_data_page();
    connect_commands();
    bind_tool_buttons();
    set_caption(QString());
    sync_from_state();

    qApp->installEventFilter(new PanKeyFilter(*this, *page(Form1State::Page::ts_DrawingPreview), panning));
    // A button's underlined letter clicks it within its key, on the profile shown then.
    click_mnemonics_at_once(this);
    new ModalWatch(this);
    connect(&project_notifier(), &ProjectNotifier::warnings_action_enabled, this,
            [this](bool enabled) { set_action_enabled("a_Warnings", enabled); });
    // The status bar's message told of the project before (its warnings, an edit of it).
    connect(&project_notifier(), &ProjectNotifier::project_replaced, Bar, &MainStatusBar::clear_hint);
}

TForm1::~TForm1()
{
    // A cell still being edited is committed while the commands it updates exist; any
    // other editor of the window (the side panel's) commits as it loses the focus.
    if (node_table_)
        node_table_->grid()->commit_editor();
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void TForm1::connect_commands()
{
    connect(action("a_Exit"), &QAction::triggered, this, &QWidget::close);
    connect(action("a_Upgrades"), &QAction::triggered, this, &TForm1::a_UpgradesExecute);
    connect(action("a_Help"), &QAction::triggered, this, &TForm1::SpeedButton6Click);
    connect(action("a_SewageTreatmentPlant"), &QAction::triggered, this, &TForm1::a_SewageTreatmentPlantExecute);
    connect(action("mi_StayOnTop"), &QAction::toggled, this, [this](bool on) {
        const bool was_visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (was_visible)
            show();
    });
    // The shortcut of the "Projekt" menu opens the menu.
    QAction *project_menu = action("mi_Project");
    connect(project_menu, &QAction::triggered, this, [this, project_menu] {
        if (project_menu->isEnabled())
            menuBar()->setActiveAction(project_menu);
    });
}

QAction *TForm1::action(const QString &name) const { return commands_->action(name); }

QMenu *TForm1::menu(const QString &name) const { return commands_->menu(name); }

QToolBar *TForm1::toolbar(const QString &name) const { return commands_->toolbar(name); }

QWidget *TForm1::toolbar_widget(const QString &name) const { return commands_->toolbar_widget(name); }

void TForm1::set_action_enabled(const QString &name, bool enabled) { commands_->set_enabled(name, enabled); }

void TForm1::show_hint(const QString &text) { Bar->show_hint(text); }

void TForm1::set_hint_interval(int milliseconds) { Bar->set_hint_interval(milliseconds); }

platform::Progress &TForm1::progress_bar() { return *Bar; }

void TForm1::progress_start(int maximum) { Bar->start(maximum); }

void TForm1::progress_step(int steps) { Bar->step(steps); }

void TForm1::progress_finish() { Bar->finish(); }

void TForm1::set_caption(const QString &project_file)
{
    setWindowTitle(main_window_caption(QApplication::applicationDisplayName(), project_file));
}

void TForm1::mi_StayOnTopClick() { action("mi_StayOnTop")->toggle(); }

bool TForm1::stays_on_top() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TForm1::a_UpgradesExecute()
{
    // A page the desktop cannot open is not reported.
    if (open_url)
        open_url(update_page_url());
}

// The user guide of the language in use, in the desktop's browser; where the desktop cannot
// open it, the user is told where the guide is.
void TForm1::SpeedButton6Click() { open_user_guide(help_file, QString()); }

bool TForm1::event(QEvent *event)
{
    // Automatic hints go into the status bar's panel, not over the whole bar.
    if (event->type() == QEvent::StatusTip) {
        Bar->auto_hint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    if (event->type() == window_translated_event()) {
        texts_translated();
        return true;
    }
    return QMainWindow::event(event);
}

// The texts made from the caption table rather than kept by a widget: the names of the
// object kinds, which logic reads and the node grid shows, and the filter bar's caption
// with its counts.
void TForm1::texts_translated()
{
    for (const QStringList &names : {object_kind_caption_names(), object_kind_name_caption_names()})
        for (const QString &name : names)
            set_object_kind_caption(name, caption_table.caption(objectName(), name, object_kind_caption(name)));
    // A tool bar's title names it in the menu that shows and hides the tool bars.
    for (const ToolbarEntry &bar_entry : main_window_toolbars())
        if (QToolBar *bar = toolbar(bar_entry.name))
            bar->setWindowTitle(caption_table.caption(objectName(), bar_entry.name, bar->windowTitle()));
    odswiez_dane_aktywnego();
    write_filter_title();
    gb_Filter_->sync();
}

// The first showing sets up the language and the project before the window and its parts
// are visible: texts and columns change while nothing shown needs laying out again for
// each change. Its questions (an autosave to recover, a language file missing) still come
// before the window is on the screen, as they did from its show event.
void TForm1::setVisible(bool visible)
{
    if (visible && !shown_once_) {
        shown_once_ = true;
        if (on_first_show)
            on_first_show();
    }
    QMainWindow::setVisible(visible);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (close_query && !close_query()) {
        event->ignore();
        return;
    }
    if (on_close)
        on_close();
    hide_own_windows();
    event->accept();
}

// The program ends with its main window. The windows it owns (the estimate window with
// its dialogs, the statistics, the warnings) go with it without questions of their own,
// which the close query has asked, and none of them keeps the program running.
void TForm1::hide_own_windows()
{
    const auto owned = [this](const QWidget *window) {
        for (const QWidget *w = window->parentWidget(); w; w = w->parentWidget())
            if (w == this)
                return true;
        return false;
    };
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && owned(window))
            window->hide();
}

QMenu *TForm1::createPopupMenu()
{
    // The tool bars follow the page shown; the user does not switch them.
    return nullptr;
}
