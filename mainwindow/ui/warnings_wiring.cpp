/*
 * Opens the warnings window from its menu command, creating it on first use, and passes its
 * requests on to the main window's commands.
 */
#include "mainwindow/ui/warnings_wiring.h"

#include "costs/ui/tkosztorys.h"
#include "mainwindow/editing/ui/twarnings.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>

WarningsWiring::WarningsWiring(MainWindowCommands &commands, std::function<void()> show_data_page, QObject *parent)
    : QObject(parent), commands_(commands), show_data_page_(std::move(show_data_page))
{
    connect(commands_.action(QStringLiteral("a_Warnings")), &QAction::triggered, this, [this] { window().run(); });
}

TtWarnings &WarningsWiring::window()
{
    if (twarnings_)
        return *twarnings_;
    twarnings_ = new TtWarnings(&commands_.main_window());
    // Hands over an estimate window that was set before this one existed; a null pointer means
    // there is none yet.
    twarnings_->set_estimate_window(estimate_);
    connect(twarnings_, &TtWarnings::data_page_requested, this, [this] { show_data_page_(); });
    connect(twarnings_, &TtWarnings::main_window_changed, this, [this] { commands_.sync_from_state(); });
    connect(twarnings_, &TtWarnings::node_append_requested, this,
            [this] { commands_.action(QStringLiteral("a_NodeAdd"))->trigger(); });
    return *twarnings_;
}

void WarningsWiring::set_estimate_window(TtKosztorys *window)
{
    estimate_ = window;
    // Tests the pointer instead of calling window(), which would create the warnings window just
    // to tell it this.
    if (twarnings_)
        twarnings_->set_estimate_window(window);
}
