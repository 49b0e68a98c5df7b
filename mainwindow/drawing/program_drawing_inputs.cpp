/*
 * Carries the program's global state into the drawing writer and the writer's findings back. The
 * inputs are built over the open project, over a look at it, or over a separate copy that holds
 * its own tables. After a run keep_drawing_result stores the scheme layout, bands, errors, ring
 * counts and materials in the global project, matching them by index, so the project must keep its
 * order between the two steps. install_program_drawing_writer joins both halves as the drawing
 * model's hook.
 */
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/earthwork/project_look.h"
#include "core/model/error_list.h"
#include "core/model/kept_lines.h"
#include "core/state/info_table_state.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/option_globals.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing_model/aci_palette.h"
#include "drawing_model/dxf_object.h"
#include "files/styles/crossing_colours.h"
#include "files/styles/data_bands.h"
#include "files/options/window_choices.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <utility>

DrawingRequest drawing_request;

void reset_drawing_writer_state() { drawing_request = DrawingRequest{}; }

DrawingInputs program_drawing_inputs(Form1State &view)
{
    // The writer reads the kept lines as they stand: those let go are built and kept here,
    // as the first reader of each would have done.
    build_let_go_lines(odcinki);
    return drawing_inputs_over(view, odcinki, biezacy_projekt);
}

DrawingInputs program_drawing_inputs(Form1State &view, ProjectLook &look)
{
    // The kept lines are built in the look's own profiles, the ones the writer will read.
    build_let_go_lines(look.profiles);
    return drawing_inputs_over(view, look.profiles, look.project);
}

// Just the profiles, the project and the view come from the caller; the rest, the pending request
// included, is read from the globals even when the profiles are a look's.
DrawingInputs drawing_inputs_over(const Form1State &view, const std::vector<odcinek> &profiles, const projekt &project)
{
    // Designated initialisers have to follow the order in which DrawingInputs declares its fields,
    // so a new field goes in at its declared place.
    return DrawingInputs{
        .profiles = profiles,
        .project = project,
        .active_profile = aktywny_profil,
        .title_block = pola_metryki,
        .options = topcje,
        .line_classes = definicje_linii,
        .bands = wiersze_pod_profilem,
        .crossing_media = media_kolizji,
        .crossing_media_of_other_languages = other_languages_crossing_media(),
        .column_slots = pozycje_kolumn,
        .column_decimals = miejsca_dziesietne_kolumn,
        .column_units = jednostki_kolumn,
        .captions = caption_table,
        .slope_sign = znak_spadku,
        .zero = opcja_zero,
        .zaglebienie = opcja_zaglebienie,
        .acad = opcja_acad,
        .odstep = opcja_odstep,
        .trim_length = opcja_TrimLength,
        .podsypka = opcja_podsypka,
        .obsypka = opcja_obsypka,
        .wys_drenaz_zwir = opcja_wys_drenaz_zwir,
        .wys_drenaz_piasek = opcja_wys_drenaz_piasek,
        .flow_factor = przelicznik_przeplywu,
        .rozstaw_drenow = opcja_rozstaw_drenow,
        .dodatek_do_szer_skarpy = opcja_dodatek_do_szer_skarpy,
        .nachylenie_skarpy = opcja_nachylenie_skarpy,
        .jest_nachylenie_skarpy = opcja_jest_nachylenie_skarpy,
        .przekroj_grubosc_scianki = opcja_przekroj_grubosc_scianki,
        .przepad_od = opcja_przepad_od,
        .aod_dependency = opcja_AODDependency,
        .aod_distance = opcja_AODDistanceFrom,
        .symbol_ratio = wspolczynnik_symboli,
        .crossing_pipe_ordinate = tkolizje.rg_PipeOrdinateMode,
        .view = view,
        .request = drawing_request,
    };
}

// Names the copy's own members as the tables, for program_drawing_copy to rebind the inputs to. A
// table added to the copy has to be listed here too, or the rebinding will not know of it.
DrawingTables ProgramDrawingCopy::tables()
{
    return DrawingTables{
        .profiles = profiles,
        .project = project,
        .title_block = title_block,
        .options = options,
        .line_classes = line_classes,
        .bands = bands,
        .crossing_media = crossing_media,
        .crossing_media_of_other_languages = crossing_media_of_other_languages,
        .column_slots = column_slots,
        .column_decimals = column_decimals,
        .column_units = column_units,
        .captions = captions,
        .view = view,
    };
}

std::unique_ptr<ProgramDrawingCopy> program_drawing_copy(const Form1State &view, ProjectLook look)
{
    // Built before the moves below, while look still holds its profiles and project. Afterwards
    // these two are to be taken from the copy, since look has given them up.
    const DrawingInputs live = drawing_inputs_over(view, look.profiles, look.project);
    auto copy = std::make_unique<ProgramDrawingCopy>(ProgramDrawingCopy{
        .profiles = std::move(look.profiles),
        .project = std::move(look.project),
        .title_block = live.title_block,
        .options = live.options,
        .line_classes = live.line_classes,
        .bands = live.bands,
        .crossing_media = live.crossing_media,
        .crossing_media_of_other_languages = live.crossing_media_of_other_languages,
        .column_slots = live.column_slots,
        .column_decimals = live.column_decimals,
        .column_units = live.column_units,
        .captions = live.captions,
        .view = live.view,
        .over_the_copy = std::nullopt,
    });
    // Filled last, when the other members hold their data and the copy stands at its final place
    // on the heap.
    copy->over_the_copy.emplace(rebound(live, copy->tables()));
    return copy;
}

