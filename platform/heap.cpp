#include "platform/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace platform {

namespace {
constexpr std::size_t large_page = std::size_t(2) << 20;
// The largest a single block may be and still come from the heap (glibc's upper bound);
// larger ones are mapped on their own.
constexpr int largest_heap_block = 32 << 20;
} // namespace

void prepare_heap_for_large_projects(std::size_t reserve)
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largest_heap_block);
    // Freed memory goes back to the system only past twice the reserve.
    mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(2 * reserve, INT_MAX)));
    // Grow the heap: a block larger than any free one the start-up left makes it ask the
    // system for the block and the padding together; freed, the block joins the top again.
    auto *const before = static_cast<char *>(sbrk(0));
    mallopt(M_TOP_PAD, int(reserve));
    void *volatile block = malloc(largest_heap_block / 2); // volatile: not left out by the compiler
    free(block);
    mallopt(M_TOP_PAD, 128 * 1024); // glibc's default
    auto *const after = static_cast<char *>(sbrk(0));
    if (before == reinterpret_cast<char *>(-1) || after <= before)
        return;
    const auto first = (reinterpret_cast<std::uintptr_t>(before) + large_page - 1) & ~(large_page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(after) & ~(large_page - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

} // namespace platform
