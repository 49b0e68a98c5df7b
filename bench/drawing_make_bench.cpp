// The make of the drawing (checks, recomputation, layout values and the drawing file) on
// the sample project and on one profile of 2,000 nodes (with the default bands and with
// every band of the table under the profile shown), and one repaint of the preview of
// that profile at the fitted view.
#include "bench/bench_support.h"
#include "trasomat_paths.h"
#include "core/state/folders.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/painter_canvas.h"
#include "drawing_model/zoom_view.h"
#include "files/styles/data_bands.h"
#include "files/open_save/project_open.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/startup/program_state.h"
#include "platform/locale.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Each benchmark writes its drawing file into a folder of its own (set after the program
// state was reset).
void use_folder(const QTemporaryDir &dir) { katalog_konfiguracji = dir.path() + u'/'; }

void make_drawing_runs(benchmark::State &state)
{
    // The project as the commands leave it, which a drawing looks at.
    uzgodnij_projekt(false, false, nullptr);
    for (auto _ : state) {
        draw_make(QStringLiteral("in"), DrawMakeContext{});
        benchmark::DoNotOptimize(rysunek_przygotowany);
    }
}

void BM_DrawMake_SampleProject(benchmark::State &state)
{
    ensure_gui_application();
    platform::set_decimal_separator('.');
    reset_program_state();
    const QTemporaryDir config;
    use_folder(config);
    if (!otworz(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs")) {
        state.SkipWithError("the sample project could not be opened");
        return;
    }
    make_drawing_runs(state);
}
BENCHMARK(BM_DrawMake_SampleProject)->Unit(benchmark::kMillisecond);

void BM_DrawMake_Profile2000(benchmark::State &state)
{
    ensure_gui_application();
    const QTemporaryDir config;
    largest_sewer_profile(state, 2000);
    use_folder(config);
    make_drawing_runs(state);
}
BENCHMARK(BM_DrawMake_Profile2000)->Unit(benchmark::kMillisecond);

void BM_DrawMake_Profile2000_AllBands(benchmark::State &state)
{
    ensure_gui_application();
    const QTemporaryDir config;
    largest_sewer_profile(state, 2000);
    use_folder(config);
    // One band of each kind the table under the profile knows, all shown.
    wiersze_pod_profilem.clear();
    for (const char *key : {"teren", "teren_proj", "linia", "linia2", "dno", "dno_wykopu", "wierzch_obsypki",
                            "zaglebienie", "zaglebienie_terp", "odleglosc", "dlugosc", "przeplyw_odc", "przeplyw",
                            "objetosc", "obj_wykopu", "skala", "user", "kat", "wez", "mat_spad", "fi_spad",
                            "dlug_spad", "teren_opis"}) {
        dane_pod_profil band;
        band.klucz = QString::fromLatin1(key);
        band.nazwa = band.klucz;
        band.opis = band.klucz;
        band.tekst = band.klucz == QLatin1String("user") ? QStringLiteral("uwagi") : QString();
        band.widoczny = 1;
        wiersze_pod_profilem.push_back(band);
    }
    state.counters["bands"] = double(wiersze_pod_profilem.size());
    make_drawing_runs(state);
}
BENCHMARK(BM_DrawMake_Profile2000_AllBands)->Unit(benchmark::kMillisecond);

// The preview's mapping: the fitted view of a 1280 × 800 panel.
class FittedView : public coord_convert {
public:
    Zoom_view view;
    QPoint operator()(Point3D p, pMatrix ocs) const override { return view.real_to_screen(p, ocs).value_or(QPoint()); }
};

void BM_PreviewRepaint_Profile2000(benchmark::State &state)
{
    ensure_gui_application();
    const QTemporaryDir config;
    largest_sewer_profile(state, 2000);
    use_folder(config);
    draw_make(QStringLiteral("in"), DrawMakeContext{});
    if (!wgraj_rysunek() || Form1Drawing.selection.entity_lists.empty()) {
        state.SkipWithError("no drawing was made");
        return;
    }
    const QSize area(1280, 800);
    FittedView map;
    const auto &s = Form1Drawing;
    map.view.set_parameters(s.emin.x, s.emax.x, s.emin.y, s.emax.y, 20, 20, area);
    QImage image(area, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        for (const auto &item : s.Files_listbox)
            if (item.selected && item.line.list)
                item.line.list->draw_primitives(canvas, map, nullptr);
    }
    state.counters["lists"] = double(s.selection.entity_lists.size());
}
BENCHMARK(BM_PreviewRepaint_Profile2000)->Unit(benchmark::kMillisecond);

} // namespace
