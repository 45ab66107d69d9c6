/*
 * Copies a rune level's numbers into the shared mine settings and arms the mine, which therefore
 * keeps them when the ability's level changes later.
 */
#include "game/abilities/traps/magic_rune_mine_behavior.h"

#include "game/abilities/traps/magic_rune_ability.h"

namespace Halcyon::Abilities {

void MagicRuneMineBehavior::SetData(const MagicRuneAbilityLevel& stage) {
    Arm({.mineSize = stage.mineSize,
         .mineTriggerRadius = stage.mineTriggerRadius,
         .mineDamageRadius = stage.mineDamageRadius,
         .mineLifetime = stage.mineLifetime,
         .damage = stage.damage});
}

}  // namespace Halcyon::Abilities
