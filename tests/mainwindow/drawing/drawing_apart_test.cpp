// The drawing made apart from the window (the checks in parts, the file written from a copy
// of the project on a thread of its own) is the drawing draw_make makes on the window's
// thread, and leaves the project as that run leaves it.
#include "global_state_support.h"
#include "mainwindow/drawing/character_measure_support.h"

#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_operations.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "drawing/writer/text_classes.h"
#include "drawing_model/dxf_object.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_save.h"
#include "files/styles/data_bands.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_apart.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "platform/ui.h"
#include "trasomat_paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using PB = Form1State::PreviewButton;

// The bytes of [from, to) of a record, as hex.
std::string bytes_of(const void *from, const void *to)
{
    std::ostringstream out;
    for (auto *b = static_cast<const unsigned char *>(from); b < static_cast<const unsigned char *>(to); ++b)
        out << std::hex << int(*b) << ' ';
    return out.str();
}

// Every value of a node: its numbers bit for bit (the record carries no padding between
// them) and its texts.
std::string node_values(const wezel &w)
{
    std::string s = bytes_of(&w.lin, &w.mat) + '|' + bytes_of(&w.typosz_idx, &w.trojnik_policzony + 1);
    for (const QString *text : {&w.mat, &w.obiekt, &w.kom, &w.wez.text(), &w.var, &w.var2})
        s += '|' + text->toStdString();
    return s;
}

// A profile's values that a drawing or the checks may set, and every node's; with
// `results`, what the program keeps of the drawing's result too.
std::vector<std::string> project_values(bool results = true)
{
    std::vector<std::string> out;
    for (const odcinek &o : odcinki) {
        std::ostringstream p;
        p.precision(17);
        p << o.nazwa.text().toStdString() << ' ' << o.wsp_x_rysunku << ' ' << o.dlugosc << ' ' << o.dlugosc_skala
          << ' ' << o.przesuniecie_x << ' ' << o.objetosc_osadnikow << ' ' << o.objetosc_wykopu_osadnikow << ' '
          << int(o.rysuj) << ' ' << int(o.w_schemacie) << ' ' << o.kierunek_schematu << ' ' << o.wezel_schematu
          << ' ' << o.placed_outlet_id << ' ' << o.zaglebienie_maks << ' ' << o.spadek_min << ' '
          << o.materialy.size() << ' ' << o.materialy2.size() << ' ' << o.kolizje.size() << ' '
          << o.linia_terenu.size() << ' ' << o.linia1.size() << ' ' << o.opisy_schematu.size();
        for (const double v : o.objetosci)
            p << ' ' << v;
        out.push_back(p.str());
        for (const wezel &w : o.wezly)
            out.push_back(node_values(w));
    }
    std::ostringstream m;
    for (const mat_studzienka &s : biezacy_projekt.studzienki)
        m << int(s.extension_count) << ' ';
    out.push_back(m.str());
    if (!results)
        return out;
    out.push_back(std::to_string(biezacy_projekt.rozne_skale));
    for (const error_spec &e : lista_bledow)
        out.push_back(QString(e.kod + e.tekst).toStdString());
    for (const dane_pod_profil &band : wiersze_pod_profilem)
        out.push_back(std::to_string(band.rysowany) + ' ' + std::to_string(band.pozycja_y) + ' ' +
                      std::to_string(band.znacznik));
    out.push_back(Form1.e_CompareLevel.toStdString());
    return out;
}

// What a run leaves: the drawing file, the project's values, the project as saved, and the
// drawing the window holds.
struct Outcome {
    QByteArray drawing;
    std::vector<std::string> values;
    QByteArray saved;
    Point3D emin, emax;
    std::vector<std::string> messages; // the status bar's hint among them
};

class DrawingApartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sample = dir.filePath(QStringLiteral("osiedle.trs"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", sample));
        QFile::setPermissions(sample, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        generated = dir.filePath(QStringLiteral("generated.trs"));
        ASSERT_TRUE(write_generated_project(1500, generated));
    }

    void open(const QString &file, PB view)
    {
        reset_global_state();
        katalog_konfiguracji = dir.path() + u'/';
        ASSERT_TRUE(otworz(file));
        ASSERT_GT(odcinki.size(), 1u);
        if (shape) {
            // The scheme drawn first, as the preview draws it: the profiles keep its layout.
            Form1.press_preview_button(PB::tb_PreviewScheme);
            draw_make(QStringLiteral("in"), context(PB::tb_PreviewScheme));
            shape();
        }
        Form1.press_preview_button(view);
        ui.fake.messages.clear();
    }

    DrawMakeContext context(PB view) const
    {
        DrawMakeContext c;
        c.measure = &measure;
        c.profile_view = view == PB::tb_PreviewProfile;
        c.page_width_mm = 1189.0;
        return c;
    }

    Outcome outcome()
    {
        Outcome o;
        QFile made(dir.filePath(QStringLiteral("rysunek.dxf")));
        EXPECT_TRUE(made.open(QIODevice::ReadOnly));
        o.drawing = made.readAll();
        o.values = project_values();
        const QString saved = dir.filePath(QStringLiteral("saved.trs"));
        EXPECT_TRUE(write_with_safety_copy(saved).ok);
        QFile file(saved);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        o.saved = file.readAll();
        EXPECT_TRUE(Form1Drawing.DXF_main);
        o.emin = Form1Drawing.emin;
        o.emax = Form1Drawing.emax;
        for (const auto &m : ui.fake.messages)
            o.messages.push_back((m.kind + u' ' + m.text).toStdString());
        return o;
    }

    // draw_make on the window's thread, the drawing then read back as printing reads it.
    Outcome on_the_window_thread(const QString &file, PB view)
    {
        open(file, view);
        draw_make(QStringLiteral("print"), context(view));
        EXPECT_TRUE(wgraj_rysunek());
        return outcome();
    }

    // The same drawing made apart, its checks in parts of `nodes_per_step` nodes (more
    // than three parts unless `few_parts`).
    Outcome apart(const QString &file, PB view, long long nodes_per_step, bool few_parts = false)
    {
        open(file, view);
        // What points at the profiles, their nodes and the manholes still does after the run.
        std::vector<const void *> places{biezacy_projekt.studzienki.data()};
        for (const odcinek &o : odcinki)
            places.insert(places.end(), {&o, o.wezly.data()});
        DrawingApart run(QStringLiteral("print"), context(view), nodes_per_step);
        int parts = 0;
        while (run.step())
            if (run.waits())
                while (run.waits()) // the drawing's own thread reports when it is done
                    std::this_thread::yield();
            else
                ++parts;
        EXPECT_TRUE(run.made());
        if (!few_parts)
            EXPECT_GT(parts, 3);
        std::vector<const void *> after{biezacy_projekt.studzienki.data()};
        for (const odcinek &o : odcinki)
            after.insert(after.end(), {&o, o.wezly.data()});
        EXPECT_EQ(after, places);
        return outcome();
    }

    // What the project goes through after its opening, a scheme drawn first; none: as
    // opened.
    std::function<void()> shape;
    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
    CharacterMeasure measure;
    QString sample, generated;
};

// The same lines; else the first line where they part.
testing::AssertionResult same_lines(const std::vector<std::string> &actual, const std::vector<std::string> &expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return testing::AssertionFailure() << "line " << i << " of " << actual.size() << " (" << expected.size()
                                       << " on the window's thread): \"" << (i < actual.size() ? actual[i] : "")
                                       << "\", there \"" << (i < expected.size() ? expected[i] : "") << "\"";
}

std::vector<std::string> lines_of(const QByteArray &bytes)
{
    std::vector<std::string> out;
    for (const QByteArray &line : bytes.split('\n'))
        out.push_back(line.toStdString());
    return out;
}

TEST_F(DrawingApartTest, TheDrawingAndTheProjectAreThoseOfTheRunOnTheWindowsThread)
{
    for (const QString &file : {sample, generated})
        for (const PB view : {PB::tb_PreviewProfile, PB::tb_PreviewScheme}) {
            SCOPED_TRACE(file.toStdString() + " view " + std::to_string(int(view)));
            const Outcome there = on_the_window_thread(file, view);
            const Outcome here = apart(file, view, 50);
            EXPECT_GT(there.drawing.size(), 10000);
            EXPECT_TRUE(same_lines(lines_of(here.drawing), lines_of(there.drawing)));
            EXPECT_TRUE(same_lines(here.values, there.values));
            EXPECT_TRUE(same_lines(lines_of(here.saved), lines_of(there.saved)));
            EXPECT_EQ(here.emin.x, there.emin.x);
            EXPECT_EQ(here.emin.y, there.emin.y);
            EXPECT_EQ(here.emax.x, there.emax.x);
            EXPECT_EQ(here.emax.y, there.emax.y);
            EXPECT_TRUE(same_lines(here.messages, there.messages));
            EXPECT_FALSE(here.messages.empty()); // the warnings' hint
        }
}

// Projects at the edges of what the drawing walks, each after a drawing of the scheme (whose
// layout the profiles keep), drawn in every view for the preview and for the print on
// the window's thread and for the print apart: every run makes its drawing, and the print
// apart is the print on the window's thread. A profile emptied (Ctrl+A, Del) after the
// scheme was drawn kept the list of names of that walk, another profile attached at an
// entry that had no node any more, and the print's thread read past the profile's nodes
// (SIGSEGV).
TEST_F(DrawingApartTest, ProjectsAtTheEdgesAreDrawnAlikeOnEitherThread)
{
    // The profile the others join (the one of most nodes), where the scheme starts.
    const auto trunk = [] {
        std::size_t best = 0;
        for (std::size_t p = 1; p < odcinki.size(); ++p)
            if (odcinki[p].wezly.size() > odcinki[best].wezly.size())
                best = p;
        return uint16_t(best);
    };
    const auto empty = [](uint16_t p) { usun_wezly(p, 0, int(odcinki[p].wezly.size()) - 1); };
    struct Case {
        const char *label;
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"the trunk emptied", [&] { empty(trunk()); }},
        {"the trunk of one node", [&] { usun_wezly(trunk(), 1, int(odcinki[trunk()].wezly.size()) - 1); }},
        {"every profile empty but the last",
         [&] {
             for (std::size_t p = 0; p + 1 < odcinki.size(); ++p)
                 empty(uint16_t(p));
         }},
        {"every profile empty",
         [&] {
             for (std::size_t p = 0; p < odcinki.size(); ++p)
                 empty(uint16_t(p));
         }},
        {"the trunk's nodes renamed, its second deleted, its length gone",
         [&] {
             odcinek &o = odcinki[trunk()];
             for (wezel &w : o.wezly)
                 w.wez = QStringLiteral("X") + w.wez.text();
             usun_wezly(trunk(), 1, 1);
             for (wezel &w : o.wezly)
                 w.dlug = 0.0;
         }},
        {"every profile but the trunk of one node",
         [&] {
             const uint16_t t = trunk();
             for (std::size_t p = 0; p < odcinki.size(); ++p)
                 if (p != t)
                     usun_wezly(uint16_t(p), 1, int(odcinki[p].wezly.size()) - 1);
         }},
    };
    for (const Case &c : cases)
        for (const PB view : {PB::tb_PreviewProfile, PB::tb_PreviewScheme, PB::tb_PreviewCrossSection, PB::tb_PreviewSump}) {
            SCOPED_TRACE(std::string(c.label) + ", view " + std::to_string(int(view)));
            shape = c.shape;
            open(sample, view);
            draw_make(QStringLiteral("in"), context(view));
            EXPECT_TRUE(wgraj_rysunek()) << "the preview";
            const Outcome there = on_the_window_thread(sample, view);
            const Outcome here = apart(sample, view, 50, true);
            EXPECT_GT(there.drawing.size(), 1000);
            EXPECT_TRUE(same_lines(lines_of(here.drawing), lines_of(there.drawing)));
            EXPECT_TRUE(same_lines(here.values, there.values));
            EXPECT_TRUE(same_lines(lines_of(here.saved), lines_of(there.saved)));
        }
    shape = nullptr;
}

