// The cost estimate: computing an estimate of 2,500 to 10,000 positions, loading a price
// catalogue of 50,000 items and importing a price list of 50,000 lines; the estimate
// window's tree of 10,000 positions and the catalogue window's list of 50,000 items.
#include "core/records/kosztorysy.h"
#include "costs/import_sekocenbud.h"
#include "costs/katalog_rms.h"
#include "costs/kosztorysuj.h"
#include "costs/kosztorys_plik.h"
#include "costs/zestawienie_materialow.h"
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "costs/przelicz.h"
#include "costs/tkosztorys_state.h"
#include "costs/tmaterials_state.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"
#include "mainwindow/startup/program_state.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// Sets both price fields from the one `cena`, so a component never starts with two differing
// prices, and builds the name from the index, so components with equal indices also share a name.
// Catalogue items pass 0.0 as `naklad`; the positions of an estimate pass a real quantity.
koszt_material component(char kind, uint32_t cena, double naklad, int32_t indeks)
{
    koszt_material c;
    c.rodzaj = QChar(kind);
    c.cena = cena;
    c.cena2 = static_cast<int32_t>(cena);
    c.naklad = naklad;
    c.mat.indeks = indeks;
    c.mat.nazwa = QStringLiteral("Składnik %1").arg(indeks);
    return c;
}

// One estimate of `positions` positions in elements of 100, each position with a labour,
// a material and an equipment component and a catalogue reference of its own, priced with
// the usual overheads, profits and VAT.
void make_estimate(int positions)
{
    // The reset comes first because everything below writes into the global `kosztorysy_projektu`.
    // Callers likewise set their own catalogue or flags only after this function returns.
    reset_program_state();
    kosztorysy &k = kosztorysy_projektu;
    k.metoda_obliczen = 1;
    k.wsp_m = 1.0;
    k.wsp_s = 1.0;
    k.stawki.n_vat = 23;
    k.stawki.n_kpR = 70.0;
    k.stawki.n_kpS = 70.0;
    k.stawki.n_zR = 12.0;
    k.stawki.n_zS = 12.0;
    k.stawki.n_zM = 10.0;
    kosztorys e;
    for (int i = 0; i < positions; ++i) {
        // True at i = 0, so an element exists before the first `e.elementy.back()` below. 2,500
        // positions give 25 elements of 100; a count that is no multiple of 100 leaves the last
        // element shorter.
        if (i % 100 == 0) {
            koszt_element l;
            l.opis = QStringLiteral("Element %1").arg(i / 100 + 1);
            e.elementy.push_back(l);
        }
        koszt_pozycja p;
        p.opis = QStringLiteral("Pozycja %1").arg(i);
        p.kat_nazwa = QStringLiteral("KNR 2-01");
        // Zero-padded to five digits, so position 42 gets "00042" and no two positions share a
        // number.
        p.kat_nr = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        // Quantities run from 1.0 to 10.0 in steps of 0.25 and repeat every 37 positions: i = 36
        // gives 1.0 + 36 * 0.25 = 10.0, i = 37 gives 1.0 again.
        p.ilosc = 1.0 + (i % 37) * 0.25;
        // Evaluated as (i % 3) * 500, so the values cycle through 0, 500 and 1000.
        p.pomR = uint16_t(i % 3 * 500);
        // The labour component is the same in every position, while materials cycle through 500
        // indices (100 to 599) and equipment through 40 (900 to 939). Material prices cycle with a
        // period of 900 instead, so one index occurs with several prices: i = 0 and i = 500 both
        // use index 100, at 1000 and 1500.
        p.materialy = {component('r', 2150, 1.35, 1), component('m', 1000 + uint32_t(i % 900), 1.02, 100 + i % 500),
                       component('s', 12000, 0.15, 900 + i % 40)};
        e.elementy.back().pozycje.push_back(p);
    }
    k.otwarte_kosztorysy.push_back(e);
}

// The estimate is built once, outside the timed loop; each iteration computes the same one again.
void BM_EstimateCompute(benchmark::State &state)
{
    make_estimate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CostComputation result = przelicz();
        if (!result.ok) {
            // `SkipWithError` only marks the run as failed; a range-based loop has to be left
            // explicitly, hence the `break` here and in the other benchmarks.
            state.SkipWithError("the estimate does not compute");
            break;
        }
        // Makes the result count as used, so that the optimiser cannot drop the work that produced
        // it.
        benchmark::DoNotOptimize(result.l_SumAll.data());
    }
    // The linear fit requested at registration takes its problem size from this call.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EstimateCompute)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A price catalogue of `count` items of the three kinds with many units and long names.
