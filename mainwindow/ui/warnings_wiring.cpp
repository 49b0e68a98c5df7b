#include "mainwindow/ui/warnings_wiring.h"

#include "core/state/form1_state.h"
#include "costs/ui/tkosztorys.h"
#include "mainwindow/editing/ui/twarnings.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

WarningsWiring::WarningsWiring(TForm1 &form, QObject *parent) : QObject(parent), form_(form)
{
    connect(form_.action(QStringLiteral("a_Warnings")), &QAction::triggered, this, [this] { window().run(); });
}

TtWarnings &WarningsWiring::window()
{
    if (twarnings_)
        return *twarnings_;
    twarnings_ = new TtWarnings(&form_);
    twarnings_->set_estimate_window(estimate_);
    connect(twarnings_, &TtWarnings::data_page_requested, this, [this] {
        form_.set_active_page(Form1State::Page::ts_Data);
        form_.show_page_frame();
        if (QWidget *grid = form_.node_grid_area())
            grid->setFocus();
    });
    connect(twarnings_, &TtWarnings::main_window_changed, this, [this] { form_.sync_from_state(); });
    connect(twarnings_, &TtWarnings::node_append_requested, this,
            [this] { form_.action(QStringLiteral("a_NodeAdd"))->trigger(); });
    return *twarnings_;
}

void WarningsWiring::set_estimate_window(TtKosztorys *window)
{
    estimate_ = window;
    if (twarnings_)
        twarnings_->set_estimate_window(window);
}
