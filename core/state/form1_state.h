#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The state of the main window's controls that logic reads or writes (the window shows
// and edits this object; logic never touches a widget). Members are named like the
// controls: check boxes and radio buttons are bool, radio groups and drop-down lists
// their item index, edits their text, track bars and spin edits their position. Setting
// a member runs nothing: where a handler must run, its caller calls it.
struct Form1State {
    struct ToolButton {
        bool Down = false;
        int Tag = 0;
        bool Enabled = true;
        bool operator==(const ToolButton &) const = default;
    };
    struct Action {
        bool Checked = false;
        bool Enabled = true;
        bool operator==(const Action &) const = default;
    };
    // Profile tabs: each text is the profile index (at least three digits), "=" and the name;
    // `Profiles` holds, by tab, the index of the profile the tab stands for.
    struct TabBar {
        QStringList Tabs;
        std::vector<uint16_t> Profiles;
        int TabIndex = -1;
        bool operator==(const TabBar &) const = default;
    };
    enum class Page { ts_SewageTreatmentPlant, ts_Data, ts_InfoTable, ts_DrawingPreview };
    struct PageControl1State {
        Page ActivePage = Page::ts_Data;
        bool operator==(const PageControl1State &) const = default;
    };
    // Sub-pages of the treatment-plant page: 0 drainage field, 1 sand filter.
    struct PageControl2State {
        int ActivePageIndex = 0;
        bool operator==(const PageControl2State &) const = default;
    };
    struct Timer {
        int Interval = 600000; // milliseconds; 0 = stopped
        bool operator==(const Timer &) const = default;
    };
    struct Panel {
        QColor Color = Qt::white;
        bool operator==(const Panel &) const = default;
    };
    // A recent-files menu: the full paths of its four items, newest first.
    struct RecentMenu {
        std::array<QString, 4> Hints;
        bool operator==(const RecentMenu &) const = default;
    };
    struct FileDialog {
        QString InitialDir;
        QString FileName;
        bool operator==(const FileDialog &) const = default;
    };
    struct SpinRange {
        int min;
        int max;
        int clamp(int value) const { return value < min ? min : (value > max ? max : value); }
    };
    // The preview view buttons; exactly one is down.
    enum class PreviewButton { tb_PreviewProfile, tb_PreviewScheme, tb_PreviewCrossSection, tb_PreviewSump };

    Form1State();

    // Profile panel: the active profile's settings. The recomputation reads the first
    // four for whatever profile it recomputes.
    int rg_ManuallyValueDistance = 0; // kept distance: 0 segment length, 1 chainage
    int rg_ManuallyValue = 2;         // kept value: 0 invert, 1 depth, 2 slope, 3 all
    int rg_PipeOrdinateMode = 0;      // pipe ordinate: 0 bottom, 1 axis, 2 top
    bool cb_CalculateTerrainFromDepth = false; // not stored
    bool cb_PipellTerrain = false;
    bool cb_CompareLevel = false;
    QString e_CompareLevel;
    bool cb_CustomXScale = false;
    QString e_ProfileXScale = "0";
    bool rb_FlowDirectionLR = true;
    bool rb_FlowDirectionRL = false;
    int cb_NetworkType = 6; // item k is network type k of "wkdgcmi"; 6 "inny"

    // Preview panel: start values of the view shown; what they edit depends on CR.
    QString e_StartX = "0";
    QString e_StartY = "0";
    QString e_StartAngle = "0";
    int CR = 1; // view of the start fields: 1 profile, 2 network scheme, 3 cross section or manhole
    QString cb_NodeDescription;
    QString cb_NodeWithSumpDescription;
    QString cb_SectionDescription;
    QString e_CrossingDescription = "@_tk_czy_projektowana|'[proj]'|' ' @_tk_medium @_tk_zaglebienie m";
    QString e_ProtectingPipeDescription = "@_to_typ @_to_srednica mm, L=@_to_dlugosc m";
    bool cb_CrossingDescLikeInEditor = true;
    bool cb_ProtectingPipeDescLikeInEditor = true;