std::vector<koszt_material> catalogue_items(int count)
{
    std::vector<koszt_material> items;
    items.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Indexing the literal gives 'r', 'm', 's' in turn for i % 3 = 0, 1, 2. Indices start at
        // 1000000, so they are unique and seven digits long at the counts used here.
        koszt_material m = component("rms"[i % 3], uint32_t(100 + i), 0.0, 1000000 + i);
        // The result stays within 20 to 189, which fits `uint8_t`.
        m.mat.jednostka = uint8_t(20 + i % 170);
        // Replaces the name set by `component`. Only 400 names exist (110 to 509 mm), so among
        // 50,000 items each name occurs 125 times and a sort by name meets many ties.
        m.mat.nazwa = QStringLiteral("Rura kanalizacyjna PVC-U żółta %1 mm").arg(110 + i % 400);
        items.push_back(m);
    }
    return items;
}

// The catalogue is serialised and written once before the loop, so the timing covers only reading
// it back. The temporary folder must outlive the loop, as its destructor deletes the file.
void BM_CatalogueLoad(benchmark::State &state)
{
    reset_program_state();
    const std::vector<koszt_material> items = catalogue_items(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("catalog.rms"));
    if (!platform::write_file_bytes(path, katalog_rms_bytes(items))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        if (!koszt_czytaj_katalog_rms(path, false)) {
            state.SkipWithError("the catalogue does not load");
            break;
        }
        benchmark::DoNotOptimize(kosztorysy_projektu.katalog_rms.data());
    }
    state.counters["items"] = static_cast<double>(kosztorysy_projektu.katalog_rms.size());
}
BENCHMARK(BM_CatalogueLoad)->Arg(50000)->Unit(benchmark::kMillisecond);

// Writes a price list of fixed-width lines once, then times its import into an emptied catalogue.
void BM_PriceListImport(benchmark::State &state)
{
    reset_program_state();
    QString text;
    const int count = static_cast<int>(state.range(0));
    // Each line is 7 + 3 + 42 + 10 = 62 characters plus CR LF: index, unit, name, price. For i = 7
    // these are "1000007", " 27", the padded name and "7,07" right-aligned. Padding does not
    // truncate, so every value must fit its column; the longest name here has 28 characters.
    for (int i = 0; i < count; ++i)
        text += QString::number(1000000 + i).leftJustified(7) + QString::number(20 + i % 170).rightJustified(3)
                + QStringLiteral("Łącznik rurowy żeliwny %1").arg(i).leftJustified(42)
                + QStringLiteral("%1,%2").arg(i % 5000).arg(i % 100, 2, 10, QLatin1Char('0')).rightJustified(10)
                + QStringLiteral("\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cennik.txt"));
    // CP1250 stores each Polish letter in one byte, so byte offsets equal the character columns
    // built above; UTF-8 would shift the columns after the name.
    if (!platform::write_file_bytes(path, platform::encode_cp1250(text))) {
        state.SkipWithError("cannot write the price list");
        return;
    }
    for (auto _ : state) {
        // Each import starts from an empty catalogue. Freeing the previous items falls inside the
        // timed part.
        kosztorysy_projektu.katalog_rms.clear();
        if (!koszt_import_sekocenbud(QChar('m'), path)) {
            state.SkipWithError("the price list does not import");
            break;
        }
        benchmark::DoNotOptimize(kosztorysy_projektu.katalog_rms.data());
    }
    state.counters["items"] = static_cast<double>(kosztorysy_projektu.katalog_rms.size());
}
BENCHMARK(BM_PriceListImport)->Arg(50000)->Unit(benchmark::kMillisecond);

