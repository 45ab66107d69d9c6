#pragma once
// DamageReductionAbilityBehavior: sets the share of every hit the player is spared to its
// level's total damageReductionPercent when acquired and at every upgrade. The record and level
// classes sit in the game's top namespace.

#include "game/abilities/ability_behavior.h"

namespace Halcyon {

struct DamageReductionAbilityLevel : Abilities::AbilityLevel {
    int DamageReductionPercent() const { return damageReductionPercent; }
    void Fields(engine::FieldVisitor& f) { f.Field("damageReductionPercent", damageReductionPercent); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int damageReductionPercent = 10;  // 1 to 99
};

class DamageReductionAbilityData final : public Abilities::GenericAbilityData<DamageReductionAbilityLevel> {
public:
    DamageReductionAbilityData() : GenericAbilityData(Abilities::AbilityType::DamageReduction) {}
};

namespace Abilities {

class DamageReductionAbilityBehavior final : public AbilityBehavior<DamageReductionAbilityData, DamageReductionAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Abilities
}  // namespace Halcyon
