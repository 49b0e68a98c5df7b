// Start-up as seen from outside the program: starts a program on the X display named by
// DISPLAY (an Xvfb started with -br, whose root is black), waits for its first top-level
// window to be mapped and then for that window's top strip (where a main window has its
// menu bar) to show what a paint leaves there (three colours or more: a window not painted
// yet shows the black root or one background colour), and ends the program. The time is
// from the clock taken just before the process is made to the poll that first saw the
// painted strip, so it holds everything the program and the X server did meanwhile, and
// is late by one poll at most (a millisecond and the image's round trip).
//
//   trasomat_first_paint_seen [--starts N] [--wait] program [arguments...]
//
// Prints each start's time and, over the starts, the median and the slowest, in ms. With
// --wait the program is left to end by itself (TRASOMAT_STARTUP_PROBE=1 ends it once idle,
// after it printed its own times, to set beside these) and the process's start is printed
// on the clock the probe uses. The
// program's environment is this one's: give it its own user folders as
// bench/startup_process_bench.cpp does (TRASOMAT_STARTUP_BENCH_FOLDER prints the command).
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <signal.h>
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

constexpr int strip_width = 400;
constexpr int strip_height = 24;
constexpr long long give_up_ns = 30'000'000'000LL;

// True once the strip of `window` holds three colours or more.
bool strip_painted(xcb_connection_t *c, xcb_window_t window, int width, int height)
{
    const int w = std::min(width, strip_width), h = std::min(height, strip_height);
    if (w <= 0 || h <= 0)
        return false;
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(w), uint16_t(h), ~0u),
                            &error),
        &std::free);
    std::free(error);
    if (!image)
        return false;
    const uint8_t *data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    if (image->depth < 24) // a 32-bit pixel layout is assumed below
        return false;
    std::set<uint32_t> colours;
    for (int i = 0; i + 4 <= length && colours.size() < 3; i += 4) {
        uint32_t pixel;
        std::memcpy(&pixel, data + i, 4);
        colours.insert(pixel & 0xffffffu);
    }
    return colours.size() >= 3;
}

// One start: the time to the painted strip in ns, or -1.
long long one_start(xcb_connection_t *c, xcb_window_t root, char **argv, bool wait)
{
    // Events left from the last start's windows are not this one's.
    while (xcb_generic_event_t *e = xcb_poll_for_event(c))
        std::free(e);
    pid_t pid = 0;
    const long long started = monotonic_ns();
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return -1;
    xcb_window_t window = XCB_NONE;
    int width = 0, height = 0;
    long long seen = -1;
    while (monotonic_ns() - started < give_up_ns) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                if (!map->override_redirect && map->event == root) {
                    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
                        xcb_get_geometry_reply(c, xcb_get_geometry(c, map->window), nullptr), &std::free);
                    if (g) {
                        window = map->window;
                        width = g->width;
                        height = g->height;
                    }
                }
            }
            std::free(e);
        }
        if (window != XCB_NONE && strip_painted(c, window, width, height)) {
            seen = monotonic_ns() - started;
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) { // ended before it painted
            std::fflush(stdout);
            return -1;
        }
        const timespec pause{0, 1'000'000};
        ::nanosleep(&pause, nullptr);
    }
    if (wait)
        std::printf("started_ns=%lld\n", started), std::fflush(stdout);
    else
        ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seen;
}

} // namespace

int main(int argc, char *argv[])
{
    int starts = 9, first = 1;
    bool wait = false;
    for (;;) {
        if (first + 1 < argc && std::strcmp(argv[first], "--starts") == 0) {
            starts = std::atoi(argv[first + 1]);
            first += 2;
        } else if (first < argc && std::strcmp(argv[first], "--wait") == 0) {
            wait = true;
            ++first;
        } else {
            break;
        }
    }
    if (first >= argc || starts < 1) {
        std::fprintf(stderr, "usage: %s [--starts N] [--wait] program [arguments...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display (DISPLAY)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    std::vector<double> ms;
    for (int i = 0; i < starts; ++i) {
        const long long ns = one_start(c, root, argv + first, wait);
        if (ns < 0) {
            std::fprintf(stderr, "start %d: no painted window seen\n", i + 1);
            return 1;
        }
        ms.push_back(double(ns) / 1e6);
        std::printf("start %d: %.1f ms\n", i + 1, ms.back());
        std::fflush(stdout);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("first_paint_seen median %.1f ms, slowest %.1f ms, fastest %.1f ms (%d starts)\n", ms[ms.size() / 2],
                ms.back(), ms.front(), starts);
    xcb_disconnect(c);
    return 0;
}
