/*
 * Runs until its owner stops the coroutine, alternating calls to shot with waits and asking timing
 * afresh at each use.
 */
#include "game/abilities/projectiles/burst_loop.h"

#include "game/abilities/player_multipliers.h"

namespace Halcyon::Abilities {

engine::Coroutine BurstLoop(std::function<BurstTiming()> timing, std::function<void()> shot) {
    for (;;) {
        for (int i = 0; i < timing().count; ++i) {
            shot();
            co_await engine::WaitSeconds(timing().between);
        }
        BurstTiming t = timing();
        // The burst already spent count waits of between, so they come off: 3 x 0.5 - 0.2 x 3
        // leaves 0.9 s.
        co_await engine::WaitSeconds(t.cooldown * PlayerMultipliers::Cooldown() - t.between * float(t.count));
    }
}

}  // namespace Halcyon::Abilities
