#pragma once
// Meteor, the fireball's evolution: bursts of meteors (meteor_projectile_behavior.h) falling onto
// random points of the view, projectilesCount a burst, timeBetweenProjectiles apart, a burst every
// abilityCooldown x the player's cooldown factor (burst_loop.h). Meteors need no enemy. Every
// level change takes the meteors in flight back and bursts again at once.
//
// An impact point is drawn inside the view until one lies at least 0.5 units from the player's
// centre where the field (and a standing fence) lets something stand; after 1001 draws that all
// failed, the last one drawn is used.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/projectiles/flight_list.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class MeteorProjectileBehavior;

struct MeteorAbilityLevel : AbilityLevel {
    int ProjectilesCount() const { return projectilesCount; }
    float TimeBetweenProjectiles() const { return timeBetweenProjectiles; }
    float AbilityCooldown() const { return abilityCooldown; }
    float Damage() const { return damage; }
    float ExplosionRadius() const { return explosionRadius; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectilesCount", projectilesCount);
        f.Field("timeBetweenProjectiles", timeBetweenProjectiles);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("damage", damage);
        f.Field("explosionRadius", explosionRadius);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int projectilesCount = 1;          // meteors per burst; at least 1
    float timeBetweenProjectiles = 0;  // seconds within a burst; at least 0
    float abilityCooldown = 1;         // seconds burst start to burst start, before the player's factor; above 0
    float damage = 1;                  // the impact deals the player's Damage x this; at least 0
    float explosionRadius = 1;         // world units; above 0
};

class MeteorAbilityData final : public GenericAbilityData<MeteorAbilityLevel> {
public:
    MeteorAbilityData() : GenericAbilityData(AbilityType::Meteor) {}
};

class MeteorAbilityBehavior final : public AbilityBehavior<MeteorAbilityData, MeteorAbilityLevel> {
public:
    static constexpr float kClosestToPlayer = 0.5f;
    static constexpr int kMostRedraws = 1000;  // more than this many redraws and the last is taken

    engine::Prefab meteorTemplate;  // = the "Meteor"

    MeteorAbilityBehavior();
    ~MeteorAbilityBehavior() override;

    const FlightList<MeteorProjectileBehavior>& aliveMeteors() const { return aliveMeteors_; }
    int MeteorsLaunched() const { return launched_; }

    // Where the next meteor lands (see the top of the file).
    static engine::Vector2 FindImpactPoint();

    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Launch();
    // Keeps the name the fireball's handler has: the two abilities are one family.
    void OnFireballFinished(MeteorProjectileBehavior& meteor);

    std::unique_ptr<Pool::PoolComponent<MeteorProjectileBehavior>> meteorPool;
    FlightList<MeteorProjectileBehavior> aliveMeteors_;
    engine::CoroutineHandle abilityCoroutine;
    int launched_ = 0;
};

}  // namespace Halcyon::Abilities
