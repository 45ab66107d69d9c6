#pragma once
// Shooting Star: projectilesCount stars circle the player (star_orbit.h) for a while, shrink
// away and come back after a pause, in a cycle read once per appearance:
//   L = projectileLifetime x the player's duration factor, C = abilityCooldown x its cooldown factor
//   stars swell out over 0.5 s, orbit until L - 0.5, then shrink away over 0.5 s ("Shooting Stars
//   Launch"); the next set comes max(C - L, 0.5) after the shrink began.
// A level change withdraws the stars at once and starts a new appearance. Stars knock back.

#include <cstdint>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/stars/star_orbit.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

// Spelled so: the class name is the catalogue's.
struct ShootingStartAbilityLevel : AbilityLevel {
    float Damage() const { return damage; }
    float AbilityCooldown() const { return abilityCooldown; }
    float ProjectileLifetime() const { return projectileLifetime; }
    int ProjectilesCount() const { return projectilesCount; }
    float Radius() const { return radius; }
    float AngularSpeed() const { return angularSpeed; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("damage", damage);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("projectileLifetime", projectileLifetime);
        f.Field("projectilesCount", projectilesCount);
        f.Field("radius", radius);
        f.Field("angularSpeed", angularSpeed);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float damage = 1;               // a star's hit; at least 0.1
    float abilityCooldown = 1;      // seconds from one appearance to the next, before the factor; above 0
    float projectileLifetime = 1;   // seconds out, before the duration factor; above 0
    int projectilesCount = 2;       // stars at a time; at least 1
    float radius = 2.5f;            // orbit radius, world units; above 0
    float angularSpeed = -200;      // degrees per second; negative turns clockwise
};

class ShootingStarAbilityData final : public GenericAbilityData<ShootingStartAbilityLevel> {
public:
    ShootingStarAbilityData() : GenericAbilityData(AbilityType::ShootingStar) {}
};

class ShootingStarsAbilityBehavior final : public AbilityBehavior<ShootingStarAbilityData, ShootingStartAbilityLevel> {
public:
    static constexpr int32_t SHOOTING_STARS_LAUNCH_HASH = Save::StringHash("Shooting Stars Launch");
    // The shortest pause between two appearances, seconds.
    static constexpr float kLeastPause = 0.5f;

    engine::Prefab starTemplate;  // = the "Shooting Star"
    StarOrbit orbit;              // the stars out, their angle and radius factor; pool "Shooting Star Ability Projectile"

    void Awake() override;
    void LateUpdate() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    engine::Coroutine Cycle();

    engine::CoroutineHandle abilityCoroutine;
};

}  // namespace Halcyon::Abilities
