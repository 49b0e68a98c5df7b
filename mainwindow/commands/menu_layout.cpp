#include "mainwindow/commands/menu_layout.h"

#include "core/objects/object_kind_captions.h"

namespace {

MenuEntry bar(const QString &name, const QString &caption, const QStringList &entries)
{
    return {name, caption, {}, true, entries, {}, {}};
}

MenuEntry sub(const QString &name, const QString &caption, const QString &parent,
             const QStringList &entries)
{
    return {name, caption, parent, false, entries, {}, {}};
}

MenuEntry recent(const QString &name, const QString &caption, const QString &parent,
                const QString &item_prefix)
{
    return {name, caption, parent, false, {}, item_prefix, {}};
}

std::vector<MenuEntry> file_and_edit_menus()
{
    MenuEntry node = bar("mi_Node", "&Węzeł",
                        {"a_NodeInsert", "a_NodeAdd", "a_NodeDelete", "-", "a_NodeCut",
                         "a_NodeCopy", "a_NodePaste", "a_NodePasteFrom", "-",
                         "a_NodeInterpolation", "a_ObjectEdit"});
    node.menu_command = "a_Node";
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

std::vector<MenuEntry> object_menus()
{
    return {
        bar("mi_ObjectInsert", "Wstaw &obiekt",
            {"mi_blank", "mi_Sump", "mi_Tank", "mi_SepticTank", "mi_SewageTreatmentPlant",
             "mi_GreaseSeparator", "mi_OilSeparator", "mi_lpgTank", "mi_RainwaterTank", "-",
             "mi_Fittings", "mi_Other", "mi_Other2", "mi_Fittings2"}),
        sub("mi_Fittings", object_kind_caption("mi_Fittings"), "mi_ObjectInsert",
            {"mi_GateValve", "mi_GroundHydrant", "mi_UndergroundHydrant", "mi_PipeTee",
             "mi_ClampSaddle", "mi_Pipe", "mi_Elbow", "mi_Valve", "mi_Transition",
             "mi_StreetWaterPump", "mi_Deaerator", "mi_DrainValve"}),
        sub("mi_Other", object_kind_caption("mi_Other"), "mi_ObjectInsert",
            {"mi_Building", "mi_TrenchSlope", "mi_GasBox", "mi_GasBoxOnTheWall",
             "mi_WaterMeterSet", "mi_BuildingEntrance", "mi_Gutter", "mi_Reservoir", "mi_Stack"}),
    };
}

std::vector<MenuEntry> profile_menus()
{
    return {
        bar("mi_Profile", "Pro&fil",
            {"a_ProfileNew", "a_ProfileRename", "a_ProfileDuplicate", "a_ProfileDelete", "-",
             "a_ProfileChangeOrder", "a_ProfileMarkAsMain", "-", "a_ProfileSplit",
             "a_ProfileJoin"}),
        bar("mi_Annotations", "&Kolizje i opisy",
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
    const QStringList directions{"a_it_ChangeLeft", "a_it_ChangeRight", "a_it_ChangeUp",
                                 "a_it_ChangeDown"};
    return {
        bar("mi_Drawing", "&Rysunek",
            {"a_DrawOpenCad", "a_Print", "-", "a_Zin", "a_Zout", "a_Zprevious", "a_Zreset"}),
        bar("mi_InfoTable", "&Metryka",
            {"a_it_WithoutInfoTable", "-", "a_it_TemplateNew", "a_it_TemplateOpen",
             "pm_rec_metryka", "a_it_TemplateSave", "-", "a_it_TextboxInsert",
             "a_it_TextboxDelete", "a_it_TitleList", "-", "mi_Location", "mi_Size"}),
        recent("pm_rec_metryka", "Ostatnie szablony metryki", "mi_InfoTable", "plim"),
        sub("mi_Location", "Zmień &położenie", "mi_InfoTable", directions),
        sub("mi_Size", "Zmień &rozmiar", "mi_InfoTable", directions),
    };
}

std::vector<MenuEntry> tool_menus()
{
    return {
        bar("mi_Tools", "&Narzędzia",
            {"a_Statistic", "a_Calculation", "a_Warnings", "a_UserWarnings", "-", "a_Templates",
             "pm_rec_skojarzone", "-", "a_PipeSystem", "a_Objects", "-", "a_Configuration"}),
        recent("pm_rec_skojarzone", "Ostatnie dokumenty", "mi_Tools", "plis"),
        bar("mi_View", "W&idok", {"a_Panel", "a_SewageTreatmentPlant", "-", "mi_StayOnTop"}),
        bar("mi_Help", "Pomo&c", {"a_Help", "a_Upgrades"}),
    };
}

std::vector<MenuEntry> build_menus()
{
    std::vector<MenuEntry> menus;
    for (auto part : {file_and_edit_menus(), object_menus(), profile_menus(), drawing_menus(),
                      tool_menus()})
        menus.insert(menus.end(), part.begin(), part.end());
    return menus;
}

ToolbarItem cmd(const QString &name, const QString &button = {}, const QString &popup = {})
{
    return {ToolbarItem::Kind::Command, name, button, popup};
}

ToolbarItem sep() { return {ToolbarItem::Kind::Separator, {}, {}, {}}; }

ToolbarItem widget(const QString &name) { return {ToolbarItem::Kind::Widget, name, {}, {}}; }

std::vector<ToolbarEntry> build_toolbars()
{
    return {
        {"tbar_standard1", "Standardowy",
         {cmd("a_ProjectNew"), cmd("a_ProjectOpen", {}, "PM_rec"), cmd("a_ProjectSave"), sep(),
          cmd("a_Print"), cmd("a_Statistic"), cmd("a_Templates", {}, "pm_rec_skojarzone"),
          cmd("a_Calculation"), sep(), cmd("a_Configuration"), cmd("a_Help"), cmd("a_Exit")}},
        {"tb_dane1", "Dane",
         {cmd("a_Panel", "tb_panel"), sep(), cmd("a_ProfileNew"), cmd("a_ProfileDelete"),
          cmd("a_SearchNodeProfil"), sep(), cmd("a_Undo"), cmd("a_Redo"), sep(),
          cmd("a_CellCut"), cmd("a_CellCopy"), cmd("a_CellPaste"), sep(), cmd("a_NodeInsert"),
          cmd("a_NodeDelete"), cmd("a_NodeCopy"), cmd("a_NodePaste"), sep(),
          cmd("a_Crossing", "tb_kolizje"), cmd("a_ProtectingTubes"), cmd("a_CrossSections"),
          cmd("a_TerrainDescription"), cmd("a_Ordinates"), cmd("a_BoundaryDescription")}},
        {"tb_podglad1", "Podgląd",
         {cmd("a_Panel", "ToolButton40"), cmd("tb_PreviewOnOff"), sep(),
          cmd("a_Zin", "tb_zoom_in"), cmd("a_Zout", "tb_zoom_out"),
          cmd("a_Zprevious", "ToolButton24"), cmd("a_Zreset", "tb_zoom_reset"), sep(),
          cmd("tb_PreviewProfile"), cmd("tb_PreviewScheme"), cmd("tb_PreviewSump"),
          cmd("tb_PreviewCrossSection"), widget("cb_CrossSections"), sep(),
          cmd("tb_HideCrossing"), cmd("tb_HideProtectingPipes"), cmd("tb_HideCrossSections"),
          cmd("tb_HideBoundaryDesc"), cmd("tb_HidePageBorders"), sep(),
          cmd("tb_TableContent", {}, "pm_TableContent"), sep(), widget("e_xy")}},
        {"tb_metryka1", "Metryka",
         {cmd("a_it_WithoutInfoTable", "tb_bezmetryki"), sep(), cmd("a_it_TemplateNew"),
          cmd("a_it_TemplateOpen", {}, "pm_rec_metryka"), cmd("a_it_TemplateSave"), sep(),
          cmd("a_it_TextboxInsert"), cmd("a_it_TextboxDelete"), cmd("a_it_TitleList"), sep(),
          cmd("a_it_TextboxMove", "tb_mprzesun"), cmd("a_it_TextboxResize", "tb_mrozmiar"),
          cmd("a_it_ChangeLeft"), cmd("a_it_ChangeRight"), cmd("a_it_ChangeUp"),
          cmd("a_it_ChangeDown"), cmd("tb_x10")}},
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
