#include "platform/heap.h"

#include <malloc.h>

#include <algorithm>
#include <climits>

namespace platform {

namespace {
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
    // No large pages are asked for over it: on a virtual machine a large page is often
    // memory the host has not backed yet, and one start in a few then waited hundreds of
    // milliseconds for it, where small pages, freed and taken again, cost a steady few.
    mallopt(M_TOP_PAD, int(reserve));
    void *volatile block = malloc(largest_heap_block / 2); // volatile: not left out by the compiler
    free(block);
    mallopt(M_TOP_PAD, 128 * 1024); // glibc's default
}

} // namespace platform
