#include "mainwindow/ui/cost_wiring.h"

#include "core/records/kosztorysy.h"
#include "costs/tkosztorys_state.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztoryspoz.h"
#include "costs/ui/tmaterials.h"
#include "files/language/ui/window_translator.h"
#include "files/particulars/ui/ttdane.h"
#include "mainwindow/ui/particulars_window_links.h"
#include "mainwindow/ui/main_window_commands.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

// While the estimate window is shown, the particulars dialog shows and edits the current
// estimate's particulars (an estimate is opened when there is none).
class EstimateParticularsLinks : public WindowParticularsLinks {
public:
    using WindowParticularsLinks::WindowParticularsLinks;
    projekt_dane &shown_record() override { return record(); }
    projekt_dane &clipboard_record() override { return record(); }

private:
    static projekt_dane &record()
    {
        return tKosztorys.current_or_new().dane;
    }
};

} // namespace

CostWiring::CostWiring(MainWindowCommands &commands, std::function<Ttdane &()> particulars, OptionsWindow options,
                       std::function<void(int value_list)> customise_value_list, QObject *parent)
    : QObject(parent), commands_(commands), particulars_(std::move(particulars)),
      customise_value_list_(std::move(customise_value_list)),
      links_(std::make_unique<EstimateParticularsLinks>(std::move(options)))
{
    connect(commands_.action(QStringLiteral("a_Calculation")), &QAction::triggered, this, [this] {
        TtKosztorys &window = estimate_window();
        window.show();
        window.raise();
        window.activateWindow();
    });
}

// The estimate window with its dialogs takes a good part of a start to build, and many
// runs never show it: it is made when first asked for.
TtKosztorys &CostWiring::estimate_window()
{
    if (tkosztorys_)
        return *tkosztorys_;
    tkosztorys_ = new TtKosztorys(&commands_.main_window());
    tkosztorys_->setWindowFlag(Qt::Window);
    tkosztorys_->setWindowFlag(Qt::WindowMinMaxButtonsHint);
    for (QWidget *window : std::initializer_list<QWidget *>{tkosztorys_, tkosztorys_->tKosztorysPoz, tkosztorys_->tMaterials})
        window->installEventFilter(this);
    connect(tkosztorys_, &TtKosztorys::particulars_requested, this, [this] { particulars_().a_ProjectDataExecute(); });
    // "Podgląd": the document templates window, as the main window's command shows it,
    // with the main window's recent templates under its arrow.
    connect(tkosztorys_, &TtKosztorys::preview_requested, this,
            [this] { commands_.action(QStringLiteral("a_Templates"))->trigger(); });
    connect(tkosztorys_, &TtKosztorys::search_requested, this,
            [this] { commands_.action(QStringLiteral("a_SearchNodeProfil"))->trigger(); });
    // "..." of the parameters dialog: the options dialog on the value list of the kinds.
    connect(tkosztorys_, &TtKosztorys::value_list_requested, this, [this](int list) { customise_value_list_(list); });
    emit estimate_window_made(tkosztorys_);
    connect(tkosztorys_, &TtKosztorys::draw_make_requested, this,
            [this] { commands_.action(QStringLiteral("a_DrawMake"))->trigger(); });
    connect(tkosztorys_, &TtKosztorys::warnings_requested, this,
            [this] { commands_.action(QStringLiteral("a_Warnings"))->trigger(); });
    // The menu goes to the button alone: a menu set on the action would take the action as
    // its own, so that the main window's handling of its recent list would rename "Podgląd"
    // and disable it while the list is empty, and the window's menu would show a submenu.
    if (auto *button = qobject_cast<QToolButton *>(tkosztorys_->tools->widgetForAction(tkosztorys_->a_CalcPreview))) {
        button->setMenu(commands_.menu(QStringLiteral("pm_rec_skojarzone")));
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return *tkosztorys_;
}

CostWiring::~CostWiring() = default;

bool CostWiring::eventFilter(QObject *watched, QEvent *event)
{
    // The texts the windows make themselves follow the language.
    if (tkosztorys_ && event->type() == window_translated_event()) {
        if (watched == tkosztorys_->tKosztorysPoz)
            tkosztorys_->tKosztorysPoz->retranslate();
        else if (watched == tkosztorys_->tMaterials)
            tkosztorys_->tMaterials->retranslate();
        else if (watched == tkosztorys_)
            tkosztorys_->refresh();
    }
    if (tkosztorys_ && watched == tkosztorys_ && event->type() == QEvent::Show) {
        particulars_().set_links(links_.get());
        // A window beside the main window, not over it: the window manager minimises a
        // window's transient windows with it and the other way round, so that minimising
        // the estimate hid the main window too. Showing the window makes it a transient
        // of its parent's window again.
        if (QWindow *handle = tkosztorys_->windowHandle())
            handle->setTransientParent(nullptr);
    }
    if (tkosztorys_ && watched == tkosztorys_ && event->type() == QEvent::Hide)
        particulars_().set_links(nullptr);
    return QObject::eventFilter(watched, event);
}
