#include "mainwindow/drawing/drawing_apart.h"

#include "core/earthwork/project_look.h"
#include "core/earthwork/przygotuj_ilosci.h"
#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/model/kept_lines.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/handle_pass.h"
#include "drawing_model/druk.h"
#include "drawing_model/dxf_object.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "platform/ui.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

// What the drawing's own thread is handed and hands back: the copy it draws, and, once
// `done`, what it made. The window's thread reads the rest only after `done`. A stopped
// run says it is done as soon as it sees the stop, and then lets go of what it had made
// and of the copy: the window does not wait for that.
struct DrawingApart::Work {
    std::unique_ptr<ProgramDrawingCopy> copy;
    std::uint64_t project_changes_copied = 0; // project_changes() when the copy was taken
    QString path;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<int> permille{0};
    std::thread thread;
    std::mutex report_held; // the report is called, or taken away, under it
    std::function<void()> report;

    bool finished = false; // the writer completed the drawing (not given up)
    bool written = false;
    QString reason;
    DrawingResult result;
    std::unique_ptr<DXF_Object> drawing;
    Point3D emin, emax;

    QString failure;

    void run();
    void make();
    void tell()
    {
        const std::lock_guard held(report_held);
        if (report)
            report();
    }
    // Once; only the drawing's thread calls it.
    void finish_run()
    {
        if (!done.exchange(true))
            tell();
    }
    // Sets the share done and tells the window's thread when it changed.
    void reach(int share)
    {
        if (permille.exchange(share) != share && !done)
            tell();
    }
    // The window's thread is told nothing more (what it would be told of is gone).
    void stop_telling()
    {
        const std::lock_guard held(report_held);
        report = nullptr;
    }
    // Seen by the reader and the index as they go; a stop seen ends the run at once.
    bool stop_seen()
    {
        if (!stop)
            return false;
        finish_run();
        return true;
    }
};

namespace {

// The shares of the whole run, in thousandths: the checks and the recomputation, the
// drawing file's sections before the profiles, the profiles, the reading back and the index.
constexpr int checks_end = 300;
constexpr int profiles_start = 350;
constexpr int profiles_end = 800;
constexpr int read_end = 950;

// The threads of ended runs: a run's thread that has told the window it is done still
// lets go of its hold (all a stopped run made, and the copy), of the drawing file it read
// and of its own fonts while the window goes on; and those that let go of the drawing a
// run's drawing took the place of. They are joined before the next run
// writes the drawing file, and before the application goes (with its fonts).
struct EndingRuns {
    std::mutex held;
    std::vector<std::thread> threads;
    bool joined_at_exit = false;

    void add(std::thread thread)
    {
        const std::lock_guard lock(held);
        threads.push_back(std::move(thread));
        if (!joined_at_exit && QCoreApplication::instance()) {
            qAddPostRoutine([] { ending_runs().join_all(); });
            joined_at_exit = true;
        }
    }
    void join_all()
    {
        const std::lock_guard lock(held);
        for (std::thread &t : threads)
            t.join();
        threads.clear();
        joined_at_exit = false;
    }
    ~EndingRuns() { join_all(); }

    static EndingRuns &ending_runs()
    {
        static EndingRuns runs;
        return runs;
    }
};

} // namespace

void DrawingApart::Work::run()
{
    // What fails here is the drawing's alone: the window's thread says so and keeps its own.
    // A failure after the run was ended (stopped) is no one's to tell.
    try {
        make();
    } catch (const std::exception &e) {
        if (!done)
            failure = QString::fromUtf8(e.what());
    } catch (...) {
        if (!done)
            failure = QStringLiteral("?");
    }
    if (!failure.isEmpty()) {
        finished = false;
        drawing.reset();
    }
    finish_run();
    // Stopped, nothing of the run is used: it goes here, while the window goes on.
    if (stop) {
        drawing.reset();
        copy.reset();
    }
}

