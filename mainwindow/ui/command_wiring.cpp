#include "mainwindow/ui/command_wiring.h"

#include "objects/node_objects.h"

#include "core/creation/node_creation.h"
#include "core/creation/profile_creation.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/profile_ops/profile_split_join.h"
#include "core/profile_ops/profile_split_join_append.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "files/particulars/ui/ttdane.h"
#include "files/open_save/project_step.h"
#include "files/open_save/project_step_settings.h"
#include "files/text_import/ui/ttimport.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/ui/dxf_import_commands.h"
#include "mainwindow/ui/info_table_wiring.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_dialog.h"
#include "mainwindow/ui/annotation_commands.h"
#include "mainwindow/ui/drawing_preview.h"
#include "mainwindow/ui/annotation_tables_wiring.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/cost_wiring.h"
#include "mainwindow/ui/manhole_list_wiring.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/statistics_wiring.h"
#include "mainwindow/ui/templates_wiring.h"
#include "mainwindow/ui/object_commands.h"
#include "mainwindow/ui/particulars_window_links.h"
#include "mainwindow/ui/print_commands.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/ttsearch.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "mainwindow/ui/warnings_wiring.h"
#include "platform/ui.h"

#include <QAction>
#include <QMenu>

namespace {

// The profile the profile commands act on: that of the selected tab, else the active one.
uint16_t selected_profile()
{
    const int selected = selected_tab_profile();
    return selected >= 0 ? uint16_t(selected) : aktywny_profil;
}

} // namespace

CommandWiring::CommandWiring(TForm1 &form)
    : form_(form)
{
    on("a_ProjectData", &CommandWiring::project_data);
    on("mi_Import", &CommandWiring::text_import);
    on("a_Configuration", &CommandWiring::configuration);
    // The options opened on a value list (the "..." of a list) may change what the project
    // file keeps as the whole dialog may: the same step.
    form_.customise_value_list = [this](int value_list) { customise_value_list(value_list); };
    new StatisticsWiring(form, [&form](Form1State::Page page) { form.set_active_page(page); }, this);
    new TemplatesWiring(form, this);
    auto *warnings = new WarningsWiring(form, [&form] {
        form.set_active_page(Form1State::Page::ts_Data);
        form.show_page_frame();
        if (QWidget *grid = form.node_grid_area())
            grid->setFocus();
    }, this);
    auto *costs = new CostWiring(
        form, [this]() -> Ttdane & { return particulars(); }, [this]() -> Ttopcje & { return options(); },
        [this](int value_list) { customise_value_list(value_list); }, this);
    connect(costs, &CostWiring::estimate_window_made, warnings, &WarningsWiring::set_estimate_window);
    auto *manholes = new ManholeListWiring(form, [this](int value_list) { customise_value_list(value_list); }, this);
    new AnnotationTablesWiring(form, this);
    connect_node_commands();
    connect_profile_commands();
    auto *objects = new ObjectCommands(form, this);
    form_.object_routine_windows = [objects] { return objects->routine_windows(); };
    new DxfImportCommands(form, this);
    new AnnotationCommands(form, this);
    new PrintCommands(
        form,
        [&form] {
            if (NodeGridPane *table = form.node_table())
                table->grid()->commit_editor();
        },
        this);
    new InfoTableWiring(form, *form.page_control(), this);
    const Form1State::Page preview_page = Form1State::Page::ts_DrawingPreview;
    preview_ = new DrawingPreview(form, *form.page(preview_page), *form.profile_panel(), form.panning,
                                  [&form, preview_page] { form.place_side_panel(preview_page); });
    connect(manholes, &ManholeListWiring::manhole_view_requested, preview_, &DrawingPreview::show_manhole);
    update_profile_commands();
}

CommandWiring::~CommandWiring() = default;

// The options dialog takes a good part of a start to build, and most runs never show it.
Ttdane &CommandWiring::particulars()
{
    if (!tdane_) {
        tdane_ = new Ttdane(&form_);
        tdane_->set_own_links(std::make_unique<WindowParticularsLinks>([this]() -> Ttopcje & { return options(); }));
    }
    return *tdane_;
}

Ttopcje &CommandWiring::options()
{
    if (!topcje_) {
        topcje_ = new Ttopcje(&form_);
        connect(topcje_, &Ttopcje::options_applied, this, &CommandWiring::options_applied);
    }
    return *topcje_;
}

// The text import, search and insert-profile dialogs are made when first asked for and
// kept: a start does not show them.
template <class Dialog> Dialog &CommandWiring::made(Dialog *&dialog)
{
    if (!dialog)
        dialog = new Dialog(&form_);
    return *dialog;
}

void CommandWiring::on(const char *command, void (CommandWiring::*handler)())
{
    connect(form_.action(QString::fromLatin1(command)), &QAction::triggered, this, handler);
}

void CommandWiring::connect_node_commands()
{
    on("a_NodeAdd", &CommandWiring::node_add);
    on("a_NodeInsert", &CommandWiring::node_insert);
}

void CommandWiring::connect_profile_commands()
{
    on("a_ProfileNew", &CommandWiring::profile_new);
    on("a_ProfileRename", &CommandWiring::profile_rename);
    on("a_ProfileDuplicate", &CommandWiring::profile_duplicate);
    on("a_ProfileDelete", &CommandWiring::profile_delete);
    on("a_ProfileMarkAsMain", &CommandWiring::profile_mark_as_main);
    on("a_ProfileSplit", &CommandWiring::profile_split);
    on("a_ProfileChangeOrder", &CommandWiring::profile_reverse);
    on("a_ProfileJoin", &CommandWiring::profile_join);
    on("a_SearchNodeProfil", &CommandWiring::search);
    connect(form_.menu("mi_Profile"), &QMenu::aboutToShow, this, &CommandWiring::update_profile_commands);
}

