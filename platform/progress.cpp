#include "platform/progress.h"

namespace platform {

namespace {
class SilentProgress : public Progress {
public:
    void start(int) override {}
    void step(int) override {}
    void finish() override {}
};

Progress *installed_progress = nullptr;
} // namespace

Progress &progress()
{
    static SilentProgress silent;
    return installed_progress ? *installed_progress : silent;
}

void set_progress(Progress *implementation) { installed_progress = implementation; }

} // namespace platform
