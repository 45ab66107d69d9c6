/*
 * Sends the player the level's own duration factor, not the step from the previous level: moving
 * from 1.2 to 1.5 passes 1.5, and without a player nothing is passed.
 */
#include "game/abilities/passive/duration_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void DurationAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(durationMultiplier, 1, path + ".durationMultiplier");
}

void DurationAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateDurationMultiplier(AbilityLevel().durationMultiplier);
}

}  // namespace Halcyon::Abilities
