/*
 * Gathers the current run's figures into one value, leaving the struct's defaults where the part
 * that keeps a figure is absent.
 */
#include "game/flow/run_summary.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/enemies/enemies_spawner.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"

namespace Halcyon {

RunSummary ReadRunSummary() {
    RunSummary summary;
    // Clamped so that a start time later than the clock gives 0, not a negative duration.
    summary.timeSurvived = std::max(0.0, engine::Time::time() - RunStats::StartedAt());
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) summary.kills = spawner->EnemiesDiedCounter();
    if (GameController::instance) {
        summary.gold = GameController::TempGold().Amount();
        summary.level = GameController::Stage().XPLEVEL + 1;
    }
    summary.bySource = RunStats::BySource();
    return summary;
}

}  // namespace Halcyon
