#pragma once
#include "core/columns/column_ids.h"
#include "files/dxf_import/auto_annotations.h"
#include "files/dxf_import/dxf_plan_reader.h"
#include "files/open_save/autosave_suspension.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The DXF plan import: "Import współrzędnych z pliku DXF..." (node mode: the lines of a
// layer become profiles with plan coordinates, cut and joined into a network), "Import
// kolizji z pliku DXF..." and "Import granic działek z pliku DXF..." (the lines are
// temporary profiles; where they cross the project's profiles automatic crossings or
// plot boundaries are added, auto_annotations.h).

enum class DxfImportMode { node, crossing, boundary };

// The mode of the command named `sender` ("mi_ImportCrossingsFromDxfFile",
// "mi_ImportBoundariesFromDxfFile"; anything else is node mode).
DxfImportMode dxf_import_mode(const QString &sender);

// One item of the Z-coordinate list `cb_Z`: none, or an ordinate column.
struct DxfZItem {
    std::optional<LogicalColumn> column;
    QString caption;
};

// The state of the dialog `tDXFImport` (the window shows and edits it).
struct TDXFImportState {
    DxfImportMode mode = DxfImportMode::node;
    QString file_name;
    QStringList warstwy_importu_dxf; // the layers of the file, in file order
    QString e_Search;
    QStringList lb_Layers;           // the layers the search shows
    int lb_Layers_ItemIndex = -1;
    int cb_Precision = 0;            // 0 "Bez zaokrąglania", k: k - 1 decimals (0 to 10)
    int cb_NetworkType = 6;          // index in "wkdgcmi"
    std::vector<DxfZItem> cb_Z_Items;
    int cb_Z = 0;
    QString cb_Medium;               // "gaz" or "gaz|1.2"
    QString e_Depth = QStringLiteral("0");
    bool cb_ForceNodeNamesForExistingProfiles = false;
    bool cb_ForceNodeNamesForExistingProfiles_Visible = false;
    bool gb_ImportAs_Visible = true;          // network type and Z (node mode)
    bool gb_ImportCrossingsAs_Visible = false; // medium and depth (crossing mode)
};

extern TDXFImportState tDXFImport;

// `e_SearchChange`: the layers whose lower-case name contains the lower-case search text
// (all for an empty one); the first one selected.
void e_SearchChange();

// The layer chosen, or an empty text when the search left no layer selected.
QString dxf_chosen_layer();

// What the import does once the dialog closed with OK.
struct DxfImportChoices {
    DxfImportMode mode = DxfImportMode::node;
    QString layer;
    int decimals = -1;
    QChar network_letter = QLatin1Char('i');
    std::optional<LogicalColumn> z_column;
    DxfCrossingDefaults crossing;
    bool force_names = false;
};
DxfImportChoices dxf_import_choices();

// One run of an import command, from the choice of the file to the end. While it lives,
// the autosave waits and the naming of unnamed nodes during recomputation (option
// "Węzeł") is off; both come back when it ends, whatever happened.
class DxfPlanImport {
public:
    explicit DxfPlanImport(DxfImportMode mode);
    ~DxfPlanImport();
    DxfPlanImport(const DxfPlanImport &) = delete;
    DxfPlanImport &operator=(const DxfPlanImport &) = delete;

    // Asks for the file (open dialog in `katalog_importu_dxf`); false when cancelled or
    // not loaded.
    bool choose_file();
    // Reads the file into the command's own buffer and presets the dialog's state. A file
    // that cannot be read, one without layers ("Uszkodzony plik") or one that is no DXF
    // text is reported; false then, and the project is unchanged.
    bool load(const QString &path);
    // The dialog closed with OK: reads the chosen layer's lines and imports them. A
    // malformed number is reported with its line and changes nothing. True when the
    // project changed.
    bool run(const DxfImportChoices &choices);

private:
    DxfImportMode mode_;
    bool naming_option_;
    AutosaveSuspension suspension_;
    DxfPlanText text_;
};

// The import's work on chains already read (headless: tests and benchmarks call it):
// builds the profiles and, by mode, shapes the network or adds the automatic annotations
// and removes the temporary profiles. True when the project changed (profiles imported,
// annotations added); lines that would need more profiles or nodes than a project holds
// are reported and change nothing.
bool import_dxf_chains(std::vector<DxfChain> chains, const DxfImportChoices &choices);
