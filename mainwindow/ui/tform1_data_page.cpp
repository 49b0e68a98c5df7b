#include "core/model/project_notifier.h"
#include "core/state/form1_state.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/value_list_popup_view.h"
#include "objects/node_objects.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The node grid's place: a sunken white area until the grid fills it.
QWidget *grid_area(QWidget *parent)
{
    auto *area = new QFrame(parent);
    area->setObjectName("sg1_area");
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    area->setBackgroundRole(QPalette::Base);
    area->setAutoFillBackground(true);
    area->setFocusPolicy(Qt::StrongFocus);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    return area;
}

// The profile panel's scroller asks for the panel's whole height (a scroll area asks for
// at most 24 lines of its font), and can do with a few lines of it.
class PanelScroller : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const QWidget *panel = widget();
        if (!panel)
            return QScrollArea::sizeHint();
        return {width(), panel->sizeHint().height() + 2 * frameWidth()};
    }
    QSize minimumSizeHint() const override { return {width(), 5 * fontMetrics().height()}; }
};

QScrollArea *panel_scroller(QWidget *parent, QWidget *panel)
{
    auto *scroller = new PanelScroller(parent);
    scroller->setObjectName("sb_Panel");
    // Always as high as its controls: a low scroller scrolls it rather than squeezing them.
    panel->setSizePolicy(panel->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(panel);
    scroller->setFixedWidth(panel->width() + 14);
    // Tab goes to the panel's controls, which the scroller brings into view, not to the
    // scroller itself.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The panel's controls are all in view while the window has room for them (the side
    // panel's grid above gives way first, down to its few rows); on a lower window the
    // panel scrolls.
    scroller->setSizePolicy(scroller->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    return scroller;
}

// Puts the controls in `group` that take the focus right after `before` in the order of
// Tab, keeping their order among themselves.
void tab_on_into(QWidget *before, QWidget *group)
{
    QList<QWidget *> controls;
    for (QWidget *w = group->nextInFocusChain(); w && w != group; w = w->nextInFocusChain())
        if (group->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            controls << w;
    for (QWidget *w : controls) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

} // namespace

void TForm1::create_data_page()
{
    QWidget *data = page(Form1State::Page::ts_Data);
    auto *layout = new QGridLayout(data);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(0);
    sg1_area_ = grid_area(data);
    tab_profile_ = new ProfileTabBar(data);
    gb_Filter_ = new ProfileTabBarFilter(data);
    profile_panel_ = new ProfilePanelWidget(data);
    node_table_ = new NodeGridPane(*this, sg1_area_);
    connect_node_table();
    layout->addWidget(sg1_area_, 0, 0);
    layout->addWidget(tab_profile_, 1, 0);
    // The side panel with the profile panel under it, and the handle that opens it.
    layout->addWidget(node_table_->pan(), 0, 1, 2, 1);
    layout->addWidget(node_table_->side_panel(), 0, 2, 2, 1);
    node_table_->side_panel()->add_group(panel_scroller(data, profile_panel_));
    // Tab past the side grid's last cell goes on to the profile panel under it.
    tab_on_into(node_table_->side_panel()->sag_Panel, profile_panel_);
    layout->addWidget(gb_Filter_, 2, 0, 1, 3);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowMinimumHeight(2, 0);

    tab_profile_->pm_tabs()->addAction(action("a_ProfileMarkAsMain"));
    tab_profile_->on_menu_popup = [this](const TabsMenuState &menu) {
        set_action_enabled("a_ProfileMarkAsMain", menu.a_ProfileMarkAsMain_Enabled);
        action("a_ProfileMarkAsMain")->setChecked(menu.a_ProfileMarkAsMain_Checked);
    };
    profile_panel_->on_field_edited = [this] { set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled); };
    connect_data_page_views();
    tabs_list_project();
    gb_Filter_->sync();
    profile_panel_->sync();
}

void TForm1::place_side_panel(Form1State::Page shown)
{
    if (!node_table_ || !profile_panel_)
        return;
    QWidget *pan = node_table_->pan();
    QWidget *side = node_table_->side_panel();
    QLayout *layout = page(shown)->layout();
    if (shown == Form1State::Page::ts_DrawingPreview) {
        auto *row = qobject_cast<QBoxLayout *>(layout);
        if (!row)
            return;
        if (side->parentWidget() != page(shown)) {
            row->addWidget(pan);
            row->addWidget(side);
        }
    } else if (shown == Form1State::Page::ts_Data) {
        auto *grid = qobject_cast<QGridLayout *>(layout);
        if (!grid)
            return;
        if (side->parentWidget() != page(shown)) {
            grid->addWidget(pan, 0, 1, 2, 1);
            grid->addWidget(side, 0, 2, 2, 1);
        }
    } else {
        return;
    }
    // At once, not at the next turn of the event loop: the preview fits its drawing into
    // the room the panel leaves as the page shows.
    pan->show();
    side->setVisible(p_Panel.Visible);
    layout->activate();
    profile_panel_->gb_DataPanel->setVisible(shown == Form1State::Page::ts_Data);
    profile_panel_->gb_PreviewPanel->setVisible(shown == Form1State::Page::ts_DrawingPreview);
    if (auto *scroller = findChild<QScrollArea *>("sb_Panel"))
        scroller->updateGeometry(); // the page's group asks for its own height
    // The label lists take the value lists as they are now.
    if (shown == Form1State::Page::ts_DrawingPreview)
        profile_panel_->sync();
}

// What the node table asks of the window: the object routine's windows and the options
// dialog for its value lists, the side panel's state for the panning keys, and the page
// change's layout of the columns.
void TForm1::connect_node_table()
{
    panning.side_panel_shown = [] { return p_Panel.Visible; };
    panel_page_handler = [this] { node_table_->lay_out_for_page(); };
    ValueListPopup *lists = node_table_->lb_listy();
    lists->routine_windows = [this] {
        return object_routine_windows ? object_routine_windows() : ObjectRoutineWindows{};
    };
    lists->on_customise_lists = [this](int list) {
        if (customise_value_list)
            customise_value_list(list);
    };
}

void TForm1::connect_data_page_views()
{
    using N = ProjectNotifier;
    N *notifier = &project_notifier();
    connect(notifier, &N::tab_bar_changed, this, [this] {
        tab_profile_->sync();
        gb_Filter_->sync();
        set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    });
    connect(notifier, &N::profile_panel_changed, this, [this] {
        profile_panel_->sync();
        set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    });
    connect(profile_panel_, &ProfilePanelWidget::value_list_customise_wanted, this, [this](int list) {
        if (customise_value_list)
            customise_value_list(list);
        profile_panel_->sync();
    });
    connect(profile_panel_, &ProfilePanelWidget::grid_focus_wanted, this, [this] {
        if (isVisible() && page_control()->currentWidget() == page(Form1State::Page::ts_Data))
            sg1_area_->setFocus();
    });
}