void DrawingApart::Work::make()
{
    if (copy) {
        DXF_Writer writer(path, copy->inputs());
        writer.before_profile = [this](std::size_t done_profiles, std::size_t total) {
            reach(profiles_start + int((profiles_end - profiles_start) * done_profiles / std::max<std::size_t>(total, 1)));
            return !stop;
        };
        using Section = DXF_Writer::Section;
        int share = checks_end;
        for (const Section section : {Section::header, Section::tables, Section::blocks, Section::entities, Section::end}) {
            if (stop)
                break;
            writer.write_section(section);
            share += (profiles_start - checks_end) / 3;
            reach(std::max(permille.load(), std::min(share, profiles_end)));
        }
        if (stop) {
            writer.abandon();
            return;
        }
        finished = true;
        written = writer.finish(&reason) && (!copy->inputs().acad || handler(path, &reason));
        result = writer.run.result;
    }
    reach(profiles_end);
    // The reading and the index ask after the stop as they go: Anuluj ends them within a
    // few hundred entities, and a stopped run hands back no drawing.
    const auto stop_asked = [this] { return stop_seen(); };
    if (!stop_seen())
        drawing = DXF_Object::create_from_file(path, stop_asked);
    if (drawing) {
        emax = {-1e10, -1e10, -1e10};
        emin = {1e15, 1e15, 1e15};
        drawing->max_min_extents(emax, emin);
        reach(read_end);
        // The index the page layout and every page read, made here where it costs the
        // window nothing; a drawing without extents has no pages.
        if (emin.x <= emax.x && emin.y <= emax.y)
            make_print_index(*drawing, stop_asked);
    }
}

DrawingApart::DrawingApart(const QString &cel, const DrawMakeContext &context, long long nodes_per_step)
    : cel_(cel), context_(context)
{
    scales_ = begin_drawing_run(cel);
    rysunek_przygotowany = 0;
    // The look at the project the drawing is made from, its copy made in parts too: not all
    // at once as the drawing starts. Nothing changes the project after: the window's input
    // waits for the run.
    checks_.push_back(platform::one_part([this] { changes_at_copy_ = project_changes(); }));
    platform::append_steps(checks_, drawing_look_steps(look_, nullptr, nodes_per_step));
    // Then the drawing's layout (a scale fitted to the page works the copy's drawing
    // positions out at it), and last the lines the copy let go built, in parts as well.
    checks_.push_back(platform::one_part([this] { lay_out_drawing_run(context_, scales_, look_); }));
    if (program_drawing_writer_in_force())
        checks_.push_back(profile_by_profile_step(look_.profiles, nodes_per_step,
                                                  [this](std::size_t p) { build_let_go_lines(look_.profiles, p); }));
}

DrawingApart::~DrawingApart()
{
    if (work_) {
        work_->stop = true;
        if (work_->thread.joinable())
            work_->thread.join();
    }
}

void DrawingApart::cancel()
{
    cancel_asked_ = true;
    if (work_)
        work_->stop = true;
}

bool DrawingApart::made() const { return made_; }

bool DrawingApart::waits() const { return stage_ == Stage::drawing && work_ && !work_->done; }

void DrawingApart::on_report(std::function<void()> report) { report_ = std::move(report); }

bool DrawingApart::cancelled() const { return cancel_asked_ && !made_; }

int DrawingApart::permille() const
{
    switch (stage_) {
    case Stage::checks:
        return checks_.empty() ? 0 : int(checks_end * check_ / checks_.size());
    case Stage::drawing:
        return work_ ? work_->permille.load() : checks_end;
    case Stage::ended:
        return 1000;
    }
    return 0;
}

