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
// Fewer bytes than this are left on small pages.
constexpr std::size_t least_large_pages = 4 * large_page;
} // namespace

void prepare_heap_for_large_projects(std::size_t reserve)
{
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largest_heap_block);
    // Freed memory goes back to the system only past twice the reserve.
    mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(2 * reserve, INT_MAX)));
    // Grow the heap: a block larger than any free one the start-up left makes it ask the
    // system for the block and the padding together; freed, the block joins the top again.
    mallopt(M_TOP_PAD, int(reserve));
    void *volatile block = malloc(largest_heap_block / 2); // volatile: not left out by the compiler
    free(block);
    mallopt(M_TOP_PAD, 128 * 1024); // glibc's default
}

void use_large_pages_for_next(std::size_t bytes)
{
    // The heap's free top: from where its use ends (the heap's end less the top block,
    // which glibc could give back) to the heap's end.
    auto *const end = static_cast<char *>(sbrk(0));
    const std::size_t top = mallinfo2().keepcost;
    if (end == reinterpret_cast<char *>(-1) || top == 0 || bytes < least_large_pages)
        return;
    const auto from = (reinterpret_cast<std::uintptr_t>(end) - top) & ~(large_page - 1);
    const auto to = std::min(reinterpret_cast<std::uintptr_t>(end) & ~(large_page - 1),
                             (from + bytes + 2 * large_page - 1) & ~(large_page - 1));
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}

} // namespace platform
