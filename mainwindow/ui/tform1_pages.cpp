#include "core/model/project_notifier.h"
#include "files/language/ui/window_translator.h"
#include "mainwindow/commands/page_frame.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/frame_commands.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/treatment_plant_page.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

using Page = Form1State::Page;

struct PageEntry {
    Page page;
    const char *name;
    const char *caption;
};

// In the order of the page control's tabs, which is the order of Form1State::Page.
const PageEntry page_entries[] = {
    {Page::ts_SewageTreatmentPlant, "ts_SewageTreatmentPlant", "Oc&zyszczalnia ścieków"},
    {Page::ts_Data, "ts_Data", "&Dane"},
    {Page::ts_InfoTable, "ts_InfoTable", "Me&tryka"},
    {Page::ts_DrawingPreview, "ts_DrawingPreview", "Pod&gląd"},
};

} // namespace

void TForm1::create_pages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(true);
    for (const PageEntry &item : page_entries) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(item.name);
        page->setAutoFillBackground(true);
        PageControl1->addTab(page, QString::fromUtf8(item.caption));
    }
    // The preview takes the keyboard when its page shows (for the panning keys).
    page(Page::ts_DrawingPreview)->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(PageControl1);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1_changed);
    // An undo or redo of the treatment-plant values, or a project read, shows them on its
    // page once the page is made (made later, it shows the values then in force).
    connect(&project_notifier(), &ProjectNotifier::treatment_plant_page_read, this, [this] {
        if (auto *plant = page(Page::ts_SewageTreatmentPlant)->findChild<TreatmentPlantPage *>())
            plant->show_state();
    });
}

QWidget *TForm1::page(Form1State::Page page) const
{
    return PageControl1->widget(static_cast<int>(page));
}

void TForm1::set_active_page(Form1State::Page page)
{
    Form1.PageControl1.ActivePage = page;
    switching_page_ = true;
    PageControl1->setCurrentIndex(static_cast<int>(page));
    switching_page_ = false;
    apply_page_frame();
}

// The treatment-plant page's controls are made when its tab is first switched on: most
// projects never show it.
void TForm1::make_treatment_page()
{
    QWidget *tab = page(Page::ts_SewageTreatmentPlant);
    if (tab->findChild<TreatmentPlantPage *>())
        return;
    auto *layout = new QVBoxLayout(tab);
    auto *plant = new TreatmentPlantPage(tab);
    plant->step_name = [this] { return command_caption(*this, QStringLiteral("a_SewageTreatmentPlant")); };
    layout->addWidget(plant);
    translate_part(plant, caption_table);
}

void TForm1::show_treatment_page(bool visible)
{
    if (visible)
        make_treatment_page();
    // Hiding the page shown moves the control to another page: the program's switch, not
    // the user's, so the page change handler does not run.
    switching_page_ = true;
    PageControl1->setTabVisible(static_cast<int>(Page::ts_SewageTreatmentPlant), visible);
    switching_page_ = false;
    Form1.PageControl1.ActivePage = static_cast<Page>(PageControl1->currentIndex());
    apply_page_frame();
}

// The user's switch of the treatment-plant page (the toggle has shown or hidden its tab):
// a page switched on is shown; either way the page change handler runs.
void TForm1::a_SewageTreatmentPlantExecute(bool checked)
{
    if (checked)
        set_active_page(Page::ts_SewageTreatmentPlant);
    PageControl1Change();
}

void TForm1::PageControl1_changed(int index)
{
    if (switching_page_ || index < 0)
        return;
    Form1.PageControl1.ActivePage = static_cast<Page>(index);
    PageControl1Change();
}

// Changing the page is looking: the project does not count as modified by it.
void TForm1::PageControl1Change() { show_page_frame(); }

void TForm1::show_page_frame()
{
    set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    apply_page_frame();
    const PageFrame frame = page_frame(Form1.PageControl1.ActivePage);
    if (frame.preview_focus)
        page(Page::ts_DrawingPreview)->setFocus();
    if (frame.panel_command && panel_page_handler)
        panel_page_handler();
    keys_to_data_page();
}

void TForm1::keys_to_data_page()
{
    if (Form1.PageControl1.ActivePage != Page::ts_Data || !node_table_)
        return;
    // the window's focus (also while another window is active): none, the page tabs, or a
    // control of another page, where the keys would go unseen (the arrows change the page)
    const QWidget *focus = focusWidget();
    if (!focus || !focus->isVisible() || !page(Page::ts_Data)->isAncestorOf(focus))
        node_table_->grid()->take_focus();
}

void TForm1::apply_page_frame()
{
    const PageFrame frame = page_frame(Form1.PageControl1.ActivePage);
    place_side_panel(Form1.PageControl1.ActivePage);
    set_action_enabled("mi_ObjectInsert", frame.data_commands);
    set_action_enabled("a_Node", frame.data_commands);
    set_action_enabled("a_Panel", frame.panel_command);
    set_action_enabled("mi_InfoTable", frame.info_table_commands);
    toolbar("tb_dane1")->setVisible(frame.data_commands);
    toolbar("tb_podglad1")->setVisible(frame.preview_toolbar);
    toolbar("tb_metryka1")->setVisible(frame.info_table_commands);
    commands_->keep_page_row();
    commands_->apply_shortcuts(Form1.PageControl1.ActivePage);
}
