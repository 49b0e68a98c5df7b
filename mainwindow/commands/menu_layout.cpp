/*
 * Describes the main window's menus and toolbars as data: which entries each holds, in what order,
 * and which menu hangs under which. Everything is linked by name. An entry is a command of the
 * action table, another menu defined here, or "-" for a separator, so a renamed command or menu
 * has to be changed wherever it is listed. Both tables are built once, on first use, and shared by
 * reference.
 */
#include "mainwindow/commands/menu_layout.h"

#include "core/objects/object_kind_captions.h"
#include "core/objects/object_menu.h"

namespace {

// A top-level menu: it has no parent, and the flag that sets it apart from the submenus is true.
MenuEntry bar(const QString &name, const QString &caption, const QStringList &entries)
{
    return {name, caption, {}, true, entries, {}, {}};
}

// A submenu naming its parent. The parent must list this name among its own entries as well, since
// that is what gives the submenu its position.
MenuEntry sub(const QString &name, const QString &caption, const QString &parent,
             const QStringList &entries)
{
    return {name, caption, parent, false, entries, {}, {}};
}

// A menu of recent files has no fixed entries; it carries a prefix for the names of its items
// instead, and each such menu here has a different one.
MenuEntry recent(const QString &name, const QString &caption, const QString &parent,
                const QString &item_prefix)
{
    return {name, caption, parent, false, {}, item_prefix, {}};
}

std::vector<MenuEntry> file_and_edit_menus()
{
    // Built apart from the list so that menu_command can be set: it ties the menu itself to
    // a_Node, while the other menus leave that field empty.
    MenuEntry node = bar("mi_Node", "&Węzeł",
                        {"a_NodeInsert", "a_NodeAdd", "a_NodeDelete", "-", "a_NodeCut",
                         "a_NodeCopy", "a_NodePaste", "a_NodePasteFrom", "-",
                         "a_NodeInterpolation", "a_ObjectEdit"});
    node.menu_command = "a_Node";
    // PM_rec appears twice on purpose, as an entry that places it in the project menu and as a
    // menu of its own. pm_TableContent has no parent, because it is reached as the popup of the
    // tb_TableContent button.
    return {
        bar("mi_Project", "&Projekt",
            {"a_ProjectNew", "a_ProjectOpen", "PM_rec", "a_ProjectSave", "mi_SaveAs", "-",
             "a_ProjectData", "-", "mi_Import", "mi_ImportFromDxfFile",
             "mi_ImportCrossingsFromDxfFile", "mi_ImportBoundariesFromDxfFile", "mi_Export", "-",
             "a_Print", "mi_PrinterSetup", "-", "a_Exit"}),
        recent("PM_rec", "Ostatnio otwierane", "mi_Project", "pli"),
        // The bands of the table under the profile, one check item each, made when it opens.
        sub("pm_TableContent", "Zawartość tabeli", {}, {}),
        bar("mi_Edit", "&Edycja",
            {"a_Undo", "a_Redo", "-", "a_CellCut", "a_CellCopy", "a_CellPaste", "-",
             "a_SearchNodeProfil", "a_AdjustColWidths"}),
        node,
    };
}

// The entries come from the object menu and the two submenu captions from the object kinds, so
// this function fixes only the nesting.
std::vector<MenuEntry> object_menus()
{
    return {
        bar("mi_ObjectInsert", "Wstaw &obiekt", object_menu_entries("mi_ObjectInsert")),
        sub("mi_Fittings", object_kind_caption("mi_Fittings"), "mi_ObjectInsert",
            object_menu_entries("mi_Fittings")),
        sub("mi_Other", object_kind_caption("mi_Other"), "mi_ObjectInsert", object_menu_entries("mi_Other")),
    };
}

// mi_RemoveAutoCrossings and mi_RemoveAutoBoundaries are not commands of the action table; they
// resolve to the two submenus defined at the end of this list.
std::vector<MenuEntry> profile_menus()
{
    return {
        bar("mi_Profile", "Pro&fil",
            {"a_ProfileNew", "a_ProfileRename", "a_ProfileDuplicate", "a_ProfileDelete", "-",
             "a_ProfileChangeOrder", "a_ProfileMarkAsMain", "-", "a_ProfileSplit",
             "a_ProfileJoin"}),
        bar("mi_Annotations", "Ko&lizje i opisy",
            {"a_Crossing", "a_ProtectingTubes", "a_CrossSections", "a_TerrainDescription",
             "a_Ordinates", "a_BoundaryDescription", "-", "a_Sumps", "-",
             "mi_SearchAndAddCrossings", "mi_RemoveAutoCrossings", "mi_RemoveAutoBoundaries"}),
        sub("mi_RemoveAutoCrossings", "Usuń automatycznie dodane kolizje...", "mi_Annotations",
            {"mi_RemoveAutoCrossingsFromProject", "mi_RemoveAutoCrossingsFromCurrentProfile"}),
        sub("mi_RemoveAutoBoundaries", "Usuń automatycznie dodane granice działek...",
            "mi_Annotations",
            {"mi_RemoveAutoBoundariesFromProject", "mi_RemoveAutoBoundariesFromCurrentProfile"}),
    };
}

std::vector<MenuEntry> drawing_menus()
{
    // The position and size submenus hold the same four commands, so the command's name alone does
    // not tell which submenu it was chosen from.
    const QStringList directions{"a_it_ChangeLeft", "a_it_ChangeRight", "a_it_ChangeUp",
                                 "a_it_ChangeDown"};
    return {
        bar("mi_Drawing", "&Rysunek",
            {"a_DrawOpenCad", "a_Print", "-", "tb_PreviewProfile", "tb_PreviewScheme", "tb_PreviewCrossSection",
             "-", "a_Zin", "a_Zout", "a_Zprevious", "a_Zreset"}),
        bar("mi_InfoTable", "&Metryka",
            {"a_it_WithoutInfoTable", "-", "a_it_TemplateNew", "a_it_TemplateOpen",
             "pm_rec_metryka", "a_it_TemplateSave", "-", "a_it_TextboxInsert",
             "a_it_TextboxDelete", "a_it_TitleList", "-", "mi_Location", "mi_Size"}),
        recent("pm_rec_metryka", "Ostatnie szablony metryki", "mi_InfoTable", "plim"),
        sub("mi_Location", "Zmień &położenie", "mi_InfoTable", directions),
        sub("mi_Size", "Zmień &rozmiar", "mi_InfoTable", directions),
    };
}

// pm_rec_skojarzone serves both as a submenu here and as the popup of the a_Templates button.
std::vector<MenuEntry> tool_menus()
{
    return {
        bar("mi_Tools", "&Narzędzia",
            {"a_Statistic", "a_Calculation", "a_Warnings", "a_UserWarnings", "-", "a_Templates",
             "pm_rec_skojarzone", "-", "a_PipeSystem", "a_Objects", "-", "a_SewageTreatmentPlant",
             "-", "a_Configuration"}),
        recent("pm_rec_skojarzone", "Ostatnie dokumenty", "mi_Tools", "plis"),
        bar("mi_View", "W&idok", {"a_Panel", "-", "mi_StayOnTop"}),
        bar("mi_Help", "Pomo&c", {"a_Help", "a_Upgrades"}),
    };
}

std::vector<MenuEntry> build_menus()
{
    std::vector<MenuEntry> menus;
    // The order of the parts is the order of the menus, from the project menu to help. Each part
    // is copied, which costs little because this runs once.
    for (auto part : {file_and_edit_menus(), object_menus(), profile_menus(), drawing_menus(),
                      tool_menus()})
        menus.insert(menus.end(), part.begin(), part.end());
    return menus;
}

// A toolbar's items: a command's button, a separator, a widget.
ToolbarItem tb(const QString &name, const QString &button = {}, const QString &popup = {})
{
    // The button name matters where a command sits on more than one toolbar: a_Panel is tb_panel
    // on the data bar and ToolButton40 on the preview bar. The popup is the name of a menu from
    // build_menus.
    return {ToolbarItem::Kind::Command, name, button, popup};
}

ToolbarItem tb_sep() { return {ToolbarItem::Kind::Separator, {}, {}, {}}; }

// Stands for a control that is not a command, such as cb_CrossSections, so its name is not found
// in the action table.
ToolbarItem tb_widget(const QString &name) { return {ToolbarItem::Kind::Widget, name, {}, {}}; }

// Each toolbar has a name, a caption and its items from left to right. The popups used here,
// PM_rec, pm_rec_skojarzone, pm_TableContent and pm_rec_metryka, must match menu names above
// exactly, including case.
std::vector<ToolbarEntry> build_toolbars()
{
    return {
        {"tbar_standard1", "Standardowy",
         {tb("a_ProjectNew"), tb("a_ProjectOpen", {}, "PM_rec"), tb("a_ProjectSave"), tb_sep(),
          tb("a_Print"), tb("a_Statistic"), tb("a_Templates", {}, "pm_rec_skojarzone"),
          tb("a_Calculation"), tb_sep(), tb("a_Configuration"), tb("a_Help"), tb("a_Exit")}},
        {"tb_dane1", "Dane",
         {tb("a_Panel", "tb_panel"), tb_sep(), tb("a_ProfileNew"), tb("a_ProfileDelete"),
          tb("a_SearchNodeProfil"), tb_sep(), tb("a_Undo"), tb("a_Redo"), tb_sep(),
          tb("a_CellCut"), tb("a_CellCopy"), tb("a_CellPaste"), tb_sep(), tb("a_NodeInsert"),
          tb("a_NodeDelete"), tb("a_NodeCopy"), tb("a_NodePaste"), tb_sep(),
          tb("a_Crossing", "tb_kolizje"), tb("a_ProtectingTubes"), tb("a_CrossSections"),
          tb("a_TerrainDescription"), tb("a_Ordinates"), tb("a_BoundaryDescription")}},
        {"tb_podglad1", "Podgląd",
         {tb("a_Panel", "ToolButton40"), tb("tb_PreviewOnOff"), tb_sep(),
          tb("a_Zin", "tb_zoom_in"), tb("a_Zout", "tb_zoom_out"),
          tb("a_Zprevious", "ToolButton24"), tb("a_Zreset", "tb_zoom_reset"), tb_sep(),
          tb("tb_PreviewProfile"), tb("tb_PreviewScheme"), tb("tb_PreviewSump"),
          tb("tb_PreviewCrossSection"), tb_widget("cb_CrossSections"), tb_sep(),
          tb("tb_HideCrossing"), tb("tb_HideProtectingPipes"), tb("tb_HideCrossSections"),
          tb("tb_HideBoundaryDesc"), tb("tb_HidePageBorders"), tb_sep(),
          tb("tb_TableContent", {}, "pm_TableContent"), tb_sep(), tb_widget("e_xy")}},
        {"tb_metryka1", "Metryka",
         {tb("a_it_WithoutInfoTable", "tb_bezmetryki"), tb_sep(), tb("a_it_TemplateNew"),
          tb("a_it_TemplateOpen", {}, "pm_rec_metryka"), tb("a_it_TemplateSave"), tb_sep(),
          tb("a_it_TextboxInsert"), tb("a_it_TextboxDelete"), tb("a_it_TitleList"), tb_sep(),
          tb("a_it_TextboxMove", "tb_mprzesun"), tb("a_it_TextboxResize", "tb_mrozmiar"),
          tb("a_it_ChangeLeft"), tb("a_it_ChangeRight"), tb("a_it_ChangeUp"),
          tb("a_it_ChangeDown"), tb("tb_x10")}},
    };
}

} // namespace

const std::vector<MenuEntry> &main_window_menus()
{
    static const std::vector<MenuEntry> menus = build_menus();
    return menus;
}

const MenuEntry *find_main_window_menu(const QString &name)
{
    // A linear scan is enough for so few menus. The first match wins, and the pointer stays valid
    // because the list is static and never changed.
    for (const MenuEntry &menu : main_window_menus())
        if (menu.name == name)
            return &menu;
    return nullptr;
}

const std::vector<ToolbarEntry> &main_window_toolbars()
{
    static const std::vector<ToolbarEntry> toolbars = build_toolbars();
    return toolbars;
}
