#include "mainwindow/commands/built_commands.h"

#include "core/objects/object_menu.h"

namespace {

// The items of the object menu that insert an object.
QStringList object_menu_commands()
{
    QStringList names;
    for (const ObjectMenuItem &item : object_menu_items())
        if (item.handler && !item.submenu && item.name != u"-")
            names << item.name;
    return names;
}

} // namespace

const QStringList &built_commands()
{
    static const QStringList names = QStringList{
        "a_AdjustColWidths",
        "a_BoundaryDescription", // the plot boundaries editor
        "a_Calculation", // the estimate window
        "a_CellCopy",
        "a_CellCut",
        "a_CellPaste",
        "a_Configuration",
        "a_CrossSections",
        "a_Crossing",
        "a_DrawMake",
        "a_DrawOpenCad",
        "a_Exit",
        "a_Help", // the user guide in the desktop's browser
        "a_Node", // the node menu itself: it opens on the data page
        "a_NodeAdd",
        "a_NodeCopy",
        "a_NodeCut",
        "a_NodeDelete",
        "a_NodeInsert",
        "a_NodeInterpolation", // the terrain mark "*" of the current node
        "a_NodePaste",
        "a_NodePasteFrom",
        "a_ObjectEdit",
        "a_Ordinates",
        "a_Objects",
        "a_Panel",
        "a_PipeSystem",
        "a_Print",
        "a_ProfileChangeOrder", // reverse the order of the nodes
        "a_ProfileDelete",
        "a_ProfileDuplicate",
        "a_ProfileJoin", // the profile search picks the profile to join to
        "a_ProfileMarkAsMain",
        "a_ProfileNew",
        "a_ProfileRename",
        "a_ProfileSplit",
        "a_ProjectData",
        "a_ProjectNew",
        "a_ProjectOpen",
        "a_ProjectSave",
        "a_ProtectingTubes",
        "a_Redo",
        "a_SearchNodeProfil",
        "a_SewageTreatmentPlant", // shows or hides the treatment-plant page
        "a_Statistic",
        "a_Sumps", // the project's manhole list
        "a_Templates", // the document templates
        "a_TerrainDescription",
        "a_Undo",
        "a_Upgrades",
        "a_UserWarnings",
        "a_Warnings", // the warnings window
        "a_Zin",
        "a_Zout",
        "a_Zprevious",
        "a_Zreset",
        // the "Metryka" page
        "a_it_ChangeDown",
        "a_it_ChangeLeft",
        "a_it_ChangeRight",
        "a_it_ChangeUp",
        "a_it_TemplateNew",
        "a_it_TemplateOpen",
        "a_it_TemplateSave",
        "a_it_TextboxDelete",
        "a_it_TextboxInsert",
        "a_it_TextboxMove",
        "a_it_TextboxResize",
        "a_it_TitleList",
        "a_it_WithoutInfoTable",
        "tb_x10",
        "pm_rec_metryka", // the recent info-table templates
        "mi_Export",
        "mi_Import", // the import of delimited text
        "mi_ImportBoundariesFromDxfFile",
        "mi_ImportCrossingsFromDxfFile",
        "mi_ImportFromDxfFile",
        "mi_RemoveAutoBoundariesFromCurrentProfile",
        "mi_RemoveAutoBoundariesFromProject",
        "mi_RemoveAutoCrossingsFromCurrentProfile",
        "mi_RemoveAutoCrossingsFromProject",
        "mi_PrinterSetup",
        "mi_SaveAs",
        "mi_SearchAndAddCrossings",
        "mi_StayOnTop",
        "tb_HideBoundaryDesc",
        "tb_HideCrossSections",
        "tb_HideCrossing",
        "tb_HidePageBorders",
        "tb_HideProtectingPipes",
        "tb_PreviewCrossSection",
        "tb_PreviewOnOff",
        "tb_PreviewProfile",
        "tb_PreviewScheme",
        "tb_TableContent",
        "PM_rec", // the recent projects
        "pm_rec_skojarzone", // the recent document templates
    } + object_menu_commands();
    return names;
}

bool command_built(const QString &name) { return built_commands().contains(name); }
