/*
 * Checks the experience factor of a level and passes the current level's factor to the player,
 * when one exists.
 */
#include "game/abilities/passive/xp_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void XPAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(xpMultiplier, 1, path + ".xpMultiplier");
}

void XPAbilityBehavior::SetAbilityLevel(int levelId) {
    // Sets the level first, because the factor is then read through AbilityLevel().
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateXPMuliplier(AbilityLevel().xpMultiplier);
}

}  // namespace Halcyon::Abilities