// Computing the estimate and refreshing the tabs happen once beforehand, so only building and
// freeing the tree is timed.
void BM_EstimateTree(benchmark::State &state)
{
    make_estimate(static_cast<int>(state.range(0)));
    przelicz();
    tKosztorys.tabs_odswiez(0);
    for (auto _ : state) {
        const std::vector<KosztorysTreeItem> tree = tKosztorys.drzewo();
        benchmark::DoNotOptimize(tree.data());
    }
}
BENCHMARK(BM_EstimateTree)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CatalogueWindowList(benchmark::State &state)
{
    make_estimate(2500);
    // Assigned after `make_estimate`, which resets the program state. The estimate's component
    // indices all lie below 1000, so none equals a catalogue index, which starts at 1000000.
    kosztorysy_projektu.katalog_rms = catalogue_items(static_cast<int>(state.range(0)));
    tMaterialsWindow.cb_SortBy = 2; // by name
    for (auto _ : state) {
        tMaterialsWindow.RefreshList();
        benchmark::DoNotOptimize(tMaterialsWindow.rows.data());
    }
    state.counters["rows"] = static_cast<double>(tMaterialsWindow.rows.size());
}
BENCHMARK(BM_CatalogueWindowList)->Arg(50000)->Unit(benchmark::kMillisecond);
// The estimate file: saving and opening an estimate of 10,000 positions.
void BM_EstimateFileSave(benchmark::State &state)
{
    make_estimate(static_cast<int>(state.range(0)));
    kosztorysy_projektu.parametry_w_projekcie = true;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kst"));
    // Every iteration writes to the same path, so the first one creates the file and later ones
    // meet an existing file.
    for (auto _ : state)
        if (!Koszt_zapisz(0, file)) {
            state.SkipWithError("the estimate is not saved");
            break;
        }
}
BENCHMARK(BM_EstimateFileSave)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EstimateFileOpen(benchmark::State &state)
{
    make_estimate(static_cast<int>(state.range(0)));
    kosztorysy_projektu.parametry_w_projekcie = true;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.kst"));
    Koszt_zapisz(0, file);
    for (auto _ : state) {
        state.PauseTiming();
        // Keeps only the estimate built above, so estimates opened by earlier iterations do not
        // pile up. Timing is paused so that destroying them is not measured.
        kosztorysy_projektu.otwarte_kosztorysy.resize(1);
        state.ResumeTiming();
        if (!Koszt_otworz(file)) {
            state.SkipWithError("the estimate is not opened");
            break;
        }
    }
}
BENCHMARK(BM_EstimateFileOpen)->Arg(10000)->Unit(benchmark::kMillisecond);

// The bill of materials of a generated project, pipes cut into stock bars.
void BM_BillOfMaterials(benchmark::State &state)
{
    ProjectShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    generate_project(shape);
    topcje.cb_SplitPipes = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(zestawienie_materialow(0).size());
    // The count is read from the project's own list, not from the value the timed call returned.
    state.counters["items"] = static_cast<double>(biezacy_projekt.zestawienie.size());
}
BENCHMARK(BM_BillOfMaterials)->Arg(10000)->Unit(benchmark::kMillisecond);

// An estimate generated from a generated project: the bill of materials in whole metres,
// a scheme of every group and a few single positions, a library that prices the manholes
// and the pipes of one size, the rest reported as missing.
void BM_EstimateGeneration(benchmark::State &state)
{
    ProjectShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    generate_project(shape);
    QTemporaryDir dir;
    kosztorysy &k = kosztorysy_projektu;
    k.szablon_kosztorysu = dir.filePath("calculation_scheme.ini");
    k.plik_biblioteki = dir.filePath("knrw.ini");
    k.metoda_obliczen = 1;
    k.wsp_m = 1.0;
    k.wsp_s = 1.0;
    // Indices 999 and 77 are the ones the library's 'r' and 's' lines below refer to, which ties
    // those lines to these prices.
    k.katalog_rms = {component('r', 2500, 0.0, 999), component('m', 1500, 0.0, 12), component('s', 9000, 0.0, 77)};
    // The scheme is plain ASCII and needs no encoding. One quantity is an expression with a
    // decimal comma, 2*1,5, which makes 3.
    platform::write_file_bytes(k.szablon_kosztorysu,
                               "[Roboty przygotowawcze]\r\nel=1\r\n[Tablica]\r\nq=1\r\n[Wytyczenie]\r\nq=2*1,5\r\n"
                               "[Kanal]\r\nel=1\r\nq=1\r\n[rury]\r\n[armatura]\r\n[izolacje]\r\n[urzadzenia]\r\n"
                               "[Studnie]\r\nel=1\r\n[studzienki]\r\n[studzienki przepompowni]\r\n");
    platform::write_file_bytes(k.plik_biblioteki, platform::encode_cp1250(QString::fromUtf8(
                                                      "[studzienka fi 1000]\r\nopis=Studnia\r\nkat_jedn=20\r\n"
                                                      "1=r\u00a42,5\u00a4999\r\n2=m\u00a41\u00a412040\r\n3=s\u00a40,2\u00a477\r\n"
                                                      "[Tablica]\r\nopis=Tablica\r\n1=m\u00a41\u00a412040\r\n")));
    std::size_t positions = 0;
    for (auto _ : state) {
        // Emptied each time, so that `back()` below is the estimate just generated; the check of
        // `wykonano` comes before that access.
        k.otwarte_kosztorysy.clear();
        const wynik_kosztorysowania w = kosztorysuj();
        if (!w.wykonano) {
            state.SkipWithError("no estimate was generated");
            break;
        }
        // Restarted in each iteration, so the counter reports the positions of one estimate and
        // not the sum over all iterations.
        positions = 0;
        for (const koszt_element &e : k.otwarte_kosztorysy.back().elementy)
            positions += e.pozycje.size();
    }
    state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(BM_EstimateGeneration)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
