#pragma once
// GoldAbilityBehavior: sets the gold factor to its level's total goldMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct GoldAbilityLevel : AbilityLevel {
    float GoldMultiplier() const { return goldMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("goldMultiplier", goldMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float goldMultiplier = 1;  // at least 1
};

class GoldAbilityData final : public GenericAbilityData<GoldAbilityLevel> {
public:
    GoldAbilityData() : GenericAbilityData(AbilityType::IncreasedGold) {}
};

class GoldAbilityBehavior final : public AbilityBehavior<GoldAbilityData, GoldAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