// Cancelled while its thread draws, the run leaves the drawing file and the window's
// drawing as they were, and the project as the checks left it.
// The profiles are copied for the drawing's thread in the parts of the checks, a few a
// part, the lines they let go (as an opening lets go of every one) built first: not all at
// once as the drawing starts (at 100,000 nodes that took most of a second on the window's
// thread). The drawing is the same (TheDrawingAndTheProjectAreThoseOfTheRunOnTheWindowsThread).
TEST_F(DrawingApartTest, TheProfilesAreCopiedAndTheirLinesBuiltInParts)
{
    open(generated, PB::tb_PreviewProfile);
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        let_go_kept_lines(uint16_t(p));
    const auto let_go = [] {
        return std::count_if(odcinki.begin(), odcinki.end(), [](const odcinek &o) { return o.lines_let_go != 0; });
    };
    const auto profiles_let_go = let_go();
    ASSERT_GT(profiles_let_go, 3);
    DrawingApart run(QStringLiteral("print"), context(PB::tb_PreviewProfile), 50);
    // The profiles copied after each part on the window's thread, until the drawing starts.
    std::vector<std::size_t> copied;
    while (run.step()) {
        if (!run.waits())
            copied.push_back(run.profiles_copied());
        while (run.waits())
            std::this_thread::yield();
    }
    EXPECT_TRUE(run.made());
    // Some part leaves some profiles copied and others not yet, and no part copies more
    // than a few.
    EXPECT_TRUE(std::any_of(copied.begin(), copied.end(), [](std::size_t n) { return n > 0 && n < odcinki.size(); }));
    for (std::size_t i = 1; i < copied.size(); ++i)
        EXPECT_LE(long(copied[i]) - long(copied[i - 1]), 3) << i;
    EXPECT_EQ(let_go(), 0);
}

