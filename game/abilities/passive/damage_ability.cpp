/*
 * Applies the damage factor of a level: the base call takes the new level first, then the factor
 * is read from AbilityLevel() and given to the player, if any.
 */
#include "game/abilities/passive/damage_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void DamageAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(damageMultiplier, 1, path + ".damageMultiplier");
}

void DamageAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateDamage(AbilityLevel().damageMultiplier);
}

}  // namespace Halcyon::Abilities
