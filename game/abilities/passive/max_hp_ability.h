#pragma once
// MaxHPAbilityBehavior: sets the maximum health factor to its level's total maxHPMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct MaxHPAbilityLevel : AbilityLevel {
    float MaxHPMultiplier() const { return maxHPMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("maxHPMultiplier", maxHPMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float maxHPMultiplier = 1;  // at least 1
};

class MaxHPAbilityData final : public GenericAbilityData<MaxHPAbilityLevel> {
public:
    MaxHPAbilityData() : GenericAbilityData(AbilityType::MaxHP) {}
};

class MaxHPAbilityBehavior final : public AbilityBehavior<MaxHPAbilityData, MaxHPAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
