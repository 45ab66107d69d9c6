/*
 * Fires pooled fireballs in timed bursts and keeps a list of those in flight. Awake makes the
 * pool, then SetAbilityLevel starts the coroutine that calls Launch for each shot. Launch places,
 * aims and fills in a fireball, lists it and sets it off. A fireball leaves the list through
 * onFinished when it ends by itself, while Disable ends the rest early.
 */
#include "game/abilities/thrown/fireball_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/projectiles/burst_loop.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/thrown/fireball_projectile_behavior.h"
#include "game/abilities/thrown/thrown_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 6;
}

void FireballAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectilesCount, 1, path + ".projectilesCount");
    check.AtLeast(timeBetweenFireballs, 0, path + ".timeBetweenFireballs");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(fireballLifetime, 0, path + ".fireballLifetime");
    check.Above(speed, 0, path + ".speed");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
    check.Above(explosionRadius, 0, path + ".explosionRadius");
}

// Constructor and destructor are defined here because the header only forward-declares the pool
// and projectile types, and the unique_ptr needs them complete to delete the pool.
FireballAbilityBehavior::FireballAbilityBehavior() = default;
FireballAbilityBehavior::~FireballAbilityBehavior() = default;

void FireballAbilityBehavior::Awake() {
    if (!fireballTemplate) fireballTemplate = Catalogues::Get().templates.Get(kFireballTemplate);
    fireballPool = std::make_unique<Pool::PoolComponent<FireballProjectileBehavior>>("Fireball Ability Projectile",
                                                                                     fireballTemplate, kPoolSize);
    aliveFireballs_.Reserve(kPoolSize);
}

void FireballAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // A loop left running would fire alongside the new one. On the first call there is nothing to
    // stop.
    if (abilityCoroutine) Disable();
    // The timing is passed as a function, so it is read from the current level whenever the loop
    // asks. With 3 fireballs, 0.2 s between them, a cooldown of 2 s and a player factor of 1,
    // shots fall at 0, 0.2 and 0.4 s, and the next burst starts at 2 s.
    abilityCoroutine = StartCoroutine(BurstLoop(
        [this] {
            const FireballAbilityLevel& l = AbilityLevel();
            return BurstTiming{l.projectilesCount, l.timeBetweenFireballs, l.abilityCooldown};
        },
        [this] { Launch(); }));
}

void FireballAbilityBehavior::Launch() {
    FireballProjectileBehavior* fireball = fireballPool ? fireballPool->GetEntity() : nullptr;
    // With no pool or no free fireball the shot is dropped and not counted.
    if (!fireball) return;
    engine::Vector2 from = PlayerBehavior::CenterPosition();
    fireball->transform().SetPosition({from.x, from.y, 0});
    // The rotation is the aim: Init flies along the up axis as it finds it, so this has to come
    // first.
    fireball->transform().SetRotation(LaunchDirections::UpFacingDegrees(LaunchDirections::TowardClosestEnemy(from)));
    const FireballAbilityLevel& level = AbilityLevel();
    // Lifetime, Speed and Size are used up inside Init, so setting them later would not affect
    // this flight; the damage, radius and source are read at the explosion.
    fireball->DamageMultiplier = level.damage;
    fireball->Lifetime = level.fireballLifetime;
    fireball->Speed = level.speed;
    fireball->Size = level.projectileSize;
    fireball->ExplosionRadius = level.explosionRadius;
    fireball->damageSource = DamageSourceId();
    // Listed and subscribed before Init, so the fireball is already tracked when its flight
    // begins.
    aliveFireballs_.Add(*fireball, fireball->onFinished.Subscribe([this](FireballProjectileBehavior& f) { OnFireballFinished(f); }));
    fireball->Init();
    ++launched_;
}

// The fireball has switched itself off by now, so only its list entry is dropped.
void FireballAbilityBehavior::OnFireballFinished(FireballProjectileBehavior& fireball) { aliveFireballs_.Forget(fireball); }

void FireballAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    // The projectile's Clear raises no onFinished, so OnFireballFinished does not run for these.
    aliveFireballs_.EndAll([](FireballProjectileBehavior& f) { f.Clear(); });
}

void FireballAbilityBehavior::Clear() {
    // The fireballs in flight are ended while their pool still exists.
    Disable();
    if (fireballPool) fireballPool->Destroy();
    fireballPool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
