#pragma once
// Flying Dagger: bursts of daggers (flying_dagger_projectile_behavior.h) tossed from the player's
// centre upward, each turned from straight up by a uniform random angle within spread / 2 either
// way, with an impulse of throwingForce x the player's ProjectileSpeedMultiplier; projectileCount a
// burst, timeBetweenProjectiles apart, a burst every abilityCooldown x the player's cooldown
// factor (burst_loop.h). Every level change takes the daggers in flight back and tosses again at once.

#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/projectiles/flight_list.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class FlyingDaggerProjectileBehavior;

struct FlyingDaggerAbilityLevel : AbilityLevel {
    int ProjectileCount() const { return projectileCount; }
    float ProjectileLifetime() const { return projectileLifetime; }
    float TimeBetweenProjectiles() const { return timeBetweenProjectiles; }
    float AbilityCooldown() const { return abilityCooldown; }
    float ThrowingForce() const { return throwingForce; }
    float Spread() const { return spread; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectileCount", projectileCount);
        f.Field("projectileLifetime", projectileLifetime);
        f.Field("timeBetweenProjectiles", timeBetweenProjectiles);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("throwingForce", throwingForce);
        f.Field("spread", spread);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int projectileCount = 1;           // daggers per burst; at least 1
    float projectileLifetime = 1;      // seconds; above 0
    float timeBetweenProjectiles = 0;  // seconds within a burst; at least 0
    float abilityCooldown = 1;         // seconds burst start to burst start, before the player's factor; above 0
    float throwingForce = 1;           // the toss's impulse; above 0
    float spread = 0;                  // degrees, the whole width of the cone around up; 0 to 360
    float damage = 1;                  // a hit deals the player's Damage x this; at least 0
    float projectileSize = 1;          // scale, before the player's factor; above 0
};

class FlyingDaggerAbilityData final : public GenericAbilityData<FlyingDaggerAbilityLevel> {
public:
    FlyingDaggerAbilityData() : GenericAbilityData(AbilityType::FlyingDagger) {}
};

class FlyingDaggerAbilityBehavior final : public AbilityBehavior<FlyingDaggerAbilityData, FlyingDaggerAbilityLevel> {
public:
    engine::Prefab daggerTemplate;  // = the "Flying Dagger"

    FlyingDaggerAbilityBehavior();
    ~FlyingDaggerAbilityBehavior() override;

    const FlightList<FlyingDaggerProjectileBehavior>& projectiles() const { return projectiles_; }
    int DaggersTossed() const { return tossed_; }

    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Toss();
    void OnDaggerFinished(FlyingDaggerProjectileBehavior& dagger);

    std::unique_ptr<Pool::PoolComponent<FlyingDaggerProjectileBehavior>> projectilePool;
    FlightList<FlyingDaggerProjectileBehavior> projectiles_;
    engine::CoroutineHandle abilityCoroutine;
    int tossed_ = 0;
};

}  // namespace Halcyon::Abilities
