#pragma once
// A testing preset's abilities, granted as a run starts: each listed ability is created at its
// level, in the preset's order, and written into the run's "Abilities Save" record, which is
// emptied first (a preset replaces the saved run state). This is how a development run starts
// with a weapon until the ability manager offers the weapon choice; the preset was checked against
// the catalogue when it was read, and an ability that still cannot be made is skipped with the
// error CreateAbility logs.

#include <vector>

#include "engine/core/object.h"

namespace Halcyon {
class PresetData;
}

namespace Halcyon::Abilities {

class AbilitiesDatabase;
class IAbilityBehavior;

std::vector<engine::Ref<IAbilityBehavior>> GrantPresetAbilities(const PresetData& preset, const AbilitiesDatabase& catalogue);

}  // namespace Halcyon::Abilities
