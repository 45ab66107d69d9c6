/*
 * Checks the projectile speed factor of a level and hands the factor of the current level to the
 * player, if there is one.
 */
#include "game/abilities/passive/projectile_speed_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void ProjectileSpeedAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectileSpeedMultiplier, 1, path + ".projectileSpeedMultiplier");
}

void ProjectileSpeedAbilityBehavior::SetAbilityLevel(int levelId) {
    // The base goes first, so AbilityLevel() below answers for the level just set.
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateProjectileSpeedMultiplier(AbilityLevel().projectileSpeedMultiplier);
}

}  // namespace Halcyon::Abilities
