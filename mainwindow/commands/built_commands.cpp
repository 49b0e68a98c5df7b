#include "mainwindow/commands/built_commands.h"

const QStringList &built_commands()
{
    static const QStringList names{
        "a_AdjustColWidths",
        "a_CellCopy",
        "a_CellCut",
        "a_CellPaste",
        "a_Configuration",
        "a_DrawMake",
        "a_DrawOpenCad",
        "a_Exit",
        "a_Node", // the node menu itself: it opens on the data page
        "a_NodeAdd",
        "a_NodeCopy",
        "a_NodeCut",
        "a_NodeDelete",
        "a_NodeInsert",
        "a_NodePaste",
        "a_ObjectEdit",
        "a_Objects",
        "a_Panel",
        "a_PipeSystem",
        "a_Print",
        "a_ProfileChangeOrder", // reverse the order of the nodes
        "a_ProfileDelete",
        "a_ProfileDuplicate",
        "a_ProfileMarkAsMain",
        "a_ProfileNew",
        "a_ProfileSplit",
        "a_ProjectData",
        "a_ProjectNew",
        "a_ProjectOpen",
        "a_ProjectSave",
        "a_Redo",
        "a_Statistic",
        "a_Undo",
        "a_Upgrades",
        "a_Zin",
        "a_Zout",
        "a_Zprevious",
        "a_Zreset",
        "mi_Export",
        "mi_Import", // the import of delimited text
        "mi_PrinterSetup",
        "mi_SaveAs",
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
    };
    return names;
}

bool command_built(const QString &name) { return built_commands().contains(name); }
