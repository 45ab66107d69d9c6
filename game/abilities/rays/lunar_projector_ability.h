#pragma once
// Lunar Projector, the solar magnifier's evolution: volleys of projectileCount eclipse rays
// (eclipse_ray_projectile_behavior.h) that start evenly spaced on a circle round where the player
// stood (the first straight up, the others counter-clockwise after it) and spiral in together,
// one volley ("Eclipse Ray Launch") every abilityCooldown x the player's cooldown factor. A level
// change takes the rays back and starts a volley at once.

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

class EclipseRayProjectileBehavior;

struct LunarProjectorAbilityLevel : AbilityLevel {
    int ProjectileCount() const { return projectileCount; }
    float ProjectileLifetime() const { return projectileLifetime; }
    float AbilityCooldown() const { return abilityCooldown; }
    float InitialRadius() const { return initialRadius; }
    float AngularSpeed() const { return angularSpeed; }
    float Damage() const { return damage; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("projectileCount", projectileCount);
        f.Field("projectileLifetime", projectileLifetime);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("initialRadius", initialRadius);
        f.Field("angularSpeed", angularSpeed);
        f.Field("damage", damage);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int projectileCount = 1;        // rays per volley; at least 1
    float projectileLifetime = 1;   // seconds of spiral, before the duration factor; above 0
    float abilityCooldown = 1;      // seconds between volleys, before the cooldown factor; above 0
    float initialRadius = 1;        // world units; above 0
    float angularSpeed = 90;        // degrees per second
    float damage = 1;               // a ray's hit; at least 0
};

class LunarProjectorAbilityData final : public GenericAbilityData<LunarProjectorAbilityLevel> {
public:
    LunarProjectorAbilityData() : GenericAbilityData(AbilityType::LunarProjector) {}
};

class LunarProjectorAbilityBehavior final : public AbilityBehavior<LunarProjectorAbilityData, LunarProjectorAbilityLevel> {
public:
    static constexpr int32_t LUNAR_PROJECTOR_LAUNCH_HASH = Save::StringHash("Eclipse Ray Launch");

    engine::Prefab eclipseRayTemplate;  // = the "Eclipse Ray"

    LunarProjectorAbilityBehavior();
    ~LunarProjectorAbilityBehavior() override;

    const FlightList<EclipseRayProjectileBehavior>& Projectiles() const { return projectiles; }
    int Volleys() const { return volleys_; }

    // Stops the volleys and takes every ray back.
    void Disable();

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    engine::Coroutine VolleyLoop();
    void Volley();

    std::unique_ptr<Pool::PoolComponent<EclipseRayProjectileBehavior>> projectilePool;
    FlightList<EclipseRayProjectileBehavior> projectiles;
    engine::CoroutineHandle abilityCoroutine;
    int volleys_ = 0;
};

}  // namespace Halcyon::Abilities
