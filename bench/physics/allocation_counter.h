#pragma once
// Counts the calls of the global operator new in this benchmark (replaced in its own
// translation unit, so no caller sees the replacement's body).

namespace bench {
long long AllocationCount();
}
