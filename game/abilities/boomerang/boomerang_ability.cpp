/*
 * Throws pooled boomerangs in repeating bursts for as long as the ability holds a level. Setting a
 * level starts a burst loop that calls Throw for each boomerang. Throw copies the current level
 * into a pooled projectile and keeps it in projectiles_ until its finished event takes it off the
 * list. Awake makes the pool, so it has to run before the first throw; Clear ends the flights and
 * then removes the pool.
 */
#include "game/abilities/boomerang/boomerang_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/boomerang/boomerang_projectile_behavior.h"
#include "game/abilities/boomerang/boomerang_templates.h"
#include "game/abilities/projectiles/burst_loop.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {
namespace {
// Sizes both the pool and the room reserved in the flight list, so the two stay in step.
constexpr int kPoolSize = 5;
}

void BoomerangAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectileCount, 1, path + ".projectileCount");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
    check.AtLeast(timeBetweenProjectiles, 0, path + ".timeBetweenProjectiles");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(projectileTravelDistance, 0, path + ".projectileTravelDistance");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
}

BoomerangAbilityBehavior::BoomerangAbilityBehavior() = default;
BoomerangAbilityBehavior::~BoomerangAbilityBehavior() = default;

void BoomerangAbilityBehavior::Awake() {
    if (!boomerangTemplate) boomerangTemplate = Catalogues::Get().templates.Get(kBoomerangTemplate);
    projectilePool = std::make_unique<Pool::PoolComponent<BoomerangProjectileBehavior>>("Boomerang Ability Projectile",
                                                                                       boomerangTemplate, kPoolSize);
    projectiles_.Reserve(kPoolSize);
}

void BoomerangAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Stops the old loop before its handle is overwritten below; otherwise two loops would throw
    // side by side.
    Disable();
    abilityCoroutine = StartCoroutine(BurstLoop(
        [this] {
            const BoomerangAbilityLevel& l = AbilityLevel();
            return BurstTiming{l.projectileCount, l.timeBetweenProjectiles, l.abilityCooldown};
        },
        [this] { Throw(); }));
}

void BoomerangAbilityBehavior::Throw() {
    BoomerangProjectileBehavior* boomerang = projectilePool ? projectilePool->GetEntity() : nullptr;
    // Without a pool or a free boomerang the throw is skipped, and thrown_ does not count it.
    if (!boomerang) return;
    engine::Vector2 from = PlayerBehavior::CenterPosition();
    boomerang->transform().SetPosition({from.x, from.y, 0});
    engine::Vector2 aim = LaunchDirections::TowardClosestEnemy(from);
    const BoomerangAbilityLevel& level = AbilityLevel();
    boomerang->DamageMultiplier = level.damage;
    boomerang->ProjectileLifetime = level.projectileLifetime;
    boomerang->ProjectileTravelDistance = level.projectileTravelDistance;
    boomerang->Size = level.projectileSize;
    boomerang->damageSource = DamageSourceId();
    // Listed and subscribed before Spawn, so the flight is already tracked when its movement
    // starts.
    projectiles_.Add(*boomerang, boomerang->onBoomerangFinished.Subscribe([this](BoomerangProjectileBehavior& b) { OnBoomerangFinished(b); }));
    // Spawn works out the far point, scale and flight time from the position and fields set above,
    // so it has to come after them.
    boomerang->Spawn({aim.x, aim.y, 0});
    ++thrown_;
}

void BoomerangAbilityBehavior::OnBoomerangFinished(BoomerangProjectileBehavior& boomerang) { projectiles_.Forget(boomerang); }

void BoomerangAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    // The projectile's Disable raises no finished event, so OnBoomerangFinished does not run for
    // these boomerangs.
    projectiles_.EndAll([](BoomerangProjectileBehavior& b) { b.Disable(); });
}

void BoomerangAbilityBehavior::Clear() {
    Disable();
    if (projectilePool) projectilePool->Destroy();
    projectilePool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
