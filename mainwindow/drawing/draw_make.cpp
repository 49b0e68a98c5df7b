#include "mainwindow/drawing/draw_make.h"

#include <limits>
#include <memory>

#include "annotations/crossing_clearance.h"
#include "annotations/table_entries.h"
#include "core/earthwork/project_look.h"
#include "core/earthwork/przygotuj_ilosci.h"
#include "core/editing/node_operations.h"
#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/error_list.h"
#include "core/model/id_index.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/queries/scheme_frame.h"
#include "core/recompute/recompute_lengths.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "costs/zestawienie_rms.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "files/options/settings_end_mark.h"
#include "mainwindow/drawing/drawing_checks.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/drawing/preview_logic.h"
#include "platform/progress.h"
#include "platform/ui.h"

#include <limits>
#include <optional>
#include <set>
#include <utility>

uint8_t rysunek_przygotowany = 0;
float skala_szer_tytulow = 1.0f;

void reset_drawing_run_state()
{
    rysunek_przygotowany = 0;
    skala_szer_tytulow = 1.0f;
    ostatni_przycisk_podgladu.clear();
}

platform::WorkSteps uzgodnij_projekt_steps(bool usun_puste_wezly, bool clear_last_row, platform::ProgressRun *bar,
                                          long long nodes_per_step)
{
    platform::WorkSteps steps;
    steps.push_back(platform::one_part([usun_puste_wezly] {
        if (usun_puste_wezly)
            kasowanie_pustych();
        drawing_error_checks();
    }));
    platform::append_steps(steps, przygotuj_ilosci_steps(clear_last_row, bar, nodes_per_step));
    // The profiles' index by id, made as the first profile is checked, finds the profile
    // each linked crossing names.
    auto profiles = std::make_shared<IdIndex>();
    steps.push_back(profile_by_profile_step(nodes_per_step, [profiles](std::size_t p) {
        if (p == 0)
            *profiles = profile_id_index(odcinki);
        // A profile of one node has no quantities, but the views find its manhole all
        // the same (which names a manhole found by its inlet after the node).
        if (odcinki[p].wezly.size() <= 1) {
            odswiez_nazwy_studzienek(uint16_t(p));
            return;
        }
        usun_puste_przed_rysunkiem(uint16_t(p));
        przelicz_kolizje(uint16_t(p), profiles.get());
    }));
    // The estimates' labour, material and equipment summary, one pass over them all.
    steps.push_back(platform::one_part([] {
        if (!kosztorysy_projektu.otwarte_kosztorysy.empty())
            koszt_zestawienie_rms();
    }));
    return steps;
}

void uzgodnij_projekt(bool usun_puste_wezly, bool clear_last_row, platform::ProgressRun *bar)
{
    platform::run_steps(
        uzgodnij_projekt_steps(usun_puste_wezly, clear_last_row, bar, std::numeric_limits<long long>::max()));
}

platform::WorkSteps drawing_look_steps(ProjectLook &look, platform::ProgressRun *bar, long long nodes_per_step)
{
    const auto step = [bar](int steps) {
        if (bar)
            bar->step(steps);
    };
    platform::WorkSteps steps;
    steps.push_back(platform::one_part([step] {
        drawing_error_checks();
        step(10);
    }));
    platform::append_steps(steps, project_look_steps(odcinki, biezacy_projekt, look, nodes_per_step));
    steps.push_back(platform::one_part([step] { step(80); }));
    return steps;
}

ProjectLook look_for_drawing(platform::ProgressRun *bar)
{
    rysunek_przygotowany = 0;
    ProjectLook look;
    platform::run_steps(drawing_look_steps(look, bar, std::numeric_limits<long long>::max()));
    rysunek_przygotowany = 1;
    return look;
}

int wezly_bez_studzienki()
{
    std::set<std::pair<uint16_t, uint16_t>> wezly; // by the ids of profile and node
    for (const error_spec &e : lista_bledow)
        if (e.kod == QChar(u's') && e.miejsce)
            wezly.emplace(e.miejsce->idp, e.miejsce->id.value_or(0));
    return int(wezly.size());
}

