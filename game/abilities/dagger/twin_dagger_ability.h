#pragma once
// Twin Dagger, the flying dagger's evolution: rings of projectileCount daggers shot from the
// player's centre at even angles, the first straight up and the others counter-clockwise after it
// (a ring of 4: up, left, down, right), one ring every abilityCooldown x the player's cooldown
// factor. Each is a straight shot (simple_player_projectile_behavior.h) whose speed, lifetime and
// scale come from the "Twin Dagger" template and the player's factors; it pierces and knocks back.
// Every level change takes the daggers in flight back and shoots a ring at once.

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

class SimplePlayerProjectileBehavior;

struct TwinDaggerAbilityLevel : AbilityLevel {
    int ProjectileCount() const { return projectileCount; }
    float AbilityCooldown() const { return abilityCooldown; }
    float Damage() const { return damage; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectileCount", projectileCount);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("damage", damage);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int projectileCount = 1;    // daggers per ring; at least 1
    float abilityCooldown = 1;  // seconds ring to ring, before the player's factor; above 0
    float damage = 1;           // a hit deals the player's Damage x this; at least 0
};

class TwinDaggerAbilityData final : public GenericAbilityData<TwinDaggerAbilityLevel> {
public:
    TwinDaggerAbilityData() : GenericAbilityData(AbilityType::TwinDagger) {}
};

class TwinDaggerAbilityBehavior final : public AbilityBehavior<TwinDaggerAbilityData, TwinDaggerAbilityLevel> {
public:
    static constexpr int32_t TWIN_DAGGERS_HASH = Save::StringHash("Twin Daggers Launch");

    engine::Prefab daggerTemplate;  // = the "Twin Dagger"

    TwinDaggerAbilityBehavior();
    ~TwinDaggerAbilityBehavior() override;

    const FlightList<SimplePlayerProjectileBehavior>& projectiles() const { return projectiles_; }
    int RingsShot() const { return rings_; }

    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    engine::Coroutine RingLoop();
    void ShootRing();
    void OnProjectileFinished(SimplePlayerProjectileBehavior& dagger);

    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> projectilePool;
    FlightList<SimplePlayerProjectileBehavior> projectiles_;
    engine::CoroutineHandle abilityCoroutine;
    int rings_ = 0;
};

}  // namespace Halcyon::Abilities
