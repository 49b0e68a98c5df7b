/*
 * Turns the lines of one DXF layer into node profiles, or into crossings or plot boundaries on the
 * existing profiles. `load` reads the drawing and fills the dialog state `tDXFImport`,
 * `dxf_import_choices` turns that state into choices, and `run` reads the layer's chains, joins
 * them and hands them to `import_dxf_chains`. `load` has to succeed before `run`, which uses up
 * the stored text. During an import `przed_importem` tells the two sides apart: 1 for profiles of
 * the project, 0 for those made from the drawing.
 */
#include "files/dxf_import/dxf_import.h"

#include "core/columns/column_model.h"
#include "core/creation/node_auto_fill.h"
#include "core/creation/node_creation.h"
#include "core/creation/profile_creation.h"
#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations.h"
#include "core/recompute/recompute_coordinates.h"
#include "core/state/option_globals.h"
#include "core/state/project_modified.h"
#include "core/state/topcje_state.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_group_source.h"
#include "files/dxf_import/dxf_network_shaping.h"
#include "files/language/language.h"
#include "files/open_save/save_prompt.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFileInfo>

#include <algorithm>
#include <span>
#include <vector>

// Shared by the dialog and the import: `load` and `e_SearchChange` fill it, `dxf_import_choices`
// reads it, and `run` empties its full layer list.
TDXFImportState tDXFImport;

