/*
 * Heals the player by the level's percentage as a one-time effect of setting the level, so every
 * further call heals again, even with an unchanged level; without a player it is skipped.
 */
#include "game/abilities/passive/heal_endgame_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void HealEndgameAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Between(healPersentage, 0, 100, path + ".healPersentage");
}

void HealEndgameAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RestoreHP(float(AbilityLevel().healPersentage));
}

}  // namespace Halcyon::Abilities
