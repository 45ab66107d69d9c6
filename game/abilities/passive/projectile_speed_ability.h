#pragma once
// ProjectileSpeedAbilityBehavior: sets the projectile speed factor to its level's total projectileSpeedMultiplier when acquired and at every
// upgrade (the player recomputes the stat from its base, so levels replace, never stack).

#include "game/abilities/ability_behavior.h"

namespace Halcyon::Abilities {

struct ProjectileSpeedAbilityLevel : AbilityLevel {
    float ProjectileSpeedMultiplier() const { return projectileSpeedMultiplier; }
    void Fields(engine::FieldVisitor& f) { f.Field("projectileSpeedMultiplier", projectileSpeedMultiplier); }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float projectileSpeedMultiplier = 1;  // at least 1
};

class ProjectileSpeedAbilityData final : public GenericAbilityData<ProjectileSpeedAbilityLevel> {
public:
    ProjectileSpeedAbilityData() : GenericAbilityData(AbilityType::ProjectileSpeed) {}
};

class ProjectileSpeedAbilityBehavior final : public AbilityBehavior<ProjectileSpeedAbilityData, ProjectileSpeedAbilityLevel> {
protected:
    void SetAbilityLevel(int levelId) override;
};

}  // namespace Halcyon::Abilities
