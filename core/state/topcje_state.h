#pragma once
#include "core/state/string_grid_state.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The state of the options dialog's controls that the rest of the program reads as the
// options' current values (the window `topcje` shows and edits this object; logic never
// touches the widget). Members are named like the controls: check boxes are bool, radio
// groups and drop-down lists their item index (-1 = no item selected), edits their text,
// spin edits their value. Each member starts in the control's initial state, before any
// settings reading; drop-down lists start with no item selected until the settings are
// read. Setting a member runs nothing.
struct TopcjeState {
    struct Label {
        QString Caption;
        QString Hint;
        bool operator==(const Label &) const = default;
    };
    struct ComboList {
        QStringList Items;
        int ItemIndex = -1;
        // The selected item's text, empty when none is selected.
        QString text() const;
        bool operator==(const ComboList &) const = default;
    };
    struct SpinRange {
        int min;
        int max;
        int clamp(int value) const { return value < min ? min : (value > max ? max : value); }
    };

    // Marks of the check-box cells of the dialog's grids: "ţ" on, "¨" off.
    static constexpr QChar check_on{char16_t(0x0163)};
    static constexpr QChar check_off{char16_t(0x00A8)};

    TopcjeState();
    bool operator==(const TopcjeState &) const = default;

    // Page "Rysunek".
    int cb_jedn = -1; // drawing unit: items of cb_jedn_items()
    bool cb_Fit2Page = false;
    QString e_skala_krot = "50";
    QColor p_BackgroundColor = Qt::white;
    QString e_TrimSections = "20";
    int se_SymbolSize = 100;
    static constexpr SpinRange se_SymbolSize_range{50, 150};
    bool cb_MarkFlowDirect = false;
    bool cb_MarkFlowDirectOnEverySectionOnScheme = false;
    bool cb_ProfilesNamesOnScheme = false;
    bool cb_AddZOrdinateOnScheme = false;
    // Scales (rows 1, 2), sheet titles (row 3) and numbers (row 4) of the profile
    // (column 1), cross-section (column 2) and scheme (column 3) sheets.
    StringGridState sag_DrawingProperties;
    // Hint: the default info-table template a new project loads.
    Label l_DefaultInfotableChoose;
    // Hint: the full path of the settings file bound to the project, empty when none.
    Label l_FileSettings;
    // Hint: the file that "&Zapisz" writes.
    Label b_Save;

    // Page "Tabela".
    QString e_GradientPrefix;
    int cb_GradientModeDrawing = -1; // items of gradient_mode_items()
    bool cb_GradientUnitAfterValue = false;
    bool l_Distance = false;
    int cb_Distance = -1; // items of cb_Distance_items()
    bool cb_AutoLine = false;
    bool cb_AutoAngle = false;
    bool cb_AutoTerrainDesc = false;
    bool cb_AutoProjGroundLevel = false;

    // Page "Linie".
    bool cb_1PipeLine = false;
    QString e_DrawAxisFrom = "0";
    int rg_PipeLineColor = 0;

    // Page "Czcionki".
    QString lab_kat; // folder of the CAD program's fonts
    ComboList cb_fonts;
    bool cb_DescriptionOnLeft = false;
    bool cb_CrossingsColorByMediumType = true; // not stored
    bool cb_TextHeightInTableLikeForType = true;
    bool cb_TextColorInTableLikeForType = true;
    // Text classes: rows 1 to 8, columns 1 height, 2 colour, 3 spacing, 4 width "nn%", 5 layer.
    StringGridState sag_Fonts;
    // Crossing colours: rows 1 and on, columns 0 medium, 1 existing only ("ţ"/"¨"), 2 colour.
    StringGridState sag_CrossingsFonts;

    // Page "Reguły": rows 1 and on, one rule each, columns 1 on ("ţ"/"¨"), 2 colour (painted),
    // 3 message, 4 condition, 5 network filter (painted); row 1 stays when there is no rule.
    StringGridState sag_Rules;

