#pragma once
// Solar Magnifier: bursts of projectileCount sun rays (sun_ray_projectile_behavior.h),
// timeBetweenProjectiles apart, each on a random visible enemy (or waiting beside the player
// when none is in view) and playing "Solar Magnifier Launch"; a burst every abilityCooldown x
// the player's cooldown factor from the start of the last (burst_loop.h). A ray burns its target
// and the enemies round it for projectileLifetime x the duration factor, moving on whenever its
// target dies. A level change takes the rays back and starts a burst at once.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/projectiles/flight_list.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class SunRayProjectileBehavior;

struct SolarMagnifierAbilityLevel : AbilityLevel {
    float AbilityCooldown() const { return abilityCooldown; }
    float ProjectileLifetime() const { return projectileLifetime; }
    float TimeBetweenProjectiles() const { return timeBetweenProjectiles; }
    int ProjectileCount() const { return projectileCount; }
    float DamagePerSecond() const { return damagePerSecond; }
    float DamageRate() const { return damageRate; }
    float AdditionalDamagePerSecond() const { return additionalDamagePerSecond; }
    float AdditionalDamageRadius() const { return additionalDamageRadius; }
    float ProjectileSpeed() const { return projectileSpeed; }

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float abilityCooldown = 1;            // seconds burst start to burst start, before the factor; above 0
    float projectileLifetime = 1;         // seconds a ray burns, before the duration factor; above 0
    float timeBetweenProjectiles = 0;     // seconds within a burst; at least 0
    int projectileCount = 1;              // rays per burst; at least 1
    float damagePerSecond = 1;            // factor per second on the target; at least 0
    float damageRate = 1;                 // ticks per second; above 0
    float additionalDamagePerSecond = 0;  // factor per second round the ray; at least 0
    float additionalDamageRadius = 0;     // world units; at least 0
    float projectileSpeed = 1;            // world units per second moving on; above 0
};

class SolarMagnifierAbilityData final : public GenericAbilityData<SolarMagnifierAbilityLevel> {
public:
    SolarMagnifierAbilityData() : GenericAbilityData(AbilityType::SolarMagnifier) {}
};

class SolarMagnifierAbilityBehavior final : public AbilityBehavior<SolarMagnifierAbilityData, SolarMagnifierAbilityLevel> {
public:
    static constexpr int32_t SOLAR_MAGNIFIER_LAUNCH_HASH = Save::StringHash("Solar Magnifier Launch");

    engine::Prefab sunRayTemplate;  // = the "Sun Ray"

    SolarMagnifierAbilityBehavior();
    ~SolarMagnifierAbilityBehavior() override;

    const FlightList<SunRayProjectileBehavior>& Projectiles() const { return projectiles; }

    // Stops the bursts and takes every ray back.
    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Launch();

    std::unique_ptr<Pool::PoolComponent<SunRayProjectileBehavior>> projectilePool;
    FlightList<SunRayProjectileBehavior> projectiles;
    engine::CoroutineHandle abilityCoroutine;
};

}  // namespace Halcyon::Abilities
