// Start-up as the user waits for it: the real program started on the command line
// "trasomat [project.trs]", from the start of its process to its first paint and to the
// first moment after it when it is idle, for an empty start and for generated projects of
// 10,000 and 100,000 nodes. The program tells those moments itself (StartupProbe, the
// environment variable TRASOMAT_STARTUP_PROBE) and ends at once. Its user folders are a
// temporary folder of their own, whose registry names the configuration and documents
// folders; one start before the timed ones fills the configuration, as a user's first start
// does. Nine starts each; the time is the idle moment ("paint_ms" the first paint on
// average, "paint_min_ms", "paint_median_ms" and "paint_max_ms" over the nine), from the
// clock taken just before the process is made. The start of a bare Qt window with a menu
// bar (bare_window_main.cpp: "nodes" -1) is the floor of the program's empty start. For
// the program's rows the bare window also starts just before each of the program's
// starts, so that both meet the machine in the same state: "floor_median_ms" is its
// median paint, and "over_floor_median_ms" the median of the nine differences, start by
// start, between the program's paint and the floor's. "pause_median_ms" is the median of
// the longest pause of the event loop after the first paint (a key pressed then waits as
// long), and BM_StartupToFirstKey times a Ctrl+F pressed at the first paint up to the
// search window shown ("key_median_ms").
//
// The first paint is the moment the window's first paint event reaches it: what a user
// sees comes later by that paint and its way to the screen (for a large project, a good
// part of the start). bench/first_paint_seen_main.cpp times the painted window from outside
// the program, on an X display, from the same start of the process.
//
// To profile one of these starts, set TRASOMAT_STARTUP_BENCH_FOLDER to a folder: the user
// folders and the project are made there and kept, and the benchmark prints the command
// that starts the program as it does (to run under perf or callgrind). To measure another
// build of the program (an older one, for a comparison), set TRASOMAT_STARTUP_BENCH_PROGRAM
// to its executable.
#include "bench/project_generator.h"
#include "mainwindow/startup/startup_folders.h"
#include "platform/registry.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long monotonic_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::string program_path()
{
    const QString other = qEnvironmentVariable("TRASOMAT_STARTUP_BENCH_PROGRAM");
    return other.isEmpty() ? std::string(TRASOMAT_EXECUTABLE) : other.toStdString();
}

// The program started: the bare window for a negative node count.
std::string started_program(int nodes) { return nodes < 0 ? std::string(TRASOMAT_BARE_WINDOW) : program_path(); }

struct StartTimes {
    long long paint_ns = 0; // from the start of the process
    long long end_ns = 0;   // the idle moment, or the key answered
    long long longest_pause_ns = 0; // of the event loop after the first paint
};

// Starts the program with `arguments` and the environment `env`, and reads what its probe
// printed; nullopt when it printed nothing or failed.
std::optional<StartTimes> start_program(const std::string &program, const std::vector<std::string> &arguments,
                                        const std::vector<std::string> &env)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char *> argv, envp;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const long long started = monotonic_ns();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    long long paint = 0, end = 0, pause = 0;
    char moment[32] = {};
    if (std::sscanf(text.c_str(), "first_paint_ns=%lld %31[a-z_]=%lld longest_pause_ns=%lld", &paint, moment, &end,
                    &pause) != 4)
        return std::nullopt;
    return StartTimes{paint - started, end - started, pause};
}