namespace {

const QString imported_profile_prefix = QStringLiteral("profil");

// The rows of the Z choice. `cb_Z` is an index into this list, so row 0 must stay the one without
// a column. A height column is offered only while its unit equals that of `ter`, because the Z
// values are stored without conversion.
std::vector<DxfZItem> z_items()
{
    std::vector<DxfZItem> items;
    items.push_back({std::nullopt, czytaj_zapisz_ini(plik_jezyka, QStringLiteral("tDXFImport"),
                                                     QStringLiteral("cb_ZDontImport"), QStringLiteral("r"),
                                                     QString::fromUtf8("Nie importuj wspł. Z"))});
    const QString &metres = jednostki_kolumn[ColumnCode::ter];
    for (const ColumnCode c : {ColumnCode::ter, ColumnCode::dno, ColumnCode::terp, ColumnCode::lin, ColumnCode::lin2})
        if (jednostki_kolumn[c] == metres)
            items.push_back({logical_of(c), nazwy_kolumn[c]});
    return items;
}

// Points into `w` itself, so the result holds only as long as the node stays where it is. Null for
// a column that `z_items` does not offer.
dwie_wart *z_pair(wezel &w, LogicalColumn c)
{
    switch (c) {
    case LogicalColumn::ter: return &w.ter;
    case LogicalColumn::dno: return &w.dno;
    case LogicalColumn::terp: return &w.terp;
    case LogicalColumn::lin: return &w.lin;
    case LogicalColumn::lin2: return &w.lin2;
    default: return nullptr;
    }
}

QString message(const char *key, const char *default_text)
{
    return read_lang_msg(QLatin1String(key), QString::fromUtf8(default_text));
}

// The lines need no more profiles and nodes than a project holds; else reported.
bool fits_in_project(const std::vector<DxfChain> &chains, bool reuse_first)
{
    std::size_t lines = 0;
    for (const DxfChain &c : chains) {
        if (c.size() > max_nodes_per_profile) {
            platform::ui().error(message("msg_DxfImportTooManyVertices",
                                         "Linia wybranej warstwy ma %d wierzchołków; profil może mieć najwyżej "
                                         "65535 węzłów. Import anulowany.")
                                     .replace(QLatin1String("%d"), QString::number(c.size())));
            return false;
        }
        // Empty chains do not count, as `build_profiles` makes no profile of them.
        lines += c.empty() ? 0 : 1;
    }
    // The reused empty profile is already in `odcinki.size()` but takes a line too, hence the
    // extra one: with room for 3 more profiles and the first reused, 4 lines fit.
    const std::size_t free = std::size_t(max_profiles) - odcinki.size() + (reuse_first ? 1 : 0);
    if (lines > free) {
        platform::ui().error(message("msg_DxfImportTooManyLines",
                                     "Wybrana warstwa ma %d linii; projekt pomieści jeszcze %s profili. "
                                     "Import anulowany.")
                                 .replace(QLatin1String("%d"), QString::number(lines))
                                 .replace(QLatin1String("%s"), QString::number(free)));
        return false;
    }
    return true;
}

// Each non-empty chain becomes a profile of one node per point.
void build_profiles(const std::vector<DxfChain> &chains, const DxfImportChoices &choices, bool reuse_first)
{
    bool first = true;
    for (const DxfChain &chain : chains) {
        if (chain.empty())
            continue;
        // Index 0 stands for the reused profile; other lines get a new one, named by the count
        // before it is added: with 2 profiles present the next is "profil3".
        uint16_t p = 0;
        if (!(first && reuse_first))
            p = prof_kreator(int16_t(odcinki.size() - 1),
                             imported_profile_prefix + QString::number(odcinki.size() + 1), true, false);
        first = false;
        odcinek &o = odcinki[p];
        // `auto_dodaj_kolizje` pairs only profiles of different network types, so the temporary
        // lines need a type that differs from those of the project's profiles.
        if (choices.mode == DxfImportMode::crossing)
            o.networktype = QLatin1Char('x');
        const std::size_t first_new = o.wezly.size();
        o.wezly.reserve(first_new + chain.size());
        // Runs in step with the new nodes: `drawn[i]` belongs to node `first_new + i`, which is
        // why the measuring below gets the span from `first_new` on.
        std::vector<Point2D> drawn;
        drawn.reserve(chain.size());
        for (const Point3D &point : chain) {
            wezel w = czysty_wezel();
            w.id = uint16_t(o.wezly.size() + 1);
            w.wspl = PlanPoint::of(point.x, point.y);
            drawn.push_back({point.x, point.y});
            // Both values of the pair get the same Z; without a chosen column the Z of the drawing
            // is dropped.
            if (choices.z_column)
                if (dwie_wart *pair = z_pair(w, *choices.z_column))
                    pair->s1 = pair->s2 = point.z;
            o.wezly.push_back(std::move(w));
        }
        if (topcje.CalcLengthAngleFromCoords)
            measure_drawn_line(std::span(o.wezly).subspan(first_new), drawn);
        // A loop of its own, so that the filling starts only when all nodes of the chain are
        // stored and, if the option is on, measured.
        for (std::size_t k = 0; k < chain.size(); ++k)
            autouzupelnianie(p, uint16_t(k), GridSlot::all(), k == 0);
    }
}

// Goes from the last profile down, so a deletion does not shift the indices still to be visited:
// with marks 1, 0, 0 it deletes index 2, then 1. The last remaining profile is kept whatever its
// mark.
void delete_temporary_profiles()
{
    for (std::size_t i = odcinki.size(); i-- > 0;)
        if (odcinki[i].przed_importem == 0 && odcinki.size() > 1)
            profile_delete(uint16_t(i), true, false);
}

} // namespace

// The mode follows from the name of the calling command; any name but the two tested here means a
// node import.
DxfImportMode dxf_import_mode(const QString &sender)
{
    if (sender == QLatin1String("mi_ImportCrossingsFromDxfFile"))
        return DxfImportMode::crossing;
    if (sender == QLatin1String("mi_ImportBoundariesFromDxfFile"))
        return DxfImportMode::boundary;
    return DxfImportMode::node;
}

