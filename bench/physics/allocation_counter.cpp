/*
 * Counts global operator new calls in a running total; callers subtract two readings.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
long long g_allocations = 0;  // the benchmark runs on one thread
}

// Zero bytes become one, since malloc(0) may return null and so throw here.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long long bench::AllocationCount() { return g_allocations; }
