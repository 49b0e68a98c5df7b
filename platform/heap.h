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

// Asks the system to hold the next `bytes` of the heap (from where its use now ends, the
// part of the reserve that the blocks allocated next will take) on large pages, where it
// offers them on request: a project about to be read then costs one page fault per 2 MB
// of its records instead of one per 4 kB, which is most of what reading a large project
// costs where page faults are dear (virtual machines). Only those bytes: the program's own
// blocks and a start without a project stay on small pages, and a large page the system
// has not backed yet is waited for only where a large project needs its memory anyway.
// Nothing for less than a few large pages; no more than the heap's free top.
void use_large_pages_for_next(std::size_t bytes);

} // namespace platform
