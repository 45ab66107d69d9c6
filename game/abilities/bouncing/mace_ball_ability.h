#pragma once
// Mace Ball, the rolling stone's evolution: the same single boulder (boulder_ability.h), a spiked
// ball with the mace ball's own record and sound.

#include "game/abilities/bouncing/boulder_ability.h"
#include "game/abilities/bouncing/bouncing_templates.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct MaceBallAbilityLevel : BoulderAbilityLevel {
    float DamageMultiplier() const { return damage; }
};

class MaceBallAbilityData final : public GenericAbilityData<MaceBallAbilityLevel> {
public:
    MaceBallAbilityData() : GenericAbilityData(AbilityType::MaceBall) {}
};

class MaceBallAbilityBehavior final : public BoulderAbilityBehavior<MaceBallAbilityData, MaceBallAbilityLevel> {
public:
    static constexpr int32_t MACE_BALL_LAUNCH_HASH = Save::StringHash("Mace Ball Launch");

protected:
    const char* BoulderTemplateName() const override { return kMaceBallTemplate; }
    int32_t LaunchSoundHash() const override { return MACE_BALL_LAUNCH_HASH; }
};

}  // namespace Halcyon::Abilities
