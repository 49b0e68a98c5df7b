/*
 * Answers what a drawing run asks while it draws: layer names, heights on the sheet, which line
 * classes apply and how many rings a node has. The answers come from the handed inputs and the
 * run's own state; findings go into result and the inputs stay unchanged. The free functions at
 * the end build inputs that read other tables or another view, through references and not copies.
 */
#include "drawing/writer/drawing_run.h"

#include <algorithm>

#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_layers.h"

// The name first goes through valid_warstwa and is then looked up; a layer without an entry in
// warstwy_dxf keeps the name that gave.
QString DrawingRun::warstwa_dxf(const QString &warstwa) const
{
    const QString grid_name = valid_warstwa(warstwa, in.options.sag_Layers);
    return warstwy_dxf.value(grid_name, grid_name);
}

// With a comparison level of 100 and a factor of 2, an ordinate of 102.5 lies at 5.
double DrawingRun::y_rzednej(double v) const { return (v - poziom_porownawczy) * wsp_pionowy; }

// Does not check the index, so rysowany_profil must name an existing profile; the klasa_wlaczona
// overloads that look up a profile answer false instead.
const odcinek &DrawingRun::rysowany() const { return in.profiles[rysowany_profil]; }

bool DrawingRun::klasa_wlaczona(int klasa) const
{
    return rysowany_profil < in.profiles.size() && klasa_wlaczona(klasa, in.profiles[rysowany_profil]);
}

bool DrawingRun::klasa_wlaczona(int klasa, const odcinek &o) const
{
    if (klasa < 0 || size_t(klasa) >= in.line_classes.size())
        return false;
    const linia_def &d = klasa_linii(size_t(klasa));
    return d.rysuj != 0 && network_filter_matches(d.profile, o.networktype);
}

bool DrawingRun::klasa_wlaczona(int klasa, uint16_t tab) const
{
    return tab < in.profiles.size() && klasa_wlaczona(klasa, in.profiles[tab]);
}

void DrawingRun::sprawdz_bledy(QChar kod)
{
    if (std::find(result.error_kinds_checked.begin(), result.error_kinds_checked.end(), kod) ==
        result.error_kinds_checked.end())
        result.error_kinds_checked.push_back(kod);
    // A repeated call leaves the kind listed once but clears the errors found since, so it belongs
    // before the check that adds them.
    std::erase_if(result.errors, [kod](const error_spec &e) { return e.kod == kod; });
}

uint16_t DrawingRun::pierscienie_wezla(uint16_t p, uint16_t k) const
{
    // Searched from the end because a later count replaces an earlier one: counts of 2 and then 3
    // for a node give 3.
    for (auto r = result.node_rings.rbegin(); r != result.node_rings.rend(); ++r)
        if (r->profile == p && r->node == k)
            return r->count;
    // A node not counted in this run falls back to the project's number, and an index out of range
    // gives 0.
    return p < in.profiles.size() && k < in.profiles[p].wezly.size() ? in.profiles[p].wezly[k].liczba_nadbudow : 0;
}

DrawingTables tables_of(const DrawingInputs &in)
{
    return DrawingTables{
        .profiles = in.profiles,
        .project = in.project,
        .title_block = in.title_block,
        .options = in.options,
        .line_classes = in.line_classes,
        .bands = in.bands,
        .crossing_media = in.crossing_media,
        .crossing_media_of_other_languages = in.crossing_media_of_other_languages,
        .column_slots = in.column_slots,
        .column_decimals = in.column_decimals,
        .column_units = in.column_units,
        .captions = in.captions,
        .view = in.view,
    };
}

DrawingInputs rebound(const DrawingInputs &in, const DrawingTables &to)
{
    // Reference members cannot be pointed elsewhere once set, so a new object is built; get()
    // hands over the tables themselves, which must outlive it.
    return DrawingInputs{
        .profiles = to.profiles.get(),
        .project = to.project.get(),
        .active_profile = in.active_profile,
        .title_block = to.title_block.get(),
        .options = to.options.get(),
        .line_classes = to.line_classes.get(),
        .bands = to.bands.get(),
        .crossing_media = to.crossing_media.get(),
        .crossing_media_of_other_languages = to.crossing_media_of_other_languages.get(),
        .column_slots = to.column_slots.get(),
        .column_decimals = to.column_decimals.get(),
        .column_units = to.column_units.get(),
        .captions = to.captions.get(),
        .slope_sign = in.slope_sign,
        .zero = in.zero,
        .zaglebienie = in.zaglebienie,
        .acad = in.acad,
        .odstep = in.odstep,
        .trim_length = in.trim_length,
        .podsypka = in.podsypka,
        .obsypka = in.obsypka,
        .wys_drenaz_zwir = in.wys_drenaz_zwir,
        .wys_drenaz_piasek = in.wys_drenaz_piasek,
        .flow_factor = in.flow_factor,
        .rozstaw_drenow = in.rozstaw_drenow,
        .dodatek_do_szer_skarpy = in.dodatek_do_szer_skarpy,
        .nachylenie_skarpy = in.nachylenie_skarpy,
        .jest_nachylenie_skarpy = in.jest_nachylenie_skarpy,
        .przekroj_grubosc_scianki = in.przekroj_grubosc_scianki,
        .przepad_od = in.przepad_od,
        .aod_dependency = in.aod_dependency,
        .aod_distance = in.aod_distance,
        .symbol_ratio = in.symbol_ratio,
        .crossing_pipe_ordinate = in.crossing_pipe_ordinate,
        .view = to.view.get(),
        .request = in.request,
    };
}

DrawingInputs in_view(const DrawingInputs &in, const Form1State &view)
{
    DrawingTables to = tables_of(in);
    // Rebinds the wrapper to view and copies nothing, so view has to live as long as the returned
    // inputs are read.
    to.view = view;
    return rebound(in, to);
}
