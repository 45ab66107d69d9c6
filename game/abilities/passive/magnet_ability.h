#pragma once
// MagnetAbilityBehavior: sets the magnet radius factor to its level's total radiusMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct MagnetAbilityLevel : AbilityLevel {
    float RadiusMultiplier() const { return radiusMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("radiusMultiplier", radiusMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float radiusMultiplier = 1;  // at least 1
};

class MagnetAbilityData final : public GenericAbilityData<MagnetAbilityLevel> {
public:
    MagnetAbilityData() : GenericAbilityData(AbilityType::Magnet) {}
};

class MagnetAbilityBehavior final : public AbilityBehavior<MagnetAbilityData, MagnetAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