namespace {
uint64_t layouts_kept = 0; // see scheme_layouts_kept()
} // namespace

uint64_t scheme_layouts_kept() { return layouts_kept; }

void keep_scheme_layout(const SchemeLayout &layout)
{
    // Profiles are matched by position alone, so a layout for another number of them is dropped
    // whole and not counted.
    if (layout.profiles.size() != odcinki.size())
        return;
    if (layout.laid_out)
        ++layouts_kept;
    for (size_t p = 0; p < odcinki.size(); ++p) {
        const SchemeProfile &s = layout.profiles[p];
        odcinek &o = odcinki[p];
        o.w_schemacie = s.w_schemacie;
        o.lista_schematu = s.lista_schematu;
        o.kierunek_schematu = s.kierunek_schematu;
        // Entries are put under their ids one by one; those under ids the layout does not name
        // stay as they were.
        for (const auto &[id, entry] : s.opisy)
            o.opisy_schematu.put(id, &entry);
        // A profile whose node count has changed still takes the values above, but its nodes keep
        // their old positions and directions.
        if (s.points.size() == o.wezly.size())
            for (size_t i = 0; i < s.points.size(); ++i) {
                wezel &w = o.wezly[i];
                w.dx = s.points[i].dx;
                w.dy = s.points[i].dy;
                w.kierunek = s.points[i].kierunek;
            }
    }
}

// Takes over what a run found, and runs after a failed write too, since write_drawing_file calls
// it before looking at the outcome.
void keep_drawing_result(const DrawingResult &result)
{
    keep_scheme_layout(result.scheme);
    for (size_t b = 0; b < result.bands.size() && b < wiersze_pod_profilem.size(); ++b) {
        dane_pod_profil &band = wiersze_pod_profilem[b];
        band.rysowany = result.bands[b].rysowany ? 1 : 0;
        band.pozycja_y = result.bands[b].pozycja_y;
        // mark_automatic_bands only sets this flag, so a band whose data has gone would stay shown
        // if a finished run did not clear it here.
        if (result.automatic_bands_spent)
            band.znacznik = 0;
    }
    // The kinds the run checked are emptied before its errors are added: a repeated run does not
    // double them, a cured error disappears, and kinds it did not check keep their entries.
    for (const QChar kind : result.error_kinds_checked)
        error_del(kind);
    for (const error_spec &e : result.errors)
        error_add(e);
    // Counts for a manhole or node outside the present project are passed over.
    for (const ManholeRings &r : result.manhole_rings)
        if (r.manhole >= 0 && size_t(r.manhole) < biezacy_projekt.studzienki.size())
            biezacy_projekt.studzienki[size_t(r.manhole)].extension_count = r.count;
    for (const NodeRings &r : result.node_rings)
        if (r.profile < odcinki.size() && r.node < odcinki[r.profile].wezly.size())
            odcinki[r.profile].wezly[r.node].liczba_nadbudow = r.count;
    keep_object_findings(result.objects, odcinki, biezacy_projekt);
    // The order of the entries matters: one without a material empties the profile's list, the
    // others append to it. An emptying entry followed by two materials leaves just those two,
    // however many stood there before.
    for (const ProfileMaterial &m : result.materials) {
        if (m.profile >= odcinki.size())
            continue;
        std::vector<mat_stat> &list = odcinki[m.profile].materialy2;
        if (m.added)
            list.push_back(*m.added);
        else
            list.clear();
    }
    biezacy_projekt.rozne_skale = result.scales_differ ? 1 : 0;
    // One value goes into red, green and blue, so entry 7 becomes a shade of grey; 0 means the run
    // asks for no change.
    if (result.colour_7 != 0)
        aci_red[7] = aci_green[7] = aci_blue[7] = result.colour_7;
    // The text is set before the notice goes out, so that whoever answers it reads the new level.
    if (result.compare_level) {
        Form1.e_CompareLevel = platform::format_f(*result.compare_level);
        project_notifier().notify(&ProjectNotifier::profile_panel_changed);
    }
}

namespace {
int program_writer_count = -1; // drawing_file_writers_installed once the program's was
} // namespace

void install_program_drawing_writer()
{
    // The inputs are gathered inside the lambda, at the time the hook is called, so they show the
    // options and the project as they are then and not as they were at installation.
    install_drawing_writer([] { return program_drawing_inputs(Form1); }, keep_drawing_result);
    // Read after the installation so that the number includes the program's own writer.
    program_writer_count = drawing_file_writers_installed();
}

// A writer installed later changes the count and makes this false; write_drawing_file then goes
// through the hook. Before the first installation the -1 stands for none.
bool program_drawing_writer_in_force() { return program_writer_count == drawing_file_writers_installed(); }
