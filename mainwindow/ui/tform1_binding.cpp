#include "core/editing/undo.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_step_settings.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/frame_commands.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

namespace {

// The check commands whose state Form1 keeps as a tool button's Down.
struct ButtonBinding {
    const char *command;
    Form1State::ToolButton Form1State::*button;
};

const ButtonBinding button_bindings[] = {
    {"tb_PreviewProfile", &Form1State::tb_PreviewProfile},
    {"tb_PreviewScheme", &Form1State::tb_PreviewScheme},
    {"tb_PreviewCrossSection", &Form1State::tb_PreviewCrossSection},
    {"tb_PreviewSump", &Form1State::tb_PreviewSump},
    {"tb_HideCrossing", &Form1State::tb_HideCrossing},
    {"tb_HideProtectingPipes", &Form1State::tb_HideProtectingPipes},
    {"tb_HideCrossSections", &Form1State::tb_HideCrossSections},
    {"tb_HideBoundaryDesc", &Form1State::tb_HideBoundaryDesc},
    {"tb_HidePageBorders", &Form1State::tb_HidePageBorders},
    {"a_it_WithoutInfoTable", &Form1State::tb_bezmetryki},
};

} // namespace

void TForm1::bind_tool_buttons()
{
    // A switch the project file keeps (the info table left off the sheet) is a change of
    // the project, one undo step; the views are not.
    for (const ButtonBinding &binding : button_bindings) {
        const auto member = binding.button;
        const QString command = QString::fromLatin1(binding.command);
        connect(action(binding.command), &QAction::toggled, this, [this, member, command](bool down) {
            run_settings_step(command_caption(*this, command), [member, down] { (Form1.*member).Down = down; });
        });
    }
    // Showing the treatment-plant page is looking, as showing any page is, though the
    // project file notes it. The options' switch of the page says the same at all times:
    // a later taking back of the options (leaving a drainage value does it) would hide
    // the page again.
    connect(action("a_SewageTreatmentPlant"), &QAction::toggled, this, [this](bool on) {
        Form1.a_SewageTreatmentPlant.Checked = on;
        topcje.cb_ShowSewageTreatTab = on;
        show_treatment_page(on);
    });
}

void TForm1::sync_from_state()
{
    Form1State::Page wanted = Form1.PageControl1.ActivePage;
    if (wanted == Form1State::Page::ts_SewageTreatmentPlant && !Form1.a_SewageTreatmentPlant.Checked)
        wanted = Form1State::Page::ts_Data;
    set_action_enabled("a_ProjectSave", Form1.a_ProjectSave.Enabled);
    set_action_enabled("a_Undo", can_undo());
    set_action_enabled("a_Redo", can_redo());
    action("a_SewageTreatmentPlant")->setChecked(Form1.a_SewageTreatmentPlant.Checked);
    show_treatment_page(Form1.a_SewageTreatmentPlant.Checked);
    for (const ButtonBinding &binding : button_bindings)
        action(binding.command)->setChecked((Form1.*binding.button).Down);
    set_active_page(wanted);
    sync_recent_menu("PM_rec", Form1.PM_rec);
    sync_recent_menu("pm_rec_metryka", Form1.pm_rec_metryka);
    sync_recent_menu("pm_rec_skojarzone", Form1.pm_rec_skojarzone);
}

// An item shows the file name of its path and is visible only while that file exists;
// the items run only once the menu's handler is built.
void TForm1::sync_recent_menu(const QString &menu_name, const Form1State::RecentMenu &recent)
{
    const QList<QAction *> items = commands_->recent_items(menu_name);
    bool any = false;
    for (int i = 0; i < items.size(); ++i) {
        const QString &path = recent.Hints[static_cast<size_t>(i)];
        const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
        items[i]->setText(QFileInfo(path).fileName());
        items[i]->setStatusTip(path);
        items[i]->setVisible(exists);
        items[i]->setEnabled(command_built(menu_name));
        any = any || exists;
    }
    menu(menu_name)->menuAction()->setEnabled(any);
}
