/*
 * Shares out the indexes of a loop among the caller's thread and a few helpers. They all draw from
 * one atomic counter, so a slow index delays just the thread that took it. The first exception is
 * kept, ends the handing out, and is rethrown once the helpers are joined.
 */
#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

unsigned usable_cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return unsigned(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void for_each_index(std::size_t count, const std::function<void(std::size_t)> &work, unsigned max_threads)
{
    const std::size_t threads = std::min({std::size_t(max_threads), std::size_t(usable_cores()), count});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failure_lock;
    std::exception_ptr failure;
    const auto take_indexes = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failure_lock);
                if (!failure)
                    failure = std::current_exception();
                // Every later fetch_add now gets count or more, which ends each thread's loop.
                next.store(count);
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    // Starts at 1 because the caller counts as a thread: 3 indexes on 8 cores with max_threads 4
    // give two helpers.
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(take_indexes);
        } catch (const std::system_error &) {
            break; // no thread to be had: the ones started and the caller do the work
        }
    }
    take_indexes();
    for (std::thread &helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
