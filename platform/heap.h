#pragma once
#include <cstddef>

namespace platform {

// Prepares the heap of a program that holds a large project: every thread allocates from
// the one heap, memory freed stays with the process for the next project, and the heap is
// grown at once by `reserve` bytes of address space (no memory is used until it is
// written), so that a large project's records come from the heap itself and not from
// mappings of their own, faulted in page by page and given back when freed. Where the
// system refuses a step, the heap stays as it was. Called first thing in main(), before
// any thread starts.
void prepare_heap_for_large_projects(std::size_t reserve = std::size_t(512) << 20);

} // namespace platform
