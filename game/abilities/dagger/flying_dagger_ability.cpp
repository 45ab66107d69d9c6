/*
 * Runs the toss cycle. SetAbilityLevel restarts a BurstLoop coroutine, which gets its timing from
 * the current level and calls Toss for each dagger. Toss takes a dagger from the pool, arms it,
 * lists it with its onFinished subscription and spawns it; when the flight runs out,
 * OnDaggerFinished drops it from the list. Disable stops the loop and ends the listed flights, for
 * a level change as well as for Clear. Awake has to come first, since Toss does nothing without a
 * pool.
 */
#include "game/abilities/dagger/flying_dagger_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/dagger/dagger_templates.h"
#include "game/abilities/dagger/flying_dagger_projectile_behavior.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/burst_loop.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 5;
}

void FlyingDaggerAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectileCount, 1, path + ".projectileCount");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
    check.AtLeast(timeBetweenProjectiles, 0, path + ".timeBetweenProjectiles");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(throwingForce, 0, path + ".throwingForce");
    // The whole cone, not half of it: 0 sends every dagger straight up, 360 allows any direction.
    check.Between(spread, 0, 360, path + ".spread");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
}

FlyingDaggerAbilityBehavior::FlyingDaggerAbilityBehavior() = default;
FlyingDaggerAbilityBehavior::~FlyingDaggerAbilityBehavior() = default;

void FlyingDaggerAbilityBehavior::Awake() {
    if (!daggerTemplate) daggerTemplate = Catalogues::Get().templates.Get(kFlyingDaggerTemplate);
    projectilePool = std::make_unique<Pool::PoolComponent<FlyingDaggerProjectileBehavior>>("Flying Dagger Ability Projectile",
                                                                                          daggerTemplate, kPoolSize);
    projectiles_.Reserve(kPoolSize);
}

void FlyingDaggerAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // The old loop has to stop before the new one takes over its handle; otherwise both would go
    // on tossing and the first could no longer be stopped.
    Disable();
    // The timing is passed as a callback, so it is read from the level when the loop asks for it.
    // Both lambdas capture this, so the coroutine must not outlive the behaviour.
    abilityCoroutine = StartCoroutine(BurstLoop(
        [this] {
            const FlyingDaggerAbilityLevel& l = AbilityLevel();
            return BurstTiming{l.projectileCount, l.timeBetweenProjectiles, l.abilityCooldown};
        },
        [this] { Toss(); }));
}

void FlyingDaggerAbilityBehavior::Toss() {
    FlyingDaggerProjectileBehavior* dagger = projectilePool ? projectilePool->GetEntity() : nullptr;
    if (!dagger) return;
    engine::Vector2 from = PlayerBehavior::CenterPosition();
    dagger->transform().SetPosition({from.x, from.y, 0});
    const FlyingDaggerAbilityLevel& level = AbilityLevel();
    float half = level.spread / 2;
    // A spread of 60 gives an angle between -30 and 30 degrees from straight up.
    engine::Vector2 direction = LaunchDirections::TurnedUp(engine::Random::gameplay().Range(-half, half));
    dagger->DamageMultiplier = level.damage;
    dagger->ProjectileLifetime = level.projectileLifetime;
    dagger->Size = level.projectileSize;
    dagger->damageSource = DamageSourceId();
    // Subscribed before Spawn starts the timer, so the end of the flight finds its listener.
    projectiles_.Add(*dagger, dagger->onFinished.Subscribe([this](FlyingDaggerProjectileBehavior& d) { OnDaggerFinished(d); }));
    // A throwingForce of 10 with a player factor of 1.2 makes an impulse of 12.
    dagger->Spawn(direction * (level.throwingForce * PlayerMultipliers::ProjectileSpeed()));
    ++tossed_;
}

void FlyingDaggerAbilityBehavior::OnDaggerFinished(FlyingDaggerProjectileBehavior& dagger) { projectiles_.Forget(dagger); }

void FlyingDaggerAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    // The dagger's Disable does not raise onFinished, so OnDaggerFinished does not change the list
    // while EndAll is working on it.
    projectiles_.EndAll([](FlyingDaggerProjectileBehavior& d) { d.Disable(); });
}

void FlyingDaggerAbilityBehavior::Clear() {
    // Flights end while the pool still exists; once it is reset, Toss finds no pool and returns.
    Disable();
    if (projectilePool) projectilePool->Destroy();
    projectilePool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