    // Tab filter and profile tabs.
    ToolButton sb_TabsFilter; // down = the filter applies
    QString e_FilterPhrase;
    bool cb_FliterIncluded = true;
    bool cb_FliterNonIncluded = true;
    std::array<bool, 7> clb_FilterMedia{true, true, true, true, true, true, true};
    bool cb_FilterCheckAllNetworkType = true;
    ToolButton sb_LockTabShifting{false, 0, false}; // down = tabs cannot be dragged; enabled with more than one profile
    QString gb_Filter = "Filtr";   // caption, "Filtr [shown/all]"
    TabBar tab_profile;
    QString l_NodeNo;

    // Pages.
    PageControl1State PageControl1;
    Action a_SewageTreatmentPlant; // checked = the treatment-plant page is shown
    Action a_ProjectSave;

    // Treatment-plant page.
    PageControl2State PageControl2;
    int tb_DrainageTrenchAmount = 3;  // number of drainage lines
    static constexpr SpinRange tb_DrainageTrenchAmount_range{1, 6};
    int tb_DrainageTrenchLength = 16; // length of a drainage bed, m
    static constexpr SpinRange tb_DrainageTrenchLength_range{6, 30};
    int se_DrainageBedsAmount = 1;
    static constexpr SpinRange se_DrainageBedsAmount_range{1, 4};
    int se_DrainageMinLength = 1; // hidden
    static constexpr SpinRange se_DrainageMinLength_range{1, 480};
    bool cb_IsEndBar = true;
    bool cb_DrainageEndBar = false;
    QString e_DistanceBetweenPipes; // "1.50", m
    QString e_SandLayerHeight;      // "0.40", m
    QString e_GravelLayerHeight;    // "0.30", m
    bool cb_MarkDrainageLayersOnDrawing = false;
    bool cb_DrainagePiezometer = false;
    // One flag per drainage line: marked ("+") rows of the two sump grids.
    std::array<bool, 6> sg_FirstSump{};
    std::array<bool, 6> sg_LastSump{};
    int tb_SandFilterWidth = 3; // m
    static constexpr SpinRange tb_SandFilterWidth_range{1, 6};
    int tb_SandFilterLength = 16; // m
    static constexpr SpinRange tb_SandFilterLength_range{6, 20};
    int se_SandFilterMinArea = 0; // m²
    bool cb_SandFilterAutoCorrect = true;
    QString e_VentLength = "0";   // m
    QString e_ElectrLength = "0"; // m
    bool rb_VentWallInside = true;
    bool rb_VentWallOutside = false;
    bool cb_VentMast = false;

    // Preview toolbar.
    ToolButton tb_PreviewProfile{true, 0};
    ToolButton tb_PreviewScheme;
    ToolButton tb_PreviewCrossSection;
    ToolButton tb_PreviewSump; // Tag: 100 + index of the manhole shown; below 100 none
    int cb_CrossSections = -1; // the cross section of the profile shown chosen for the preview, -1 none
    ToolButton tb_HideCrossing;
    ToolButton tb_HideProtectingPipes;
    ToolButton tb_HideCrossSections;
    ToolButton tb_HideBoundaryDesc;
    ToolButton tb_HidePageBorders;
    ToolButton tb_bezmetryki; // down = drawing without the info table
    // The drop-down list of sheet titles that the title block puts on the main window;
    // nullopt while the title block has not made it.
    std::optional<QStringList> tabs0;
    Panel Zoombox;            // the preview panel's background

    // Autosave, recent files and file dialogs.
    Timer t_Save;
    RecentMenu PM_rec;
    RecentMenu pm_rec_metryka;
    RecentMenu pm_rec_skojarzone;
    FileDialog OD1;
    FileDialog SD1;

    // Puts `button` down and the other three preview buttons up.
    void press_preview_button(PreviewButton button);
    // The preview button that is down (the profile button when none is).
    PreviewButton preview_button() const;
};

// The main window's controls, from start-up to exit.
extern Form1State Form1;
// Puts every control back into its initial state.
void reset_form1_state();
