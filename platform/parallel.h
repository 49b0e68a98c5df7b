#pragma once
#include <cstddef>
#include <functional>

namespace platform {

// The most threads that the reading or writing of one file spreads its work over.
inline constexpr unsigned file_work_threads = 4;

// The cores this process may run on (its CPU affinity), at least 1.
unsigned usable_cores();

// Calls work(i) once for every i in [0, count), on up to `max_threads` threads counting
// the caller's, and no more than there are usable cores or indexes. The calls run at once
// and in any order, so work(i) must change nothing that another call reads or changes.
// Returns when every call has returned. An exception thrown by a call is thrown again here,
// after the calls already running have ended; the indexes not yet taken are then left out.
void for_each_index(std::size_t count, const std::function<void(std::size_t)> &work, unsigned max_threads);

} // namespace platform
