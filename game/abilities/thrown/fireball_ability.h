#pragma once
// Fireball: bursts of fireballs (fireball_projectile_behavior.h) from the player's centre at the
// closest enemy, each in a random direction when none is alive, projectilesCount a burst,
// timeBetweenFireballs apart, a burst every abilityCooldown x the player's cooldown factor
// (burst_loop.h). Every level change takes the fireballs in flight back and bursts again at once.

#include <cstdint>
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

class FireballProjectileBehavior;

struct FireballAbilityLevel : AbilityLevel {
    int ProjectilesCount() const { return projectilesCount; }
    float TimeBetweenFireballs() const { return timeBetweenFireballs; }
    float AbilityCooldown() const { return abilityCooldown; }
    float FireballLifetime() const { return fireballLifetime; }
    float Speed() const { return speed; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }
    float ExplosionRadius() const { return explosionRadius; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectilesCount", projectilesCount);
        f.Field("timeBetweenFireballs", timeBetweenFireballs);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("fireballLifetime", fireballLifetime);
        f.Field("speed", speed);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
        f.Field("explosionRadius", explosionRadius);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int projectilesCount = 1;        // fireballs per burst; at least 1
    float timeBetweenFireballs = 0;  // seconds within a burst; at least 0
    float abilityCooldown = 1;       // seconds burst start to burst start, before the player's factor; above 0
    float fireballLifetime = 1;      // seconds of flight; above 0
    float speed = 1;                 // world units per second; above 0
    float damage = 1;                // the explosion deals the player's Damage x this; at least 0
    float projectileSize = 1;        // scale; above 0
    float explosionRadius = 1;       // world units; above 0
};

class FireballAbilityData final : public GenericAbilityData<FireballAbilityLevel> {
public:
    FireballAbilityData() : GenericAbilityData(AbilityType::Fireball) {}
};

class FireballAbilityBehavior final : public AbilityBehavior<FireballAbilityData, FireballAbilityLevel> {
public:
    engine::Prefab fireballTemplate;  // = the "Fireball"

    FireballAbilityBehavior();
    ~FireballAbilityBehavior() override;

    const FlightList<FireballProjectileBehavior>& aliveFireballs() const { return aliveFireballs_; }
    int FireballsLaunched() const { return launched_; }

    // Stops the bursts and takes every fireball in flight back to the pool.
    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Launch();
    void OnFireballFinished(FireballProjectileBehavior& fireball);

    std::unique_ptr<Pool::PoolComponent<FireballProjectileBehavior>> fireballPool;
    FlightList<FireballProjectileBehavior> aliveFireballs_;
    engine::CoroutineHandle abilityCoroutine;
    int launched_ = 0;
};

}  // namespace Halcyon::Abilities
