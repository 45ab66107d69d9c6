/*
 * Hands the level's whole percentage to the player, converted to float.
 */
#include "game/abilities/passive/damage_reduction_ability.h"

#include "engine/data/design_checks.h"
#include "game/world/player_behavior.h"

namespace Halcyon {

void DamageReductionAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    // The range leaves out 0 and 100, so a valid level neither does nothing nor spares the whole
    // hit.
    check.Between(damageReductionPercent, 1, 99, path + ".damageReductionPercent");
}

void Abilities::DamageReductionAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    if (PlayerBehavior* player = PlayerBehavior::Player())
        player->RecalculateDamageReduction(float(AbilityLevel().damageReductionPercent));
}

}  // namespace Halcyon
