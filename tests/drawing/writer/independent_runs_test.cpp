// A drawing is a function of what its writer is handed: two projects drawn one after the
// other in one process come out as each drawn alone, and writers alive at once, their
// sections written in turn, write what each writes alone.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "trasomat_paths.h"

#include "bench/project_generator.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "drawing_model/aci_palette.h"
#include "drawing_model/dxf_object.h"
#include "core/state/topcje_state.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/open_save/project_open.h"
#include "mainwindow/drawing/draw_make.h"
#include "platform/number_format.h"

#include <QColor>
#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace writer_test;

namespace {

using Section = DXF_Writer::Section;
using PB = Form1State::PreviewButton;

class IndependentRuns : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        sample = dir.filePath(QStringLiteral("osiedle.trs"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", sample));
        QFile::setPermissions(sample, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        generated = dir.filePath(QStringLiteral("generated.trs"));
        ASSERT_TRUE(write_generated_project(240, generated));
        fresh();
    }

    // The program as it starts, the project `file` opened in it.
    void fresh()
    {
        WriterTest::SetUp();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
    }
    void open(const QString &file)
    {
        ASSERT_TRUE(otworz(file));
        ASSERT_GT(odcinki.size(), 1u);
    }

    // The drawing of the open project in `view`, as the program makes it for a CAD program.
    QByteArray drawing_in(PB view) { return drawing_for_cad(dir, view); }

public:
    using WriterTest::path;
    // The file of writer `w` once it is complete.
    QByteArray completed(DXF_Writer &w, const QString &name)
    {
        QString error;
        EXPECT_TRUE(w.finish(&error)) << error.toStdString();
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

protected:
    QString sample;
    QString generated;
};

const std::vector<Section> sections{Section::header, Section::tables, Section::blocks, Section::entities,
                                    Section::end};

TEST_F(IndependentRuns, TwoProjectsDrawnOneAfterTheOtherComeOutAsEachAlone)
{
    for (const PB view : {PB::tb_PreviewProfile, PB::tb_PreviewScheme, PB::tb_PreviewCrossSection}) {
        SCOPED_TRACE(int(view));
        fresh();
        open(sample);
        const QByteArray sample_alone = drawing_in(view);
        fresh();
        open(generated);
        const QByteArray generated_alone = drawing_in(view);
        ASSERT_TRUE(sample_alone != generated_alone);

        fresh();
        for (int round = 0; round < 2; ++round) {
            open(sample);
            EXPECT_TRUE(same_drawing(drawing_in(view), sample_alone)) << "round " << round;
            open(generated);
            EXPECT_TRUE(same_drawing(drawing_in(view), generated_alone)) << "round " << round;
        }
    }
}

// Each of `inputs` written by a writer of its own, alone; the files, named
// <stem><i>_alone<extension> (a drawing file, ".dxf", is held against the golden drawings).
std::vector<QByteArray> written_alone(IndependentRuns &t, const std::vector<DrawingInputs> &inputs, const QString &stem,
                                      const QString &extension = QStringLiteral(".dxf"))
{
    std::vector<QByteArray> alone;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const QString name = QStringLiteral("%1%2_alone%3").arg(stem).arg(i).arg(extension);
        DXF_Writer w(t.path(name), inputs[i]);
        w.write_file();
        alone.push_back(t.completed(w, name));
    }
    return alone;
}

// Writers of `inputs` alive at once, each section written by one writer after the other
// (in another order for each section): each writes `alone[i]`.
void expect_written_together_as_alone(IndependentRuns &t, const std::vector<DrawingInputs> &inputs,
                                      const std::vector<QByteArray> &alone, const QString &stem,
                                      const QString &extension = QStringLiteral(".dxf"))
{
    std::vector<std::unique_ptr<DXF_Writer>> writers;
    const auto name = [&](size_t i) { return QStringLiteral("%1%2_together%3").arg(stem).arg(i).arg(extension); };
    for (size_t i = 0; i < inputs.size(); ++i)
        writers.push_back(std::make_unique<DXF_Writer>(t.path(name(i)), inputs[i]));
    for (const Section s : sections)
        for (size_t i = 0; i < writers.size(); ++i)
            writers[(i + size_t(s)) % writers.size()]->write_section(s);
    for (size_t i = 0; i < writers.size(); ++i)
        EXPECT_TRUE(same_drawing(t.completed(*writers[i], name(i)), alone[i])) << "writer " << i;
}

// Three writers of the profile sheet of one project, each handed a view and a request of
// its own: on the black preview, for print, for a CAD program with a wider title column.
// Alive at once, they write what each writes alone.
TEST_F(IndependentRuns, WritersAliveAtOnceWriteWhatEachWritesAlone)
{
    open(sample);
    drawing_in(PB::tb_PreviewProfile); // the project checked and recomputed, its layout worked out
    std::vector<Form1State> views(3, Form1);
    const char *targets[3] = {"in", "print", "out"};
    std::vector<DrawingInputs> inputs;
    for (size_t i = 0; i < views.size(); ++i) {
        views[i].press_preview_button(PB::tb_PreviewProfile);
        views[i].Zoombox.Color = QColor(i == 0 ? Qt::black : Qt::white);
        inputs.push_back(program_drawing_inputs(views[i]));
        inputs.back().request.cel_rysunku = QString::fromLatin1(targets[i]);
        inputs.back().request.odstep_profili = 15.0;
        inputs.back().request.szer_kolumny_tytulow = 4.0f + 2.0f * float(i);
    }

    const std::vector<QByteArray> alone = written_alone(*this, inputs, QString());
    ASSERT_TRUE(alone[0] != alone[1] && alone[1] != alone[2]) << "each writer draws a sheet of its own";
    ASSERT_GT(alone[0].count("POLYLINE") + alone[0].count("\r\nLINE\r\n"), 100) << "the profiles are drawn";
    expect_written_together_as_alone(*this, inputs, alone, QString());
}

// Three writers of one project, each handed a view and a request of its own: the profile
// sheet on the black preview, the scheme for print, the cross sections for a CAD program
// with a wider title column. Alive at once, they write what each writes alone: each lays
// the profiles out for itself.
TEST_F(IndependentRuns, WritersOfDifferentViewsEachLayTheProfilesOutForThemselves)
{
    open(sample);
    drawing_in(PB::tb_PreviewProfile); // the project checked and recomputed, its layout worked out
    std::vector<Form1State> views(3, Form1);
    const PB buttons[3] = {PB::tb_PreviewProfile, PB::tb_PreviewScheme, PB::tb_PreviewCrossSection};
    const char *targets[3] = {"in", "print", "out"};
    std::vector<DrawingInputs> inputs;
    for (size_t i = 0; i < views.size(); ++i) {
        views[i].press_preview_button(buttons[i]);
        views[i].Zoombox.Color = QColor(i == 0 ? Qt::black : Qt::white);
        inputs.push_back(program_drawing_inputs(views[i]));
        inputs.back().request.cel_rysunku = QString::fromLatin1(targets[i]);
        inputs.back().request.odstep_profili = 15.0 * double(i);
        inputs.back().request.szer_kolumny_tytulow = 4.0f + 2.0f * float(i);
    }

    const std::vector<QByteArray> alone = written_alone(*this, inputs, QStringLiteral("view"));
    ASSERT_TRUE(alone[0] != alone[1] && alone[1] != alone[2]) << "each writer draws a sheet of its own";
    for (const QByteArray &drawing : alone)
        ASSERT_GT(drawing.count("\r\nLINE\r\n"), 40) << "each view is drawn";
    expect_written_together_as_alone(*this, inputs, alone, QStringLiteral("view"));
}

// A project with everything a drawing of it is made of as its own data, apart from the
// program's: its profiles, project record and active profile, the options and settings
// of its opening, the main window's view of it.
struct OwnProject {
    // The project open in the program, with the program's options and `view`.
    explicit OwnProject(const Form1State &view_) : view(view_)
    {
        const DrawingInputs g = program_drawing_inputs(Form1);
        profiles = g.profiles;
        project = g.project;
        active_profile = g.active_profile;
        title_block = g.title_block;
        options = g.options;
        line_classes = g.line_classes;
        bands = g.bands;
        crossing_media = g.crossing_media;
        crossing_media_of_other_languages = g.crossing_media_of_other_languages;
        column_slots = g.column_slots;
        column_decimals = g.column_decimals;
        column_units = g.column_units;
        captions = g.captions;
        slope_sign = g.slope_sign;
        zero = g.zero;
        zaglebienie = g.zaglebienie;
        acad = g.acad;
        odstep = g.odstep;
        trim_length = g.trim_length;
        podsypka = g.podsypka;
        obsypka = g.obsypka;
        wys_drenaz_zwir = g.wys_drenaz_zwir;
        wys_drenaz_piasek = g.wys_drenaz_piasek;
        flow_factor = g.flow_factor;
        rozstaw_drenow = g.rozstaw_drenow;
        dodatek_do_szer_skarpy = g.dodatek_do_szer_skarpy;
        nachylenie_skarpy = g.nachylenie_skarpy;
        jest_nachylenie_skarpy = g.jest_nachylenie_skarpy;
        przekroj_grubosc_scianki = g.przekroj_grubosc_scianki;
        przepad_od = g.przepad_od;
        aod_dependency = g.aod_dependency;
        aod_distance = g.aod_distance;
        symbol_ratio = g.symbol_ratio;
        crossing_pipe_ordinate = g.crossing_pipe_ordinate;
        request = g.request;
    }
    OwnProject(const OwnProject &) = delete; // its inputs refer to it

    // The drawing of this project in its view.
    DrawingInputs inputs()
    {
        return DrawingInputs{
            .profiles = profiles,
            .project = project,
            .active_profile = active_profile,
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
            .slope_sign = slope_sign,
            .zero = zero,
            .zaglebienie = zaglebienie,
            .acad = acad,
            .odstep = odstep,
            .trim_length = trim_length,
            .podsypka = podsypka,
            .obsypka = obsypka,
            .wys_drenaz_zwir = wys_drenaz_zwir,
            .wys_drenaz_piasek = wys_drenaz_piasek,
            .flow_factor = flow_factor,
            .rozstaw_drenow = rozstaw_drenow,
            .dodatek_do_szer_skarpy = dodatek_do_szer_skarpy,
            .nachylenie_skarpy = nachylenie_skarpy,
            .jest_nachylenie_skarpy = jest_nachylenie_skarpy,
            .przekroj_grubosc_scianki = przekroj_grubosc_scianki,
            .przepad_od = przepad_od,
            .aod_dependency = aod_dependency,
            .aod_distance = aod_distance,
            .symbol_ratio = symbol_ratio,
            .crossing_pipe_ordinate = crossing_pipe_ordinate,
            .view = view,
            .request = request,
        };
    }

    std::vector<odcinek> profiles;
    projekt project;
    uint16_t active_profile = 0;
    std::map<int, InfoTableBox> title_block;
    TopcjeState options;
    std::vector<linia_def> line_classes;
    std::vector<dane_pod_profil> bands;
    QStringList crossing_media;
    std::vector<QStringList> crossing_media_of_other_languages;
    ColumnTable<LogicalColumn, GridSlot> column_slots;
    ColumnTable<LogicalColumn, uint8_t> column_decimals;
    ColumnTable<ColumnCode, QString> column_units;
    CaptionTable captions;
    int8_t slope_sign = 1;
    uint8_t zero = 0, zaglebienie = 0, acad = 0, odstep = 0;
    double trim_length = 0, podsypka = 0, obsypka = 0, wys_drenaz_zwir = 0, wys_drenaz_piasek = 0,
           rozstaw_drenow = 0, dodatek_do_szer_skarpy = 0, nachylenie_skarpy = 0;
    uint8_t jest_nachylenie_skarpy = 0;
    double flow_factor = 1;
    double przekroj_grubosc_scianki = 0;
    uint16_t przepad_od = 0;
    uint8_t aod_dependency = 0;
    double aod_distance = 0;
    double symbol_ratio = 0;
    int crossing_pipe_ordinate = 0;
    Form1State view;
    DrawingRequest request;
};

// Two different projects, the sample and a generated one, each opened and then kept as
// its own data, the program left with nothing open: their writers alive at once, the
// sections written in turn (either first), write what each writes in the program with its
// project open, in the profile, scheme and cross-section views. (The files are named so
// that they are no golden drawings: the other tests hold the drawings' bytes.)
TEST_F(IndependentRuns, WritersOfTwoProjectsAliveAtOnceWriteWhatEachWritesAlone)
{
    const QString extension = QStringLiteral(".out");
    for (const PB view : {PB::tb_PreviewProfile, PB::tb_PreviewScheme, PB::tb_PreviewCrossSection}) {
        SCOPED_TRACE(int(view));
        std::vector<std::unique_ptr<OwnProject>> projects;
        std::vector<QByteArray> alone;
        for (const QString &file : {sample, generated}) {
            fresh();
            open(file);
            odcinek &active = odcinki[aktywny_profil];
            if (view == PB::tb_PreviewCrossSection && active.przekroje.empty() && active.wezly.size() > 1) {
                przekroj section; // the generated project's first, halfway along its first segment
                section.nazwa = QStringLiteral("A-A");
                section.wezel_id = active.wezly[0].id;
                section.odleglosc = 0.5 * (active.wezly[1].odl - active.wezly[0].odl);
                active.przekroje.push_back(section);
                Form1.cb_CrossSections = 0;
            }
            prepare_drawing(false, true, nullptr); // the project checked and recomputed
            Form1.press_preview_button(view);
            projects.push_back(std::make_unique<OwnProject>(Form1));
            projects.back()->request = DrawingRequest{QStringLiteral("out"), 15.0, 5.0f};
            const QString stem = QStringLiteral("project%1_").arg(alone.size());
            alone.push_back(written_alone(*this, {projects.back()->inputs()}, stem, extension)[0]);
        }
        ASSERT_TRUE(alone[0] != alone[1]);
        for (const QByteArray &drawing : alone)
            ASSERT_GT(drawing.count("\r\nLINE\r\n"), 20) << "the view is drawn";

        fresh(); // nothing of either project left in the program
        for (const size_t first : {0, 1}) {
            std::vector<DrawingInputs> inputs;
            std::vector<QByteArray> expected;
            for (const size_t i : {first, 1 - first}) {
                inputs.push_back(projects[i]->inputs());
                expected.push_back(alone[i]);
            }
            expect_written_together_as_alone(*this, inputs, expected, QStringLiteral("projects%1_").arg(first),
                                             extension);
        }
    }
}

} // namespace

// A writer leaves what it is handed as it was: what it found for the program to show is
// its run's result, and the program takes it from the finished run in one place. (The
// files are named so that they are no golden drawings: their bytes are held elsewhere.)
TEST_F(IndependentRuns, AWriterLeavesItsInputsAsHandedAndTheProgramTakesTheResult)
{
    open(sample);
    prepare_drawing(false, false, nullptr); // the project checked and recomputed
    odcinki[1].pskala = 1;
    odcinki[1].pskalax = odcinki[0].pskalax == 500 ? 1000 : 500; // the scales differ
    Form1.press_preview_button(PB::tb_PreviewProfile);
    Form1.tab_profile.Profiles = {0, 1};
    Form1.tab_profile.TabIndex = 1;
    Form1.e_CompareLevel = QStringLiteral("before");
    biezacy_projekt.rozne_skale = 0;
    // The bands as a former drawing left them: places the sheet does not give, and an
    // automatic mark (of a band not shown otherwise) that this drawing shows.
    ASSERT_GT(wiersze_pod_profilem.size(), 3u);
    for (dane_pod_profil &band : wiersze_pod_profilem) {
        band.rysowany = 1;
        band.pozycja_y = -7.0f;
    }
    const size_t automatic = size_t(std::find_if(wiersze_pod_profilem.begin(), wiersze_pod_profilem.end(),
                                                 [](const dane_pod_profil &b) {
                                                     return !b.widoczny && b.klucz != QLatin1String("hekto");
                                                 }) - wiersze_pod_profilem.begin());
    ASSERT_LT(automatic, wiersze_pod_profilem.size()) << "a band not shown";
    wiersze_pod_profilem[automatic].znacznik = 1;
    const std::vector<dane_pod_profil> bands_before = wiersze_pod_profilem;
    // The pipes in their networks' colours, not line class 1's.
    topcje.rg_PipeLineColor = 2;
    ASSERT_GT(definicje_linii.size(), 1u);
    definicje_linii[1].kolor = 250;
    aci_red[7] = 9; // the palette as the preview paints it
    std::vector<uint16_t> colours_before;
    for (const linia_def &d : definicje_linii)
        colours_before.push_back(d.kolor);

    DXF_Writer w(path(QStringLiteral("probe.out")), program_drawing_inputs(Form1));
    w.write_file();
    completed(w, QStringLiteral("probe.out"));
    EXPECT_EQ(Form1.e_CompareLevel, QStringLiteral("before"));
    EXPECT_EQ(biezacy_projekt.rozne_skale, 0);
    for (size_t b = 0; b < bands_before.size(); ++b) {
        EXPECT_EQ(wiersze_pod_profilem[b].rysowany, bands_before[b].rysowany) << b << ": as handed";
        EXPECT_EQ(wiersze_pod_profilem[b].pozycja_y, bands_before[b].pozycja_y) << b;
        EXPECT_EQ(wiersze_pod_profilem[b].znacznik, bands_before[b].znacznik) << b;
    }
    const DrawingResult &result = w.run.result;
    ASSERT_EQ(result.bands.size(), wiersze_pod_profilem.size());
    EXPECT_TRUE(result.bands[automatic].rysowany) << "shown automatically";
    EXPECT_TRUE(result.automatic_bands_spent);
    for (size_t c = 0; c < colours_before.size(); ++c)
        EXPECT_EQ(definicje_linii[c].kolor, colours_before[c]) << "line class " << c;
    EXPECT_EQ(aci_red[7], 9);
    EXPECT_NE(result.colour_7, 0);
    float top = 0.0f;
    for (size_t b = 0; b < result.bands.size(); ++b) {
        const dane_pod_profil &band = wiersze_pod_profilem[b];
        const bool drawn = (band.widoczny || band.znacznik) && band.klucz != QLatin1String("hekto");
        EXPECT_EQ(result.bands[b].rysowany, drawn) << b;
        if (!drawn) {
            EXPECT_FLOAT_EQ(result.bands[b].pozycja_y, -7.0f) << b << ": a band not drawn keeps its place";
            continue;
        }
        EXPECT_GE(result.bands[b].pozycja_y, top) << b << ": the bands drawn lie top to bottom";
        top = result.bands[b].pozycja_y;
    }
    EXPECT_TRUE(result.scales_differ);
    ASSERT_TRUE(result.compare_level.has_value()) << "the profile in the window is drawn";
    EXPECT_DOUBLE_EQ(*result.compare_level, poziom_porownawczy_profilu(1, odcinki, opcja_AODDependency, opcja_AODDistanceFrom));

    const DrawingResult kept = result;
    keep_drawing_result(result);
    EXPECT_EQ(biezacy_projekt.rozne_skale, 1);
    EXPECT_EQ(Form1.e_CompareLevel, platform::format_f(*result.compare_level));
    EXPECT_EQ(aci_red[7], kept.colour_7);
    for (size_t b = 0; b < wiersze_pod_profilem.size(); ++b) {
        EXPECT_EQ(wiersze_pod_profilem[b].rysowany, kept.bands[b].rysowany ? 1 : 0) << b;
        EXPECT_FLOAT_EQ(wiersze_pod_profilem[b].pozycja_y, kept.bands[b].pozycja_y) << b;
        EXPECT_EQ(wiersze_pod_profilem[b].znacznik, 0) << b << ": the automatic marks are spent";
    }

    // The program's own writer hands its result on the same way.
    Form1.e_CompareLevel = QStringLiteral("before");
    biezacy_projekt.rozne_skale = 0;
    wiersze_pod_profilem = bands_before;
    ASSERT_TRUE(selection_lists{}.save_to_DXF_file(path(QStringLiteral("hook.out"))));
    EXPECT_EQ(biezacy_projekt.rozne_skale, 1);
    EXPECT_EQ(Form1.e_CompareLevel, platform::format_f(*kept.compare_level));
    EXPECT_EQ(wiersze_pod_profilem[automatic].znacznik, 0);
    EXPECT_FLOAT_EQ(wiersze_pod_profilem[automatic].pozycja_y, kept.bands[automatic].pozycja_y);
}

// The kept lines a writer reads it takes as they stand: a line let go (as the opening
// leaves them) it builds for its read alone and draws as it would draw the line kept,
// leaving the profiles as handed. The program builds them before it hands them.
TEST_F(IndependentRuns, AWriterDrawsTheLinesLetGoAsKeptAndLeavesThemLetGo)
{
    open(sample);
    prepare_drawing(false, false, nullptr);
    Form1.tab_profile.Profiles = {0, 1};
    for (const PB view : {PB::tb_PreviewProfile, PB::tb_PreviewCrossSection}) {
        SCOPED_TRACE(int(view));
        Form1.press_preview_button(view);
        QByteArray kept;
        {
            DXF_Writer w(path(QStringLiteral("kept.out")), program_drawing_inputs(Form1));
            w.write_file();
            kept = completed(w, QStringLiteral("kept.out"));
        }
        ASSERT_FALSE(odcinki[0].linia_terenu.empty());
        const DrawingInputs inputs = program_drawing_inputs(Form1);
        for (size_t p = 0; p < odcinki.size(); ++p)
            let_go_kept_lines(uint16_t(p));
        DXF_Writer w(path(QStringLiteral("let_go.out")), inputs);
        w.write_file();
        EXPECT_TRUE(same_drawing(completed(w, QStringLiteral("let_go.out")), kept));
        for (size_t p = 0; p < odcinki.size(); ++p) {
            EXPECT_EQ(odcinki[p].lines_let_go, 15) << p << ": left let go";
            EXPECT_TRUE(odcinki[p].linia_terenu.empty()) << p;
            EXPECT_TRUE(odcinki[p].linia_terenu_proj.empty()) << p;
        }
        // The program's inputs build them again, as the first reader would.
        program_drawing_inputs(Form1);
        for (size_t p = 0; p < odcinki.size(); ++p)
            EXPECT_EQ(odcinki[p].lines_let_go, 0) << p;
        EXPECT_FALSE(odcinki[0].linia_terenu.empty());
    }
}

// The profiles' second material lists as a run hands them on: emptied and added to in the
// run's order, a profile the project does not hold left out.
TEST_F(IndependentRuns, TheProgramKeepsTheMaterialsARunHandsOnInTheirOrder)
{
    open(sample);
    const auto material = [](const char *name) {
        mat_stat m;
        m.dane_glowne.nazwa = QString::fromLatin1(name);
        return m;
    };
    odcinki[0].materialy2 = {material("before 0")};
    odcinki[1].materialy2 = {material("before 1")};
    DrawingResult result;
    result.materials = {{0, std::nullopt},         {0, material("A")}, {1, material("B")}, {0, std::nullopt},
                        {0, material("C")},        {0, material("D")}, {uint16_t(odcinki.size()), material("E")}};
    keep_drawing_result(result);
    const auto names = [](const std::vector<mat_stat> &list) {
        QStringList out;
        for (const mat_stat &m : list)
            out << m.dane_glowne.nazwa;
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(names(odcinki[0].materialy2), "C,D");
    EXPECT_EQ(names(odcinki[1].materialy2), "before 1,B");
}

// A manhole found by its node's key takes the node's name and the node keeps the record it
// was found to have: the run reads the project so and hands both on, the project left as
// handed until the program keeps the result.
TEST_F(IndependentRuns, AManholeARunFindsByItsNodesKeyIsNamedInTheResult)
{
    open(sample);
    prepare_drawing(false, false, nullptr);
    Form1.press_preview_button(PB::tb_PreviewProfile);
    Form1.tab_profile.Profiles = {0};
    odcinek &o = odcinki[0];
    size_t i = 0;
    int16_t manhole = -1;
    for (; i < o.wezly.size(); ++i)
        if (o.wezly[i].obiekt == QLatin1String("sump") && !o.wezly[i].wez.isEmpty() &&
            (manhole = znajdz_obiekt(0, uint16_t(i), odcinki, biezacy_projekt)) >= 0)
            break;
    ASSERT_LT(i, o.wezly.size()) << "a node of profile 0 with its manhole";
    const QString node = o.wezly[i].wez;
    mat_studzienka &m = biezacy_projekt.studzienki[size_t(manhole)];
    m.inlets = inlet_key(o.idp, o.wezly[i].id) + QChar(inlet_separator);

    // The drawing as the manhole named after its node makes it.
    QByteArray named;
    {
        DXF_Writer w(path(QStringLiteral("named.out")), program_drawing_inputs(Form1));
        w.write_file();
        named = completed(w, QStringLiteral("named.out"));
    }
    m.dane_dodatkowe.nazwa_wezla = QStringLiteral("no node's name");
    o.wezly[i].obiekt_idx = -7;
    DXF_Writer w(path(QStringLiteral("by_key.out")), program_drawing_inputs(Form1));
    w.write_file();
    EXPECT_TRUE(same_drawing(completed(w, QStringLiteral("by_key.out")), named));
    EXPECT_EQ(m.dane_dodatkowe.nazwa_wezla, "no node's name") << "as handed";
    EXPECT_EQ(o.wezly[i].obiekt_idx, -7) << "as handed";
    const ObjectFindings &found = w.run.result.objects;
    ASSERT_EQ(found.manhole_names.count(manhole), 1u);
    EXPECT_EQ(found.manhole_names.at(manhole), node);
    EXPECT_EQ(found.manhole_name(biezacy_projekt, size_t(manhole)), node);

    keep_drawing_result(w.run.result);
    EXPECT_EQ(m.dane_dodatkowe.nazwa_wezla, node);
    EXPECT_EQ(o.wezly[i].obiekt_idx, manhole);
}

// The scheme's layout (the profiles placed, the names walked, the direction walked, what
// the layout gathered at the nodes, where the nodes stand and which way the walk went on)
// is the run's: a writer of the scheme view leaves the profiles as handed and hands the
// layout on in its result, which the program keeps; a profile the scheme does not place
// keeps the direction and the nodes' points it was handed with.
TEST_F(IndependentRuns, TheSchemesLayoutOfTheProfilesIsHandedOnInTheResult)
{
    open(sample);
    prepare_drawing(false, false, nullptr);
    Form1.press_preview_button(PB::tb_PreviewScheme);
    for (odcinek &o : odcinki) {
        o.w_schemacie = 7;
        o.lista_schematu = QStringLiteral("before¤");
        o.kierunek_schematu = 5;
        for (wezel &n : o.wezly) {
            o.opisy_schematu.for_write(n.id).rzedne_dna = QStringLiteral("before");
            n.dx = n.dy = n.kierunek = -12345.0;
        }
    }
    odcinki[1].rysuj = 0;
    const std::vector<odcinek> handed = odcinki;
    DXF_Writer w(path(QStringLiteral("scheme.out")), program_drawing_inputs(Form1));
    w.write_file();
    completed(w, QStringLiteral("scheme.out"));
    for (size_t p = 0; p < odcinki.size(); ++p) {
        EXPECT_EQ(odcinki[p].w_schemacie, 7) << p << ": as handed";
        EXPECT_EQ(odcinki[p].lista_schematu, QStringLiteral("before¤")) << p;
        EXPECT_EQ(odcinki[p].kierunek_schematu, 5) << p;
        EXPECT_TRUE(odcinki[p].opisy_schematu == handed[p].opisy_schematu) << p;
        for (const wezel &n : odcinki[p].wezly)
            EXPECT_TRUE(n.dx == -12345.0 && n.dy == -12345.0 && n.kierunek == -12345.0) << p << ": as handed";
    }
    const std::vector<SchemeProfile> &layout = w.run.result.scheme.profiles;
    ASSERT_EQ(layout.size(), odcinki.size());
    EXPECT_EQ(layout[1].w_schemacie, 1);
    // Not placed: the names of its nodes as they stand, in the order of the walk handed.
    QString as_they_stand;
    for (const wezel &n : odcinki[1].wezly)
        as_they_stand += n.wez + QChar(0x00A4);
    EXPECT_EQ(layout[1].lista_schematu, as_they_stand) << "not placed";
    EXPECT_EQ(layout[1].kierunek_schematu, 5);
    const odcinek &first = odcinki[0];
    QString walked;
    for (size_t i = 0; i < first.wezly.size(); ++i)
        walked += first.wezly[layout[0].kierunek_schematu == 1 ? i : first.wezly.size() - 1 - i].wez + QChar(0x00A4);
    EXPECT_EQ(layout[0].w_schemacie, 1);
    EXPECT_EQ(layout[0].lista_schematu, walked);
    EXPECT_TRUE(layout[1].opisy.empty());
    ASSERT_EQ(layout[0].opisy.size(), first.wezly.size());
    for (const wezel &n : first.wezly)
        EXPECT_NE(layout[0].opisy.of(n.id).rzedne_dna, QStringLiteral("before")) << n.wez.toStdString();
    EXPECT_TRUE(layout[1].points.empty());
    ASSERT_EQ(layout[0].points.size(), first.wezly.size());
    for (const SchemePoint &q : layout[0].points)
        EXPECT_TRUE(q.dx != -12345.0 && q.dy != -12345.0 && q.kierunek != -12345.0);

    keep_drawing_result(w.run.result);
    for (size_t p = 0; p < odcinki.size(); ++p) {
        EXPECT_EQ(odcinki[p].w_schemacie, layout[p].w_schemacie) << p;
        EXPECT_EQ(odcinki[p].lista_schematu, layout[p].lista_schematu) << p;
        EXPECT_EQ(odcinki[p].kierunek_schematu, layout[p].kierunek_schematu) << p;
        for (const wezel &n : odcinki[p].wezly)
            EXPECT_TRUE(odcinki[p].opisy_schematu.of(n.id) == w.run.result.scheme.of(p, n.id, handed[p].opisy_schematu))
                << p << ' ' << n.wez.toStdString();
        for (size_t i = 0; i < odcinki[p].wezly.size(); ++i) {
            const wezel &n = odcinki[p].wezly[i];
            const SchemePoint q = layout[p].points.empty() ? SchemePoint{-12345.0, -12345.0, -12345.0} : layout[p].points[i];
            EXPECT_TRUE(n.dx == q.dx && n.dy == q.dy && n.kierunek == q.kierunek) << p << ' ' << i;
        }
    }
}
