#pragma once
// Boomerang: bursts of boomerangs (boomerang_projectile_behavior.h) thrown from the player's
// centre at the closest enemy, or toward a random point with none alive; projectileCount a
// burst, timeBetweenProjectiles apart, a burst every abilityCooldown x the player's cooldown
// factor (burst_loop.h). Every level change takes the boomerangs in flight back and throws
// again at once.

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

class BoomerangProjectileBehavior;

struct BoomerangAbilityLevel : AbilityLevel {
    int ProjectileCount() const { return projectileCount; }
    float ProjectileLifetime() const { return projectileLifetime; }
    float TimeBetweenProjectiles() const { return timeBetweenProjectiles; }
    float AbilityCooldown() const { return abilityCooldown; }
    float ProjectileTravelDistance() const { return projectileTravelDistance; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectileCount", projectileCount);
        f.Field("projectileLifetime", projectileLifetime);
        f.Field("timeBetweenProjectiles", timeBetweenProjectiles);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("projectileTravelDistance", projectileTravelDistance);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int projectileCount = 1;             // boomerangs per burst; at least 1
    float projectileLifetime = 1;        // seconds out and back; above 0
    float timeBetweenProjectiles = 0;    // seconds within a burst; at least 0
    float abilityCooldown = 1;           // seconds burst start to burst start, before the player's factor; above 0
    float projectileTravelDistance = 1;  // world units out, before the player's factors; above 0
    float damage = 1;                    // a hit deals the player's Damage x this; at least 0
    float projectileSize = 1;            // scale, before the player's factor; above 0
};

class BoomerangAbilityData final : public GenericAbilityData<BoomerangAbilityLevel> {
public:
    BoomerangAbilityData() : GenericAbilityData(AbilityType::Boomerang) {}
};

class BoomerangAbilityBehavior final : public AbilityBehavior<BoomerangAbilityData, BoomerangAbilityLevel> {
public:
    engine::Prefab boomerangTemplate;  // = the "Boomerang"

    BoomerangAbilityBehavior();
    ~BoomerangAbilityBehavior() override;

    const FlightList<BoomerangProjectileBehavior>& projectiles() const { return projectiles_; }
    int BoomerangsThrown() const { return thrown_; }

    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Throw();
    void OnBoomerangFinished(BoomerangProjectileBehavior& boomerang);

    std::unique_ptr<Pool::PoolComponent<BoomerangProjectileBehavior>> projectilePool;
    FlightList<BoomerangProjectileBehavior> projectiles_;
    engine::CoroutineHandle abilityCoroutine;
    int thrown_ = 0;
};

}  // namespace Halcyon::Abilities
