#pragma once
// SizeAbilityBehavior: sets the size factor of what abilities make to its level's total sizeMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct SizeAbilityLevel : AbilityLevel {
    float SizeMultiplier() const { return sizeMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("sizeMultiplier", sizeMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float sizeMultiplier = 1;  // at least 1
};

class SizeAbilityData final : public GenericAbilityData<SizeAbilityLevel> {
public:
    SizeAbilityData() : GenericAbilityData(AbilityType::Size) {}
};

class SizeAbilityBehavior final : public AbilityBehavior<SizeAbilityData, SizeAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
