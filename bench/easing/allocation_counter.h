#pragma once
// Counts every call of the global operator new in this binary (replaced in
// allocation_counter.cpp, a translation unit of its own so the compiler cannot fold the
// replacement into its callers).

namespace bench {
long long AllocationCount();
}
