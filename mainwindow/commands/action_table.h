#pragma once
#include <QString>
#include <vector>

// The pictures the main window draws for its commands (menu entries and tool buttons).
enum class ActionIcon {
    None,
    New, Open, Save, ProjectData, Print, Exit,
    Statistic, Templates, Calculation, Configuration, Help, Warnings, UserWarnings,
    Panel, SewageTreatmentPlant,
    Undo, Redo, Cut, Copy, Paste, Search, AdjustColWidths,
    NodeInsert, NodeAdd, NodeDelete, NodeCut, NodeCopy, NodePaste, Interpolation, ObjectEdit,
    ProfileNew, ProfileDelete,
    Crossing, ProtectingTubes, CrossSections, TerrainDescription, Ordinates, BoundaryDescription,
    Sumps,
    DrawOpenCad, ZoomIn, ZoomOut, ZoomPrevious, ZoomReset, PreviewOnOff,
    PreviewProfile, PreviewScheme, PreviewSump, PreviewCrossSection,
    HideCrossing, HideProtectingPipes, HideCrossSections, HideBoundaryDesc, HidePageBorders,
    WithoutInfoTable, TemplateNew, TemplateOpen, TemplateSave, TextboxInsert, TextboxDelete,
    TitleList, TextboxMove, TextboxResize, Left, Right, Up, Down, Times10,
};

// One command of the main window: an action of its action list (`a_...`), a menu item with
// a click handler of its own (`mi_...`) or a check tool button (`tb_...`). The name is the
// control name; the caption and hint are the Polish texts of the window's design (the
// translation of the window replaces them by the control name).
struct ActionEntry {
    QString name;
    QString caption; // "&" marks the accelerator
    QString hint;    // status-bar hint; empty = none
    ActionIcon icon = ActionIcon::None;
    bool checkable = false;
    bool checked = false; // at start
    QString group;        // exclusive group of check commands; empty = none
    bool visible = true;  // hidden entries are never shown in menus or tool bars
    // Whether the command reads or changes the project as a whole, and so waits for an
    // opening still bringing in its profiles (mainwindow/startup/opened_project.h). False
    // for a command that only opens a window asking the user first.
    bool whole_project = true;
    // The command only looks at the project: it shows, draws, prints, copies or exports
    // it and leaves it as it found it (nothing a save writes changes, nothing is marked
    // modified). The window tests run every such command over generated projects.
    bool look = false;
};

// Every command of the main window, in the order of its action list.
const std::vector<ActionEntry> &main_window_actions();
// The command of that name; nullptr when the window has none.
const ActionEntry *find_main_window_action(const QString &name);
