#pragma once
// RestoreHPAbilityBehavior: heals restoredHPPercent of the player's maximum health at once on
// acquisition and then again every cooldown x the player's CooldownMultiplier seconds of game
// time, for good (frozen while the game is). Each pass reads the current level, so an upgrade
// counts from the next heal without restarting the loop; a cooldown of 0 heals every frame.

#include "engine/core/coroutine.h"
#include "game/abilities/ability_behavior.h"

namespace Halcyon {
namespace Abilities {

struct RestoreHPAbilityLevel : AbilityLevel {
    int RestoredHPPercent() const { return restoredHPPercent; }
    float Cooldown() const { return cooldown; }
    void Fields(engine::FieldVisitor& f) {
        f.Field("restoredHPPercent", restoredHPPercent);
        f.Field("cooldown", cooldown);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int restoredHPPercent = 1;  // percent of the maximum health, 0 to 20
    float cooldown = 0;         // seconds, at least 0
};

class RestoreHPAbilityData final : public GenericAbilityData<RestoreHPAbilityLevel> {
public:
    RestoreHPAbilityData() : GenericAbilityData(AbilityType::RestoreHP) {}
};

}  // namespace Abilities

class RestoreHPAbilityBehavior final
    : public Abilities::AbilityBehavior<Abilities::RestoreHPAbilityData, Abilities::RestoreHPAbilityLevel> {
public:
    void Init(const Abilities::AbilityData& data, int levelId) override;

private:
    engine::Coroutine HealLoop();
};

}  // namespace Halcyon
