#pragma once
// Rolling Stone: one stone rolling and bouncing inside the view for the rest of the run
// (boulder_ability.h).

#include "game/abilities/bouncing/boulder_ability.h"
#include "game/abilities/bouncing/bouncing_templates.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct RollingStoneAbilityLevel : BoulderAbilityLevel {
    float Damage() const { return damage; }
};

class RollingStoneAbilityData final : public GenericAbilityData<RollingStoneAbilityLevel> {
public:
    RollingStoneAbilityData() : GenericAbilityData(AbilityType::RollingStone) {}
};

class RollingStoneAbilityBehavior final : public BoulderAbilityBehavior<RollingStoneAbilityData, RollingStoneAbilityLevel> {
public:
    static constexpr int32_t ROLLING_STONE_LAUNCH_HASH = Save::StringHash("Rolling Stone Launch");

protected:
    const char* BoulderTemplateName() const override { return kRollingStoneTemplate; }
    int32_t LaunchSoundHash() const override { return ROLLING_STONE_LAUNCH_HASH; }
};

}  // namespace Halcyon::Abilities
