/*
 * Passes progress reports to the installed bar only on the thread that installed it; on any other
 * thread, or with nothing installed, callers get a shared object that ignores every report.
 */
#include "platform/progress.h"

#include <thread>

namespace platform {

namespace {
class SilentProgress : public Progress {
public:
    void start(int) override {}
    void step(int) override {}
    void finish() override {}
};

Progress *installed_progress = nullptr;
std::thread::id installing_thread;
} // namespace

Progress &progress()
{
    static SilentProgress silent;
    return installed_progress && std::this_thread::get_id() == installing_thread ? *installed_progress : silent;
}

void set_progress(Progress *implementation)
{
    installed_progress = implementation;
    installing_thread = std::this_thread::get_id();
}

} // namespace platform