bool DrawingApart::step()
{
    switch (stage_) {
    case Stage::checks:
        if (cancel_asked_) {
            end();
            return false;
        }
        if (check_ < checks_.size()) {
            if (!checks_[check_]())
                ++check_;
            return true;
        }
        rysunek_przygotowany = 1;
        start_drawing();
        return stage_ != Stage::ended;
    case Stage::drawing:
        if (!work_->done)
            return true;
        end();
        return false;
    case Stage::ended:
        return false;
    }
    return false;
}

void DrawingApart::run_to_end()
{
    while (step())
        if (stage_ == Stage::drawing && !work_->done)
            work_->thread.join();
}

void DrawingApart::start_drawing()
{
    // A run before this one no longer holds the drawing file.
    EndingRuns::ending_runs().join_all();
    const QString path = drawing_file_path();
    // A file another application holds is left as it was (after the warning), and no
    // drawing is read back.
    if (!plik_dostepny(path, true)) {
        end();
        return;
    }
    work_ = std::make_shared<Work>();
    if (program_drawing_writer_in_force()) {
        // A project changed since it was copied (none is expected: the input waits) is
        // looked at again, at the scale laid out.
        if (project_changes() != changes_at_copy_)
            look_ = project_look(odcinki, biezacy_projekt);
        work_->copy = program_drawing_copy(Form1, std::move(look_));
        look_ = ProjectLook{};
        work_->project_changes_copied = project_changes();
    } else {
        // Another writer in the program's place (a test's) writes as it is called, here.
        write_drawing_file(path);
        work_->finished = work_->written = true;
    }
    work_->path = path;
    work_->permille = checks_end;
    work_->report = report_;
    stage_ = Stage::drawing;
    work_->thread = std::thread([work = work_] { work->run(); });
}

void DrawingApart::end()
{
    // The run has told it is done: what the window reads of it is written. Its thread
    // ends on its own, the window not waiting for it.
    if (work_) {
        work_->stop_telling();
        if (work_->thread.joinable())
            EndingRuns::ending_runs().add(std::move(work_->thread));
    }
    rysunek_przygotowany = 1;
    if (work_ && !work_->failure.isEmpty())
        platform::ui().error(read_lang_msg(QStringLiteral("msg_DrawingSaveError"),
                                           QString::fromUtf8("Nie można zapisać pliku rysunku:")) +
                             u'\n' + work_->path + u'\n' + work_->failure);
    const bool drawn = work_ && work_->finished && !cancel_asked_;
    if (drawn) {
        if (!work_->written)
            platform::ui().error(read_lang_msg(QStringLiteral("msg_DrawingSaveError"),
                                               QString::fromUtf8("Nie można zapisać pliku rysunku:")) +
                                 u'\n' + work_->path + u'\n' + work_->reason);
        // The run read the copy and wrote nothing into it: what it found goes into a
        // project as it was copied; a project changed meanwhile keeps that change, and its
        // next drawing finds those values anew.
        if (work_->copy && project_changes() == work_->project_changes_copied)
            keep_drawing_result(work_->result);
    }
    restore_drawing_scales(scales_);
    if (drawn) {
        end_drawing_run();
        if (work_->drawing) {
            // As wgraj_rysunek: the drawing read before goes whole with what points into it,
            // let go of on a thread of its own (a large drawing's entities take a while).
            std::unique_ptr<DXF_Object> before = std::move(Form1Drawing.DXF_main);
            release_drawing();
            if (before)
                EndingRuns::ending_runs().add(std::thread([before = std::move(before)]() mutable { before.reset(); }));
            Form1Drawing.DXF_main = std::move(work_->drawing);
            Form1Drawing.emin = work_->emin;
            Form1Drawing.emax = work_->emax;
            Form1Drawing.database_loaded = true;
            refresh_listbox(true);
            made_ = true;
        }
    }
    // What the run held (the copy of the project it drew) is let go of on a thread of its
    // own too, should the window's hold be the last.
    if (work_)
        EndingRuns::ending_runs().add(std::thread([work = std::move(work_)]() mutable { work.reset(); }));
    stage_ = Stage::ended;
}
