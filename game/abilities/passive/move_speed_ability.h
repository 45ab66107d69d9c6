#pragma once
// SportShoesAbilityBehavior: sets the walking speed factor to its level's total speedMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct MoveSpeedAbilityLevel : AbilityLevel {
    float SpeedMultiplier() const { return speedMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("speedMultiplier", speedMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float speedMultiplier = 1;  // at least 1
};

class MoveSpeedAbilityData final : public GenericAbilityData<MoveSpeedAbilityLevel> {
public:
    MoveSpeedAbilityData() : GenericAbilityData(AbilityType::MoveSpeed) {}
};

class SportShoesAbilityBehavior final : public AbilityBehavior<MoveSpeedAbilityData, MoveSpeedAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
