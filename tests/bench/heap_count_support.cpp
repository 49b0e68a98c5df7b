/*
 * Replaces the allocation functions for the whole test program and keeps two shared counters of
 * the bytes in its blocks. A request goes to the C library's own function first, and `taken` then
 * measures the returned block, adds it to the held bytes and lifts the peak; `given_back` measures
 * a block before it is released. The heap_count functions read these counters or restart the peak.
 * Under AddressSanitizer the replacements are left out and those functions report nothing counted.
 */
#include "heap_count_support.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TRASOMAT_HEAP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRASOMAT_HEAP_SANITIZED 1
#endif
#endif

#ifndef TRASOMAT_HEAP_SANITIZED

// The C library's allocator under its own names: ours count and call them.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *block);
}

namespace {

// Constant-initialised, so both are ready for allocations made before other globals are
// constructed.
std::atomic<std::int64_t> held_bytes{0};
std::atomic<std::int64_t> peak_bytes{0};

void taken(void *block)
{
    if (!block)
        return;
    const auto size = std::int64_t(malloc_usable_size(block));
    const std::int64_t now = held_bytes.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t peak = peak_bytes.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`, so the loop ends once `now` is stored or another thread
    // has recorded a value at least as high.
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void given_back(void *block)
{
    if (block)
        held_bytes.fetch_sub(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
}

void *aligned(std::size_t alignment, std::size_t size)
{
    void *block = __libc_memalign(alignment, size);
    taken(block);
    return block;
}

} // namespace

extern "C" {

void *malloc(std::size_t size) noexcept
{
    void *block = __libc_malloc(size);
    taken(block);
    return block;
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    void *block = __libc_calloc(count, size);
    taken(block);
    return block;
}

void *realloc(void *block, std::size_t size) noexcept
{
    // Counted as a release and a new block: the C library may move it or grow it in place.
    const std::int64_t before = block ? std::int64_t(malloc_usable_size(block)) : 0;
    void *moved = __libc_realloc(block, size);
    // Null with a non-zero size is a failure that leaves the old block held, so the count stays;
    // with size 0 the block was released. Its size had to be read before the call, as the block
    // may be gone by now.
    if (moved || size == 0) {
        held_bytes.fetch_sub(before, std::memory_order_relaxed);
        taken(moved);
    }
    return moved;
}

void *reallocarray(void *block, std::size_t count, std::size_t size) noexcept
{
    std::size_t total = 0;
    // A wrapped product would ask for too few bytes; on overflow the old block stays as it was.
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, total);
}

void free(void *block) noexcept
{
    // Measured first, because a released block may not be asked for its size.
    given_back(block);
    __libc_free(block);
}

void *memalign(std::size_t alignment, std::size_t size) noexcept { return aligned(alignment, size); }

void *aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return aligned(alignment, size); }

int posix_memalign(void **result, std::size_t alignment, std::size_t size) noexcept
{
    // With 8-byte pointers, 24 passes the first test but 24 & 23 is 16, so it is refused as no
    // power of two.
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *block = aligned(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void *valloc(std::size_t size) noexcept { return aligned(std::size_t(sysconf(_SC_PAGESIZE)), size); }

void *pvalloc(std::size_t size) noexcept
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages: with 4096-byte pages, 5000 gives 9095 / 4096 = 2 pages, or 8192
    // bytes.
    return aligned(page, (size + page - 1) / page * page);
}

} // extern "C"

namespace heap_count {

bool available() { return true; }
std::int64_t held() { return held_bytes.load(std::memory_order_relaxed); }
std::int64_t peak() { return peak_bytes.load(std::memory_order_relaxed); }
void restart_peak() { peak_bytes.store(held(), std::memory_order_relaxed); }

} // namespace heap_count

#else

namespace heap_count {

bool available() { return false; }
std::int64_t held() { return 0; }
std::int64_t peak() { return 0; }
void restart_peak() {}

} // namespace heap_count

#endif