    // Page "Inne".
    int cb_Language = -1; // items of cb_Language_items()
    int cb_dokl = -1;     // decimals shown in tables: items of cb_dokl_items()
    QString e_FileNamePattern = "@_inwestor-@_inwestycja_miejscowosc";
    bool cb_DropUp = false;
    bool cb_ShowSewageTreatTab = true;
    bool cb_RoundingModeE = false; // hidden
    bool cb_SplitPipes = false;
    bool cb_PrintPreviewMovingByMiddleButton = false;
    bool cb_CrossingDepthLikeConst = true;
    int rg_CrossingEditorCalculateDepthToProjGroundLevel = 2;
    QString e_AutoBackdrop = "500";

    // Page Tabela "Dane".
    int cb_GradientMode = -1; // items of gradient_mode_items()
    int cb_FlowUnitV = -1;    // items of cb_FlowUnitV_items()
    int cb_FlowUnitT = -1;    // items of cb_FlowUnitT_items()
    // Node-table columns in display order (filled by var2contr, taken back by contr2var).
    StringGridState sag_DataTable;

    // Page "Przekrój".
    QString e_obsypka;            // "0.00"
    QString e_podsypka;           // "0.00"
    QString e_SlopeWidthAddition; // "0.00"
    bool cb_Slope = false;
    QString e_Slope = "1";
    QString e_PipeDescription = "@m@d @r";
    QString e_SumpWallThickness; // "0.05"
    QString e_SumpHollow;        // "0.20"

    // Page "Warstwy": rows 1 and on, columns 0 number, 1 name, 2 colour, 3 line type
    // (an item of cb_LineType_items()), 4 pen width, 5 locked ("ţ"/"¨"); row 1 is the base layer.
    StringGridState sag_Layers;

    // Page "Autouzupełnianie".
    bool cb_Drop = true;
    int rg_AutoDrop = 1;
    QString Edit1; // "2.00"
    bool cb_Diameter = true;
    int rg_AutoDiameter = 0;
    QString e_AutoDiameter = "110";
    bool cb_Material = true;
    bool cb_AutoFillMaterialLikePrevious = true;
    bool cb_TerrainProj = true;
    int cb_AutoTerrainProjLikeTerrainExist = 0; // a radio group: 0 "jeżeli pusty", 1 "zawsze"
    bool cb_Node = false;
    int rg_NodePrefix = 0;
    QString e_wez = "s";
    bool cb_NodeIncrementation = false;
    bool cb_WholeProjectNodeIncrementation = false;
    bool cb_TrenchWidth = true;
    int rg_AutoTrenchWidth = 1;
    QString e_szer;             // "0.5"
    QString e_AutoAdd2Diameter; // "0.5"
    bool cb_AutoTrenchSlope = false;
    QString e_AutoTrenchSlope; // "1.5"
    bool cb_NetworkTypeLikeCurrent = false; // a new profile takes the current one's network type
    bool cb_CrossingEditorAutoDescription = true;

    // Page "Użytkownik": company data in column 1, rows 1 to 11.
    StringGridState sag_Company;

    // Page "Listy danych": the value list chosen and its text in the memo (one item a line).
    int cb_listy = 0;
    QString mm;

    // Page "Bezpieczeństwo".
    bool cb_AutoBackup = false;
    int se_AutoSave = 10; // minutes; 0 = no autosave
    static constexpr SpinRange se_AutoSave_range{0, 120};
    Label l_DocsDirValue;
    Label l_ConfigDirValue;

    // Page "Parametry profilu".
    bool cb_CrossingOrdinate = false;
    bool cb_ChamberBottomOrdinate = false;
    bool cb_TankBottomOrdinate = false;
    bool cb_CrossingDistance = false;
    bool cb_CrossingPipeOrdinate = false;
    bool cb_CrossingPipeDepth = false;
    bool cb_PipeOrdinateWhereExtraTerrainOrdinate = false;
    bool cb_PipeDepthWhereExtraTerrainOrdinate = false;
    bool cb_ProtTubesOrdinate = false;
    bool cb_ProtTubesDistance = true;
    bool cb_ProtTubesEndOrdinate = false;
    bool cb_ProtTubesEndDistance = true;
    int cb_ProtectingTubesDescPlace = -1; // items of cb_ProtectingTubesDescPlace_items()
    bool cb_MarkInlets = false;
    bool cb_MarkInletsFromDeactivatedProfiles = false;
    bool cb_SludgeManholeDetailsInTable = true;
    bool cb_ManholeInletsSchemeNextToManhole = false;
    bool cb_DynamicCrossingOrdinate = false;
    bool cb_DimensionBetweenCrossingAndPipe = false;