// What a start waits for: its idle moment, or with `key` a Ctrl+F pressed at the first
// paint and answered (the search window shown).
void measure_start(benchmark::State &state, bool key)
{
    const int nodes = int(state.range(0));
    QTemporaryDir dir;
    const QString kept = qEnvironmentVariable("TRASOMAT_STARTUP_BENCH_FOLDER");
    const QDir root(kept.isEmpty() ? dir.path() : QDir(kept).absoluteFilePath(QString::number(nodes)));
    for (const char *folder : {"xdg_config", "xdg_data", "xdg_cache", "home", "config", "docs", "run"})
        root.mkpath(folder);
    QFile::setPermissions(root.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::IniRegistry registry(root.filePath("xdg_config/trasomat/registry.ini"));
    registry.write_string(registry_key, "userconfig_dir_v2", root.filePath("config"));
    registry.write_string(registry_key, "userdocs_dir_v2", root.filePath("docs"));
    std::vector<std::string> arguments;
    if (nodes > 0) {
        const QString path = root.filePath("docs/siec.trs");
        if (!write_generated_project(int(nodes), path)) {
            state.SkipWithError("the generated project could not be written");
            return;
        }
        arguments.push_back(path.toStdString());
    }
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.push_back(entry);
    }
    const auto folder = [&root](const char *name) { return root.filePath(name).toStdString(); };
    const std::vector<std::string> own = {"HOME=" + folder("home"), "XDG_CONFIG_HOME=" + folder("xdg_config"),
                                          "XDG_DATA_HOME=" + folder("xdg_data"), "XDG_CACHE_HOME=" + folder("xdg_cache"),
                                          "XDG_RUNTIME_DIR=" + folder("run"), "QT_QPA_PLATFORM=offscreen",
                                          key ? "TRASOMAT_STARTUP_PROBE=key" : "TRASOMAT_STARTUP_PROBE=1"};
    env.insert(env.end(), own.begin(), own.end());
    if (!kept.isEmpty()) {
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY";
        for (const std::string &e : own)
            command += " '" + e + "'";
        command += " " + started_program(nodes);
        for (const std::string &a : arguments)
            command += " '" + a + "'";
        std::fprintf(stderr, "%s\n", command.c_str());
    }
    const std::string program = started_program(nodes);
    if (!start_program(program, arguments, env)) { // the first start fills the configuration
        state.SkipWithError("the program did not start");
        return;
    }
    const bool with_floor = nodes >= 0 && !key;
    std::vector<double> paints_ms, floors_ms, over_floor_ms, ends_ms, pauses_ms;
    for (auto _ : state) {
        std::optional<StartTimes> floor;
        if (with_floor && !(floor = start_program(started_program(-1), {}, env))) {
            state.SkipWithError("the bare window did not start");
            return;
        }
        const std::optional<StartTimes> t = start_program(program, arguments, env);
        if (!t) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(double(t->end_ns) / 1e9);
        paints_ms.push_back(double(t->paint_ns) / 1e6);
        ends_ms.push_back(double(t->end_ns) / 1e6);
        pauses_ms.push_back(double(t->longest_pause_ns) / 1e6);
        if (floor) {
            floors_ms.push_back(double(floor->paint_ns) / 1e6);
            over_floor_ms.push_back(paints_ms.back() - floors_ms.back());
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::sort(paints_ms.begin(), paints_ms.end());
    double paint_ms = 0.0;
    for (double ms : paints_ms)
        paint_ms += ms;
    state.counters["paint_ms"] = paint_ms / double(paints_ms.size());
    state.counters["paint_min_ms"] = paints_ms.front();
    state.counters["paint_median_ms"] = median(paints_ms);
    state.counters["paint_max_ms"] = paints_ms.back();
    if (with_floor) {
        state.counters["floor_median_ms"] = median(floors_ms);
        state.counters["over_floor_median_ms"] = median(over_floor_ms);
    }
    const char *end = key ? "key" : "idle";
    state.counters[std::string(end) + "_median_ms"] = median(ends_ms);
    state.counters[std::string(end) + "_max_ms"] = *std::max_element(ends_ms.begin(), ends_ms.end());
    state.counters["pause_median_ms"] = median(pauses_ms);
    state.counters["pause_max_ms"] = *std::max_element(pauses_ms.begin(), pauses_ms.end());
    state.counters["nodes"] = nodes;
}

void BM_StartupFromProcessStart(benchmark::State &state) { measure_start(state, false); }

// From the start of the process to the first key answered: the user presses Ctrl+F as the
// window first paints and waits for the search window ("key_median_ms"); "pause_median_ms"
// is the longest pause of the event loop from the first paint to it.
void BM_StartupToFirstKey(benchmark::State &state) { measure_start(state, true); }

} // namespace

BENCHMARK(BM_StartupFromProcessStart)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("nodes")
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstKey)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("nodes")
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
