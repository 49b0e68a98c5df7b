#pragma once
#include <sched.h>

// While it lives, the calling thread and the threads it starts run on one core only (the
// first it may use now): work that spreads over the cores goes as on a machine of one.
class OneCoreOnly {
public:
    OneCoreOnly()
    {
        CPU_ZERO(&saved_);
        sched_getaffinity(0, sizeof(saved_), &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        sched_setaffinity(0, sizeof(one), &one);
    }
    ~OneCoreOnly() { sched_setaffinity(0, sizeof(saved_), &saved_); }
    OneCoreOnly(const OneCoreOnly &) = delete;
    OneCoreOnly &operator=(const OneCoreOnly &) = delete;

private:
    cpu_set_t saved_;
};
