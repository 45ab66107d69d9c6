/*
 * Bounds the cooldown factor in the design data and hands the current level's factor to the
 * player; without a player, setting a level ends after the base call.
 */
#include "game/abilities/passive/cooldown_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void CooldownAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Between(cooldownMultiplier, 0.1, 1, path + ".cooldownMultiplier");
}

void CooldownAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateCooldownMuliplier(AbilityLevel().cooldownMultiplier);
}

}  // namespace Halcyon::Abilities
