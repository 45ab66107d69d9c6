/*
 * Runs the timed healing: Init starts one endless loop, which looks up the player and the current
 * level afresh on each pass.
 */
#include "game/abilities/passive/restore_hp_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon {

void Abilities::RestoreHPAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Between(restoredHPPercent, 0, 20, path + ".restoredHPPercent");
    check.AtLeast(cooldown, 0, path + ".cooldown");
}

void RestoreHPAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    AbilityBehavior::Init(data, levelId);
    // Without data there is no level to read, so no loop starts.
    if (Data()) StartCoroutine(HealLoop());
}

engine::Coroutine RestoreHPAbilityBehavior::HealLoop() {
    for (;;) {
        PlayerBehavior* player = PlayerBehavior::Player();
        if (player) player->RestoreHP(float(AbilityLevel().restoredHPPercent));
        float cooldownMultiplier = player ? player->CooldownMultiplier() : 1;
        // Cooldown 10 with multiplier 0.8 waits 8 seconds; an upgrade meanwhile does not shorten
        // that wait.
        co_await engine::WaitSeconds(AbilityLevel().cooldown * cooldownMultiplier);
    }
}

}  // namespace Halcyon
