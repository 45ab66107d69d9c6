/*
 * Checks the size factor of a level and passes the current level's factor to the player, when one
 * exists.
 */
#include "game/abilities/passive/size_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void SizeAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(sizeMultiplier, 1, path + ".sizeMultiplier");
}

void SizeAbilityBehavior::SetAbilityLevel(int levelId) {
    // Must precede the read of AbilityLevel(), which follows the level set here.
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateSizeMultiplier(AbilityLevel().sizeMultiplier);
}

}  // namespace Halcyon::Abilities
