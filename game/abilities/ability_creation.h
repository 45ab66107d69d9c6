#pragma once
// Making an ability component from its record: a copy of the record's template, without a
// parent, whose behaviour is started at the level. What cannot be made is refused with an
// error in the log naming the ability, and an empty handle:
//   "The ability WoodenWand has no behaviour class yet; it was not created"
//   "The ability Damage has no level 5 (levels 0 to 4); it was not created"
// The ability manager is the one caller in a run.

#include "engine/core/object.h"
#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

engine::Ref<IAbilityBehavior> CreateAbility(const AbilityData& data, int levelId);

}  // namespace Halcyon::Abilities
