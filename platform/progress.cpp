#include "platform/progress.h"

namespace platform {

namespace {
class SilentProgress : public Progress {
public:
    void start(int) override {}
    void step(int) override {}
    void finish() override {}
};

Progress *installed = nullptr;
} // namespace

Progress &progress()
{
    static SilentProgress silent;
    return installed ? *installed : silent;
}

void set_progress(Progress *implementation) { installed = implementation; }

} // namespace platform
