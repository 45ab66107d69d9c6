/*
 * Passes the level's speed factor to the player, if there is one; the behaviour class is
 * SportShoesAbilityBehavior, although its level class and the player's method are named after move
 * speed.
 */
#include "game/abilities/passive/move_speed_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void MoveSpeedAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(speedMultiplier, 1, path + ".speedMultiplier");
}

void SportShoesAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateMoveSpeed(AbilityLevel().speedMultiplier);
}

}  // namespace Halcyon::Abilities
