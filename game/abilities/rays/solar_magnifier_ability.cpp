/*
 * Drives the sun ray ability from level change to teardown. Setting a level ends what is running
 * and starts a burst loop, which calls Launch for each ray; Launch takes a ray from the pool,
 * fills it from the current level and sends it off. The flight list holds the rays that are out,
 * until a ray reports that it has finished or Disable ends them all. Awake must have made the pool
 * before a launch can yield anything.
 */
#include "game/abilities/rays/solar_magnifier_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/burst_loop.h"
#include "game/abilities/rays/rays_templates.h"
#include "game/abilities/rays/sun_ray_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
// Size handed to the pool; the flight list reserves three times as much, 15 entries.
constexpr int kPoolSize = 5;
}

// Older tables named the damage per second "damage"; they still load.
void SolarMagnifierAbilityLevel::Fields(engine::FieldVisitor& f) {
    f.Field("abilityCooldown", abilityCooldown);
    f.Field("projectileLifetime", projectileLifetime);
    f.Field("timeBetweenProjectiles", timeBetweenProjectiles);
    f.Field("projectileCount", projectileCount);
    // The old key is read only when it stands alone. A table with both keys uses damagePerSecond
    // and ignores damage.
    f.Field(f.Holds("damage") && !f.Holds("damagePerSecond") ? "damage" : "damagePerSecond", damagePerSecond);
    f.Field("damageRate", damageRate);
    f.Field("additionalDamagePerSecond", additionalDamagePerSecond);
    f.Field("additionalDamageRadius", additionalDamageRadius);
    f.Field("projectileSpeed", projectileSpeed);
}

void SolarMagnifierAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
    check.AtLeast(timeBetweenProjectiles, 0, path + ".timeBetweenProjectiles");
    check.AtLeast(projectileCount, 1, path + ".projectileCount");
    check.AtLeast(damagePerSecond, 0, path + ".damagePerSecond");
    // Launch divides by this rate, so zero must be refused; 4 ticks a second become an interval of
    // 0.25 seconds.
    check.Above(damageRate, 0, path + ".damageRate");
    check.AtLeast(additionalDamagePerSecond, 0, path + ".additionalDamagePerSecond");
    check.AtLeast(additionalDamageRadius, 0, path + ".additionalDamageRadius");
    check.Above(projectileSpeed, 0, path + ".projectileSpeed");
}

// Defined here, where the pool's type is complete: the header only declares it, and the unique_ptr
// member needs the full type to delete it.
SolarMagnifierAbilityBehavior::SolarMagnifierAbilityBehavior() = default;
SolarMagnifierAbilityBehavior::~SolarMagnifierAbilityBehavior() = default;

void SolarMagnifierAbilityBehavior::Awake() {
    // A template assigned beforehand is kept.
    if (!sunRayTemplate) sunRayTemplate = Catalogues::Get().templates.Get(kSunRayTemplate);
    projectilePool = std::make_unique<Pool::PoolComponent<SunRayProjectileBehavior>>("Sun Ray Ability Projectile",
                                                                                    sunRayTemplate, kPoolSize);
    projectiles.Reserve(kPoolSize * 3);
}

void SolarMagnifierAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Stops the former loop too; otherwise two loops would launch side by side.
    Disable();
    abilityCoroutine = StartCoroutine(BurstLoop(
        [this] {
            // Read from the level when the loop asks, not copied in at the start.
            const SolarMagnifierAbilityLevel& l = AbilityLevel();
            return BurstTiming{l.projectileCount, l.timeBetweenProjectiles, l.abilityCooldown};
        },
        [this] { Launch(); }));
}

void SolarMagnifierAbilityBehavior::Launch() {
    SunRayProjectileBehavior* ray = projectilePool ? projectilePool->GetEntity() : nullptr;
    // Without a pool or a free ray this shot is dropped, sound included.
    if (!ray) return;
    Enemy::EnemiesSpawner* spawner = Enemy::EnemiesSpawner::instance.get();
    Enemy::EnemyBehavior* target = spawner ? spawner->GetRandomVisibleEnemy() : nullptr;
    const SolarMagnifierAbilityLevel& level = AbilityLevel();
    ray->DamagePerSecond = level.damagePerSecond;
    ray->DamageInterval = 1 / level.damageRate;
    ray->AdditionalDamagePerSecond = level.additionalDamagePerSecond;
    ray->AdditionalDamageRadius = level.additionalDamageRadius;
    // The duration factor is taken at launch, so a later change leaves rays already out as they
    // are.
    ray->Lifetime = level.projectileLifetime * PlayerMultipliers::Duration();
    ray->Speed = level.projectileSpeed;
    ray->damageSource = DamageSourceId();
    // Listed before Spawn, and taken off the list by the ray's own onFinished.
    projectiles.Add(*ray, ray->onFinished.Subscribe([this](SunRayProjectileBehavior& r) { projectiles.Forget(r); }));
    ray->Spawn(target);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(SOLAR_MAGNIFIER_LAUNCH_HASH);
}

void SolarMagnifierAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    // A ray's Disable does not raise onFinished, so Forget is not called while the list is being
    // ended.
    projectiles.EndAll([](SunRayProjectileBehavior& r) { r.Disable(); });
}

void SolarMagnifierAbilityBehavior::Clear() {
    // The rays go back before their pool is destroyed; the reset pointer then makes any later
    // Launch return early.
    Disable();
    if (projectilePool) projectilePool->Destroy();
    projectilePool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
