/*
 * Passes the level's maximum health factor to the player, if there is one; what a new maximum
 * means for current health is left to RecalculateMaxHP, not decided here.
 */
#include "game/abilities/passive/max_hp_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void MaxHPAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(maxHPMultiplier, 1, path + ".maxHPMultiplier");
}

void MaxHPAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateMaxHP(AbilityLevel().maxHPMultiplier);
}

}  // namespace Halcyon::Abilities
