#pragma once
// Recoiler, the boomerang's evolution: a pair of blades (recoiler_projectile_behavior.h) at a
// time, started opposite each other (0 and 180 degrees) from the player's centre, spiralling out
// around that point; a pair every abilityCooldown x the player's cooldown factor. Every level
// change takes the blades in flight back and launches a pair at once.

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

class RecoilerProjectileBehavior;

struct RecoilerAbilityLevel : AbilityLevel {
    float ProjectileLifetime() const { return projectileLifetime; }
    float AbilityCooldown() const { return abilityCooldown; }
    float ProjectileTravelDistance() const { return projectileTravelDistance; }
    float AngularSpeed() const { return angularSpeed; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectileLifetime", projectileLifetime);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("projectileTravelDistance", projectileTravelDistance);
        f.Field("angularSpeed", angularSpeed);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float projectileLifetime = 1;        // seconds a blade flies; above 0
    float abilityCooldown = 1;           // seconds pair to pair, before the player's factor; above 0
    float projectileTravelDistance = 1;  // world units of the last radius; above 0
    float angularSpeed = 180;            // degrees per second around the origin; at least 0
    float damage = 1;                    // a hit deals the player's Damage x this; at least 0
    float projectileSize = 1;            // scale, before the player's factor; above 0
};

class RecoilerAbilityData final : public GenericAbilityData<RecoilerAbilityLevel> {
public:
    RecoilerAbilityData() : GenericAbilityData(AbilityType::Recoiler) {}
};

class RecoilerAbilityBehavior final : public AbilityBehavior<RecoilerAbilityData, RecoilerAbilityLevel> {
public:
    static constexpr int32_t RECOILER_LAUNCH_HASH = Save::StringHash("Recoiler Launch");

    engine::Prefab recoilerTemplate;  // = the "Recoiler Blade"

    RecoilerAbilityBehavior();
    ~RecoilerAbilityBehavior() override;

    const FlightList<RecoilerProjectileBehavior>& projectiles() const { return projectiles_; }
    int PairsLaunched() const { return pairs_; }

    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    engine::Coroutine PairLoop();
    void SpawnBlade(float startingAngle);
    void OnRecoilerFinished(RecoilerProjectileBehavior& blade);

    std::unique_ptr<Pool::PoolComponent<RecoilerProjectileBehavior>> projectilePool;
    FlightList<RecoilerProjectileBehavior> projectiles_;
    engine::CoroutineHandle abilityCoroutine;
    int pairs_ = 0;
};

}  // namespace Halcyon::Abilities
