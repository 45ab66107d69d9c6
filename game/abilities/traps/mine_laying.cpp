/*
 * Decides where mines land, how many can exist together, and when batches are laid. LayingLoop
 * asks its round callback for the current numbers and hands each position from MinePosition to the
 * lay callback.
 */
#include "game/abilities/traps/mine_laying.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/abilities/traps/mine_behavior.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Abilities {

engine::Vector2 MinePosition(float spawnRadius) {
    engine::Vector2 centre = PlayerBehavior::CenterPosition();
    StageFieldManager* field = StageFieldManager::instance.get();
    engine::RandomStream& random = engine::Random::gameplay();
    for (int i = 0; i < kMineSpots; ++i) {
        engine::Vector2 direction = LaunchDirections::RandomOnSphere();
        // Picks an inner or outer ring with even odds: for a radius of 2, 0.8 to 1.2 or 1.8 to 2.2
        // units out.
        float f = random.value() < 0.5f ? random.Range(0.4f, 0.6f) : random.Range(0.9f, 1.1f);
        engine::Vector2 candidate = centre + direction * (spawnRadius * f);
        if (!field || field->ValidatePosition(candidate, {0, 0}, true)) return candidate;
    }
    // With every try refused, the mine goes under the player.
    return centre;
}

int MinesAtOnce(const LayingRound& round, float mineLifetime) {
    float cooldown = std::max(round.abilityCooldown * PlayerMultipliers::Cooldown(), 0.01f);
    // Three mines, a lifetime of 10 and a cooldown of 7 give ceil(11 / 7) + 1 = 3 batches, so 9
    // mines. The extra batch covers overlap at the edges.
    return round.minesCount * (int(std::ceil((mineLifetime + MineBehavior::kLingerSeconds) / cooldown)) + 1);
}

engine::Coroutine LayingLoop(std::function<LayingRound()> round, std::function<void(engine::Vector2)> lay, int32_t setUpSound) {
    for (;;) {
        for (int i = 0; i < round().minesCount; ++i) lay(MinePosition(round().mineSpawnRadius));
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(setUpSound);
        // The cooldown is read after laying, so a change made during the wait counts from the next
        // one.
        co_await engine::WaitSeconds(round().abilityCooldown * PlayerMultipliers::Cooldown());
    }
}

}  // namespace Halcyon::Abilities
