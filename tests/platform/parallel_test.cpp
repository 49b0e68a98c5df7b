/*
 * Checks that for_each_index calls the work once for each index below the count, whatever number
 * of threads is asked for, and that an exception thrown inside the work reaches the caller.
 */
#include "platform/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace platform;

TEST(ForEachIndex, CallsEveryIndexOnceWhateverTheThreads)
{
    for (const unsigned threads : {0u, 1u, 2u, 4u, 64u}) {
        SCOPED_TRACE(threads);
        for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(1000)}) {
            std::vector<std::atomic<int>> calls(count);
            for_each_index(count, [&](std::size_t i) { calls[i].fetch_add(1); }, threads);
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << count;
        }
    }
}

TEST(ForEachIndex, AnExceptionOfOneCallComesBackToTheCaller)
{
    std::atomic<int> calls{0};
    const auto work = [&](std::size_t i) {
        calls.fetch_add(1);
        if (i == 5)
            throw std::runtime_error("five");
    };
    for (const unsigned threads : {1u, 4u}) {
        calls = 0;
        try {
            for_each_index(100, work, threads);
            ADD_FAILURE() << "no exception with " << threads << " threads";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "five");
        }
        // Run in order on one thread, indices 0 to 5 make six calls before the throw ends the
        // loop. With more threads others may run too, so this is only a lower bound.
        EXPECT_GE(calls.load(), 6);
    }
}
