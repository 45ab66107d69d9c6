/*
 * Gives the player the magnet radius factor of the level just set; the behaviour keeps no radius
 * of its own, so without a player at that moment nothing is applied.
 */
#include "game/abilities/passive/magnet_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void MagnetAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(radiusMultiplier, 1, path + ".radiusMultiplier");
}

void MagnetAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateMagnetRadius(AbilityLevel().radiusMultiplier);
}

}  // namespace Halcyon::Abilities