void CommandWiring::update_profile_commands()
{
    const ProfileMenuState state = profile_menu_state();
    form_.set_action_enabled("a_ProfileMarkAsMain", state.mark_as_main_enabled);
    form_.action("a_ProfileMarkAsMain")->setChecked(state.mark_as_main_checked);
    form_.set_action_enabled("a_ProfileSplit", state.split_enabled);
}

void CommandWiring::project_data()
{
    if (run_as_step(form_, QStringLiteral("a_ProjectData"), [this] { particulars().a_ProjectDataExecute(); }))
        changed();
    form_.sync_from_state();
}

void CommandWiring::text_import()
{
    if (made(timport_).mi_ImportClick()) {
        mark_project_modified();
        changed();
    }
}

void CommandWiring::customise_value_list(int value_list)
{
    configure([this, value_list] { options().execute(Ttopcje::value_lists_node, value_list); });
}

void CommandWiring::configuration()
{
    configure([this] { options().execute(); });
}

void CommandWiring::configure(const std::function<void()> &show_options)
{
    ProjectStep step(command_caption(form_, QStringLiteral("a_Configuration")));
    const QStringList outside_project = options_outside_project();
    show_options();
    // A configuration opened from the window takes effect even when the window is then
    // cancelled: the project follows whatever options are now in force.
    uzgodnij_projekt(false, false, nullptr);
    po_zmianie_opcji(step, outside_project);
    form_.sync_from_state();
}

void CommandWiring::options_applied(bool, bool recompute)
{
    przypisz_kolumny(false, false); // also takes a new grid font size
    // Every profile, not only the one shown: the others would otherwise take the new
    // options when they are next looked at.
    if (recompute) {
        uzgodnij_projekt(false, false, nullptr);
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    }
    // Changed layers, colours and fonts show at once on the preview page.
    if (Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview)
        preview_->ts_DrawingPreviewShow(true);
}

void CommandWiring::node_add() { node_new(true); }

void CommandWiring::node_insert() { node_new(false); }

void CommandWiring::node_new(bool na_koncu)
{
    if (!node_new_step(na_koncu))
        return;
    changed();
    // the new node's row takes the keys: appended at the end, inserted at the cursor
    NodeGrid *grid = form_.node_table()->grid();
    grid->take_focus(na_koncu ? grid->table()->rowCount() - 1 : sg1.Row - sg1.FixedRows);
}

void CommandWiring::profile_new()
{
    const std::optional<ProfileDialogRequest> request = Dodajodcinek1Click();
    if (request && profile_step("a_ProfileNew", [&] { made(twstaw_tab_).run(request->l_ProfileName_Tag, request->caption); })) {
        changed();
        form_.node_table()->grid()->take_focus(); // the new profile's first value is typed there
    }
}

void CommandWiring::profile_rename()
{
    const ProfileDialogRequest request = mi_ChangeNameClick();
    if (profile_step("a_ProfileRename", [&] { made(twstaw_tab_).run(request.l_ProfileName_Tag, request.caption); }))
        changed();
}

void CommandWiring::profile_duplicate()
{
    if (profile_step("a_ProfileDuplicate", [] { profil_duplikuj(selected_profile(), true); }))
        changed();
}

void CommandWiring::profile_delete()
{
    if (profile_step("a_ProfileDelete", [] { ::profile_delete(selected_profile(), false, true); }))
        changed();
}

void CommandWiring::profile_mark_as_main()
{
    if (odcinki.empty())
        return;
    if (profile_step("a_ProfileMarkAsMain", [] { oznacz_jako_glowny(selected_profile()); }))
        changed();
    update_profile_commands();
}

void CommandWiring::profile_split()
{
    if (profile_step("a_ProfileSplit", [] { split_at_current_node(); }))
        changed();
}

void CommandWiring::profile_reverse()
{
    const uint16_t tab = selected_profile();
    if (tab >= odcinki.size() || odcinki[tab].wezly.empty())
        return;
    if (profile_step("a_ProfileChangeOrder", [tab] { odwroc_kolejnosc(tab); }))
        changed();
}

void CommandWiring::search()
{
    // The window opens at once over an opened project still on its way to one state, the
    // profiles listed; a search text kept from the last search lists every node at once.
    if (!tSearch.e_Search.isEmpty())
        finish_settling_opened_project();
    if (made(tsearch_).run(0))
        form_.sync_from_state();
}

void CommandWiring::profile_join()
{
    if (odcinki.empty() || !made(tsearch_).run(1))
        return;
    const int target = selected_tab_profile();
    if (target < 0 || std::size_t(target) >= odcinki.size())
        return;
    if (profile_step("a_ProfileJoin", [target] { join_active_profile_to(uint16_t(target)); }))
        changed();
}

bool CommandWiring::profile_step(const char *command, const std::function<void()> &run)
{
    return run_as_step(form_, QString::fromLatin1(command), run);
}

// A command may have put another profile in force or turned the active one around: the
// grid shows it with the last node's segment cells blank, and the profile panel its
// settings.
void CommandWiring::changed()
{
    odswiez_dane(aktywny_profil, aktywny_profil, true);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    tabs_odswiez_nazwy();
    form_.sync_from_state();
    update_profile_commands();
    form_.keys_to_data_page();
}
