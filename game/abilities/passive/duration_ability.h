#pragma once
// DurationAbilityBehavior: sets the duration factor of what abilities make to its level's total durationMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct DurationAbilityLevel : AbilityLevel {
    float DurationMultiplier() const { return durationMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("durationMultiplier", durationMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float durationMultiplier = 1;  // at least 1
};

class DurationAbilityData final : public GenericAbilityData<DurationAbilityLevel> {
public:
    DurationAbilityData() : GenericAbilityData(AbilityType::Duration) {}
};

class DurationAbilityBehavior final : public AbilityBehavior<DurationAbilityData, DurationAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