// Filters anew from the full layer list each time, ignoring case, so shortening the search brings
// layers back. The selection moves to the first match, or to -1 when nothing matches.
void e_SearchChange()
{
    const QString search = tDXFImport.e_Search.toLower();
    tDXFImport.lb_Layers.clear();
    for (const QString &name : tDXFImport.warstwy_importu_dxf)
        if (search.isEmpty() || name.toLower().contains(search))
            tDXFImport.lb_Layers << name;
    tDXFImport.lb_Layers_ItemIndex = tDXFImport.lb_Layers.isEmpty() ? -1 : 0;
}

// Empty when no row is selected, which `run` takes as no layer chosen.
QString dxf_chosen_layer()
{
    const int i = tDXFImport.lb_Layers_ItemIndex;
    return i >= 0 && i < tDXFImport.lb_Layers.size() ? tDXFImport.lb_Layers[i] : QString();
}

DxfImportChoices dxf_import_choices()
{
    DxfImportChoices c;
    c.mode = tDXFImport.mode;
    c.layer = dxf_chosen_layer();
    // The list row less one: row 0 gives -1, row 3 gives 2.
    c.decimals = tDXFImport.cb_Precision - 1;
    const int type = tDXFImport.cb_NetworkType;
    c.network_letter = type >= 0 && type < network_type_count ? QChar(litery_sieci[std::size_t(type)])
                                                              : QChar(default_network_letter);
    // Row 0 carries no column, so choosing it leaves `z_column` empty, just as an index outside
    // the list does.
    const int z = tDXFImport.cb_Z;
    if (z >= 0 && std::size_t(z) < tDXFImport.cb_Z_Items.size())
        c.z_column = tDXFImport.cb_Z_Items[std::size_t(z)].column;
    c.crossing = {tDXFImport.cb_Medium, tDXFImport.e_Depth};
    c.force_names = tDXFImport.cb_ForceNodeNamesForExistingProfiles;
    return c;
}

// Keeps the user's `cb_Node` and switches the option off for the life of the object; the
// destructor puts it back, so the object must outlive the whole import.
DxfPlanImport::DxfPlanImport(DxfImportMode mode) : mode_(mode), naming_option_(topcje.cb_Node)
{
    topcje.cb_Node = false;
}

DxfPlanImport::~DxfPlanImport() { topcje.cb_Node = naming_option_; }

// A cancelled file dialog gives an empty path and ends here without a message.
bool DxfPlanImport::choose_file()
{
    const QString path = platform::ui().open_file(
        QString(), lang_file_filter(QStringLiteral("d_DxfFilter"), QStringLiteral("plik DXF|*.dxf")), katalog_importu_dxf);
    return !path.isEmpty() && load(path);
}

// The dialog state and the remembered folder are written only after every check has passed, so a
// refused file leaves both as they were.
bool DxfPlanImport::load(const QString &path)
{
    QString error;
    std::optional<QByteArray> bytes = platform::read_file_bytes(path, &error);
    if (!bytes) {
        platform::ui().error(message("msg_ImportFileNotRead", "Nie można odczytać pliku:") + QStringLiteral("\n") +
                             path + QStringLiteral("\n") + error);
        return false;
    }
    if (is_binary_dxf(*bytes)) {
        platform::ui().error(message("msg_BinaryDxfImport",
                                     "Pliki DXF w postaci binarnej nie są odczytywane. Zapisz rysunek w programie CAD "
                                     "jako DXF tekstowy (ASCII) i zaimportuj go ponownie.") +
                             QStringLiteral("\n") + path);
        return false;
    }
    text_ = dxf_plan_text(std::move(*bytes));
    QStringList layers;
    try {
        layers = dxf_plan_layers(text_);
    } catch (const DXF_read_exception &e) {
        platform::ui().error(e.message());
        return false;
    }
    if (layers.isEmpty()) {
        QString text = message("msg_FileCorrupted", "Uszkodzony plik: %s%s");
        // Fills one placeholder per pass, the first with a carriage return and the second with the
        // path; replacing by text would put the first value in both. A translation with fewer
        // placeholders is left as it is.
        for (const QString &part : {QStringLiteral("\r"), path})
            if (const qsizetype at = text.indexOf(QLatin1String("%s")); at >= 0)
                text.replace(at, 2, part);
        platform::ui().notice(text);
        return false;
    }
    katalog_importu_dxf = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const bool has_data = odcinki.size() > 1 || (!odcinki.empty() && !odcinki.front().wezly.empty());
    TDXFImportState &s = tDXFImport;
    s.mode = mode_;
    s.file_name = QFileInfo(path).fileName();
    s.warstwy_importu_dxf = layers;
    s.e_Search.clear();
    // Needs the full layer list and the cleared search set above; it then lists every layer and
    // selects the first.
    e_SearchChange();
    s.cb_Precision = 0;
    s.cb_Z_Items = z_items();
    s.cb_Z = 0;
    s.cb_ForceNodeNamesForExistingProfiles = false;
    s.cb_ForceNodeNamesForExistingProfiles_Visible = mode_ == DxfImportMode::node && has_data;
    s.gb_ImportAs_Visible = mode_ == DxfImportMode::node;
    s.gb_ImportCrossingsAs_Visible = mode_ == DxfImportMode::crossing;
    return true;
}