QString drawing_warnings_hint()
{
    if (lista_bledow.empty())
        return QString();
    QString hint = read_lang_msg(QStringLiteral("msg_ThereAreWarnings"),
                                 QString::fromUtf8("Istnieją ostrzeżenia. Sprawdź je."));
    hint += QLatin1Char(' ') + fill_placeholders(read_lang_msg(QStringLiteral("msg_WarningsCount"),
                                                               QString::fromUtf8("Liczba ostrzeżeń: %d.")),
                                                 {QString::number(lista_bledow.size())});
    if (const int bez = wezly_bez_studzienki(); bez > 0)
        hint += QLatin1Char(' ') +
                fill_placeholders(read_lang_msg(QStringLiteral("msg_NodesWithoutManhole"),
                                                QString::fromUtf8("Węzły narysowane bez studzienki: %d.")),
                                  {QString::number(bez)});
    return hint;
}

DrawingRunScales begin_drawing_run(const QString &cel)
{
    DrawingRunScales scales;
    // A scale that is no number, or 0, is drawn as 100; the options keep what the user set,
    // so that a look at the preview changes nothing a save writes.
    scales.unusable = reset_drawing_scale_cells();
    drawing_request.cel_rysunku = cel;
    // The scheme made to be looked at (the preview, the scheme positions) is laid out in its
    // own frame; a drawing for a CAD program or for printing keeps the coordinates.
    drawing_request.scheme_frame =
        cel == QStringLiteral("in") && Form1.tb_PreviewScheme.Down ? scheme_frame_of(odcinki) : SchemeFrame{};
    return scales;
}

void lay_out_drawing_run(const DrawMakeContext &context, DrawingRunScales &scales, ProjectLook &look)
{
    const StringGridState &properties = topcje.sag_DrawingProperties;
    if (properties.col_count() > 1 && properties.row_count() > 1)
        scales.set_scale = properties.cell(1, 1);
    mark_automatic_bands();
    FontTitleMeasure font_measure;
    drawing_request.szer_kolumny_tytulow =
        title_column_width(context.measure ? *context.measure : font_measure, &skala_szer_tytulow);
    drawing_request.odstep_profili = profile_gap(drawing_request.szer_kolumny_tytulow);
    // A scale fitted to the page is this drawing's: end_drawing_run puts the user's back.
    if (topcje.cb_Fit2Page && context.profile_view && context.page_width_mm)
        fit_to_page(look.profiles, *context.page_width_mm, drawing_request.szer_kolumny_tytulow,
                    int(drawing_request.odstep_profili));
}

void restore_drawing_scales(const DrawingRunScales &scales)
{
    StringGridState &properties = topcje.sag_DrawingProperties;
    if (scales.set_scale && properties.cell(1, 1) != *scales.set_scale)
        properties.set_cell(1, 1, *scales.set_scale);
    for (const DrawingScaleCell &cell : scales.unusable)
        properties.set_cell(cell.col, cell.row, cell.text);
}

void end_drawing_run()
{
    Form1Drawing.database_loaded = false;
    // After the writer, whose entries (nodes without a manhole, missing library blocks)
    // count too.
    if (const QString hint = drawing_warnings_hint(); !hint.isEmpty())
        platform::ui().status_hint(hint);

    update_settings_keys(default_settings_file(),
                         {{QStringLiteral("rysunek"), QStringLiteral("jednostka_last"), QString::number(topcje.cb_jedn)}},
                         DamagedSettingsEnd::kept);
}

void draw_make(const QString &cel, const DrawMakeContext &context)
{
    if (main_drawing_held())
        return;
    DrawingRunScales scales = begin_drawing_run(cel);
    ProjectLook look;
    {
        // The bar of the checks and the look's quantities; the writer shows its own after
        // it. Not while the floating preview window shows (it hides the main window's bar).
        std::optional<platform::ProgressRun> bar;
        if (!context.preview_window_showing)
            bar.emplace(100);
        look = look_for_drawing(bar ? &*bar : nullptr);
    }
    lay_out_drawing_run(context, scales, look);
    const QString path = drawing_file_path();
    if (plik_dostepny(path, true))
        write_drawing_file(path, look);
    restore_drawing_scales(scales);
    end_drawing_run();
}
