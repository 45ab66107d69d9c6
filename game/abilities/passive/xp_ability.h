#pragma once
// XPAbilityBehavior: sets the experience factor to its level's total xpMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct XPAbilityLevel : AbilityLevel {
    float XPMultiplier() const { return xpMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("xpMultiplier", xpMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float xpMultiplier = 1;  // at least 1
};

class XPAbilityData final : public GenericAbilityData<XPAbilityLevel> {
public:
    XPAbilityData() : GenericAbilityData(AbilityType::XP) {}
};

class XPAbilityBehavior final : public AbilityBehavior<XPAbilityData, XPAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