bool DxfPlanImport::run(const DxfImportChoices &choices)
{
    tDXFImport.warstwy_importu_dxf.clear();
    std::vector<DxfChain> chains;
    if (choices.layer.isEmpty()) {
        platform::ui().notice(message("msg_UnselectedLayerError", "Nie wybrano warstwy. Import anulowany."));
        if (choices.mode == DxfImportMode::node)
            return false;
    } else {
        try {
            chains = read_dxf_plan_chains(text_, choices.layer, choices.decimals);
        } catch (const DXF_read_exception &e) {
            platform::ui().error(e.message());
            return false;
        }
    }
    // Frees the drawing's text, so another `run` needs a new `load`. A read error returns earlier
    // and keeps it.
    text_ = {};
    join_dxf_chains(chains);
    return import_dxf_chains(std::move(chains), choices);
}

bool import_dxf_chains(std::vector<DxfChain> chains, const DxfImportChoices &choices)
{
    // The one empty profile of a new project takes the first line in node mode only:
    // in the other modes the lines are temporary, and the profile must outlive them.
    const bool reuse_first = choices.mode == DxfImportMode::node && odcinki.size() == 1 && czypuste(0, 0);
    if (!fits_in_project(chains, reuse_first))
        return false;
    // Marks what was there before the import, so it must come before `build_profiles`; the reused
    // profile goes back to 0 because it receives an imported line. A refusal by `fits_in_project`
    // comes earlier still and changes nothing.
    for (odcinek &o : odcinki)
        o.przed_importem = 1;
    if (reuse_first)
        odcinki.front().przed_importem = 0;
    build_profiles(chains, choices, reuse_first);

    bool changed = false;
    switch (choices.mode) {
    case DxfImportMode::node:
        shape_imported_network(choices.network_letter, choices.force_names);
        // The new profiles now belong to the project; the crossing and boundary searches start
        // only from profiles marked 1.
        for (odcinek &o : odcinki)
            o.przed_importem = 1;
        changed = std::any_of(chains.begin(), chains.end(), [](const DxfChain &c) { return !c.empty(); });
        if (changed)
            mark_project_modified();
        break;
    case DxfImportMode::crossing:
        // The search needs the temporary profiles, so they are deleted after it. The crossings
        // added here carry no link to them and stay valid, and the search itself marks the project
        // modified when it adds any.
        changed = auto_dodaj_kolizje(true, choices.crossing) > 0;
        delete_temporary_profiles();
        break;
    case DxfImportMode::boundary:
        changed = auto_dodaj_granice(true) > 0;
        delete_temporary_profiles();
        break;
    }
    // Sent even when nothing was added, since temporary profiles may have come and gone.
    project_notifier().notify(&ProjectNotifier::profiles_changed, uint16_t(0));
    return changed;
}
