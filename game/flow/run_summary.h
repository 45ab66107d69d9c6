#pragma once
// RunSummary: the figures the end screens and the state dump show of the run now playing, read
// in one place from where each is kept: time survived (game time since the run was set up, so
// frozen time is not counted), kills (the spawner's count), the run's gold, the level reached
// (the stage record the experience manager keeps current, shown counted from 1) and the damage
// and kills by source (RunStats).

#include <vector>

#include "game/flow/run_stats.h"

namespace Halcyon {

struct RunSummary {
    double timeSurvived = 0;
    int kills = 0;
    int gold = 0;
    int level = 1;
    std::vector<SourceStats> bySource;
};

RunSummary ReadRunSummary();

}  // namespace Halcyon