    // Page "Parametry profilu 2".
    QString e_TableTitleColumnWidth = "0";
    QString e_odstep = "15";
    bool cb_VerticalRuler = true;
    bool cb_MarkScaleBelowProfile = false;
    bool cb_RearrangeCommentsWithoutMoveNodes = false;
    bool cb_InGeoCrossDescriptionsInMiddle = false;
    bool cb_GeoCrossAboveTerrainLine = true;
    bool cb_NodeLabelsInCircle = true;
    bool cb_NodeLabelsInTwoLines = false;
    bool cb_VerticalLinesToTerrainLine = false;
    bool cb_ProfilesNames = true;
    bool cb_TitleColumnBeforeEveryProfile = false;
    bool cb_ppt = true;
    bool cb_DontMarkTheSameAOD = true;
    QString e_AODDistanceFrom = "6";
    int cb_AODDependency = -1; // items of cb_AODDependency_items()

    // Page "Parametry tabeli".
    int se_wys = 8; // font size of the node grid, points
    static constexpr SpinRange se_wys_range{8, 16};
    bool cb_DepthAlways2BottomPipe = true;
    bool cb_AlwaysShowBottomPipe = false; // not stored
    bool cb_CalculateDepthToProjGroundLevel = false;
    bool cb_InterpolationGroundExists = true;
    bool cb_InterpolationGroundProj = false;
    bool cb_InterpolationLine1 = false;
    bool cb_InterpolationLine2 = false;
    bool cb_InterpolationPipeBottom = false;
    bool cb_InterpolationEmpty = false; // hidden, not stored
    bool cb_ExtrapolationGroundExists = true;
    bool cb_ExtrapolationGroundProj = false;
    bool cb_AutoCalculatedCellColor = false;
    QColor p_AutoColor = QColor(0xFF, 0xFF, 0xDC);
    bool cb_ActiveRowColor = false;
    QColor p_ActiveRowColor = QColor(0xF5, 0xF5, 0xF5);
    bool cb_CalculateInvertsAccordToMainSection = false;
    bool cb_CalculateTerrainAccordToMainSection = false;
    bool cb_DontCalculateNodeWithManholeObject = false;
    bool cb_WhereTrenchCalculateDepthToGroundLevel = false;
    bool CalcLengthAngleFromCoords = true;
    QString e_CalcColumnFormula = "@_td_rzedna_dna";

    // Page "Kadra": ten workers in rows 1 to 10, four texts each in columns 1 to 4.
    StringGridState sag_Workers;

    // Items of the drop-down lists, as their texts stand (built-in Polish captions).
    static const QStringList &cb_jedn_items();
    static const QStringList &cb_Distance_items();
    static const QStringList &gradient_mode_items();
    static const QStringList &cb_Language_items();
    static const QStringList &cb_dokl_items();
    static const QStringList &cb_FlowUnitV_items();
    static const QStringList &cb_FlowUnitT_items();
    static const QStringList &cb_ProtectingTubesDescPlace_items();
    static const QStringList &cb_AODDependency_items();
    // The in-cell lists of the grids: line types (DXF names, index = stored number) and
    // the decimals of a column ("0" … "0.00000", "0.5", "0.05", "0.005").
    static const QStringList &cb_LineType_items();
    static const QStringList &cb_Precision_items();
};

// The options dialog's controls, from start-up to exit.
extern TopcjeState topcje;
// Puts every control back into its initial state.
void reset_topcje_state();
