#pragma once
// DamageAbilityBehavior: sets the damage factor to its level's total damageMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct DamageAbilityLevel : AbilityLevel {
    float DamageMultiplier() const { return damageMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("damageMultiplier", damageMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float damageMultiplier = 1;  // at least 1
};

class DamageAbilityData final : public GenericAbilityData<DamageAbilityLevel> {
public:
    DamageAbilityData() : GenericAbilityData(AbilityType::Damage) {}
};

class DamageAbilityBehavior final : public AbilityBehavior<DamageAbilityData, DamageAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
