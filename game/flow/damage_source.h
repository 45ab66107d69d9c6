#pragma once
// DamageSource: who dealt a hit, for the run's statistics (run_stats.h hands them out by name).

#include <cstdint>

namespace Halcyon {

struct DamageSource {
    std::int16_t id = -1;  // -1: nobody in particular (counted under "Other")
};

}  // namespace Halcyon