TEST_F(DrawingApartTest, ACancelledRunLeavesTheDrawingFileAndTheWindowsDrawing)
{
    const Outcome before = on_the_window_thread(generated, PB::tb_PreviewProfile);
    const DXF_Object *shown = Form1Drawing.DXF_main.get();
    const std::vector<std::string> project_values_before = project_values(false);
    DrawingApart run(QStringLiteral("print"), context(PB::tb_PreviewProfile), 50);
    // The drawing's thread waits at its first report until the run is cancelled.
    std::atomic<bool> reported{false}, cancelled{false};
    run.on_report([&] {
        reported = true;
        while (!cancelled)
            std::this_thread::yield();
    });
    while (!reported && run.step()) {
    }
    ASSERT_TRUE(reported);
    run.cancel();
    cancelled = true;
    while (run.step())
        std::this_thread::yield();
    EXPECT_TRUE(run.cancelled());
    EXPECT_FALSE(run.made());
    EXPECT_EQ(Form1Drawing.DXF_main.get(), shown);
    QFile made(dir.filePath(QStringLiteral("rysunek.dxf")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_TRUE(made.readAll() == before.drawing);
    EXPECT_TRUE(same_lines(project_values(false), project_values_before));
}

// While a run holds the window's drawing (a drawing made for printing, then printed),
// nothing else writes the drawing file or reads it into the window; what asked for that
// meanwhile comes once the run lets go, in its order, unless its asker has gone.
TEST_F(DrawingApartTest, WhileARunHoldsTheDrawingNothingElseWritesOrReadsIt)
{
    on_the_window_thread(sample, PB::tb_PreviewProfile);
    const DXF_Object *shown = Form1Drawing.DXF_main.get();
    const QString file = dir.filePath(QStringLiteral("rysunek.dxf"));
    ASSERT_TRUE(QFile::remove(file));
    std::vector<int> ran;
    QObject asker;
    {
        const MainDrawingHeld held;
        draw_make(QStringLiteral("in"), context(PB::tb_PreviewProfile));
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(wgraj_rysunek());
        EXPECT_EQ(Form1Drawing.DXF_main.get(), shown);
        auto *gone = new QObject;
        when_main_drawing_free(&asker, [&] { ran.push_back(1); });
        when_main_drawing_free(gone, [&] { ran.push_back(2); });
        when_main_drawing_free(&asker, [&] { ran.push_back(3); });
        delete gone;
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    when_main_drawing_free(&asker, [&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
    draw_make(QStringLiteral("in"), context(PB::tb_PreviewProfile));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(wgraj_rysunek());
}

// An edit that reaches the project while its copy is drawn stays: what the drawing leaves
// in the project is not put back over it.
TEST_F(DrawingApartTest, AnEditMadeWhileTheCopyIsDrawnStaysInTheProject)
{
    open(generated, PB::tb_PreviewProfile);
    DrawingApart run(QStringLiteral("print"), context(PB::tb_PreviewProfile), 50);
    // The drawing's thread waits at its first report until the edit is made.
    std::atomic<bool> reported{false}, edited{false};
    run.on_report([&] {
        reported = true;
        while (!edited)
            std::this_thread::yield();
    });
    while (!reported && run.step()) {
    }
    ASSERT_TRUE(reported);
    ASSERT_TRUE(zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], 2, QStringLiteral("123.45")));
    const std::vector<std::string> edited_values = project_values(false);
    edited = true;
    while (run.step())
        std::this_thread::yield();
    EXPECT_TRUE(run.made());
    EXPECT_TRUE(same_lines(project_values(false), edited_values));
    EXPECT_EQ(odcinki[aktywny_profil].wezly[2].ter.s1, 123.45);
}

} // namespace
