#pragma once
// CooldownAbilityBehavior: sets the player's cooldown factor to its level's total
// cooldownMultiplier when acquired and at every upgrade; below 1 every cooldown that reads the
// player's CooldownMultiplier gets shorter (0.8 fires a weapon 25 % more often).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct CooldownAbilityLevel : AbilityLevel {
    float CooldownMultiplier() const { return cooldownMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("cooldownMultiplier", cooldownMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float cooldownMultiplier = 1;  // 0.1 to 1
};

class CooldownAbilityData final : public GenericAbilityData<CooldownAbilityLevel> {
public:
    CooldownAbilityData() : GenericAbilityData(AbilityType::Cooldown) {}
};

class CooldownAbilityBehavior final : public AbilityBehavior<CooldownAbilityData, CooldownAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
