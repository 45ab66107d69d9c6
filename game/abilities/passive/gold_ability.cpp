/*
 * Forwards the level's gold factor to the player, where GoldEndgameAbilityBehavior later reads a
 * gold factor for its payout; with no player the factor goes nowhere.
 */
#include "game/abilities/passive/gold_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void GoldAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(goldMultiplier, 1, path + ".goldMultiplier");
}

void GoldAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player()) player->RecalculateGoldMultiplier(AbilityLevel().goldMultiplier);
}

}  // namespace Halcyon::Abilities
