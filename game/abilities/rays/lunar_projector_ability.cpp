/*
 * Fires volleys of spiralling rays around the player on a repeating cooldown. Setting a level
 * stops the previous loop, recalls its rays and starts a new one; each volley takes rays from the
 * pool, configures them from the level and lists them until they finish. The list's subscriptions
 * tie a ray's end back to this ability, so Disable can recall those still flying without being
 * called back.
 */
#include "game/abilities/rays/lunar_projector_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/rays/eclipse_ray_projectile_behavior.h"
#include "game/abilities/rays/ray_targets.h"
#include "game/abilities/rays/rays_templates.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 5;
}

// Lifetime must be positive because the ray divides by its duration when shrinking the radius; a
// cooldown of zero would leave no pause between volleys.
void LunarProjectorAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectileCount, 1, path + ".projectileCount");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(initialRadius, 0, path + ".initialRadius");
    check.AtLeast(damage, 0, path + ".damage");
}

LunarProjectorAbilityBehavior::LunarProjectorAbilityBehavior() = default;
LunarProjectorAbilityBehavior::~LunarProjectorAbilityBehavior() = default;

void LunarProjectorAbilityBehavior::Awake() {
    // A template assigned beforehand wins; the catalogue fills in when there is none.
    if (!eclipseRayTemplate) eclipseRayTemplate = Catalogues::Get().templates.Get(kEclipseRayTemplate);
    projectilePool = std::make_unique<Pool::PoolComponent<EclipseRayProjectileBehavior>>("Eclipse Ray Ability Projectile",
                                                                                        eclipseRayTemplate, kPoolSize);
    // Room for 15 listed rays before the list has to grow.
    projectiles.Reserve(kPoolSize * 3);
}

void LunarProjectorAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Without this the old loop would keep firing beside the new one, and rays with the old
    // level's values would fly on.
    Disable();
    abilityCoroutine = StartCoroutine(VolleyLoop());
}

engine::Coroutine LunarProjectorAbilityBehavior::VolleyLoop() {
    for (;;) {
        Volley();
        // The factor is read after each volley, so a change takes effect from the next wait: a
        // cooldown of 2 at factor 0.5 waits 1 s.
        co_await engine::WaitSeconds(AbilityLevel().abilityCooldown * PlayerMultipliers::Cooldown());
    }
}

void LunarProjectorAbilityBehavior::Volley() {
    const LunarProjectorAbilityLevel& level = AbilityLevel();
    engine::Vector2 at = PlayerPosition();
    for (int i = 0; i < level.projectileCount; ++i) {
        EclipseRayProjectileBehavior* ray = projectilePool ? projectilePool->GetEntity() : nullptr;
        if (!ray) break;
        ray->transform().SetPosition({at.x, at.y, 0});
        // These fields must be set before Spawn, which computes reach and duration from them and
        // takes the first step.
        ray->DamageMultiplier = level.damage;
        ray->ProjectileLifetime = level.projectileLifetime;
        ray->InitialRadius = level.initialRadius;
        ray->AngularSpeed = level.angularSpeed;
        ray->damageSource = DamageSourceId();
        // Subscribed before launch; a ray that finishes removes itself from the list, leaving
        // there those still to be recalled.
        projectiles.Add(*ray, ray->onFinished.Subscribe([this](EclipseRayProjectileBehavior& r) { projectiles.Forget(r); }));
        // Spreads the rays evenly over the circle: with 4 they start at 0, 90, 180 and 270
        // degrees.
        ray->Spawn(360.f / float(level.projectileCount) * float(i));
    }
    // Counted, and the sound played, even when the pool ran short and the loop broke off early.
    ++volleys_;
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(LUNAR_PROJECTOR_LAUNCH_HASH);
}

void LunarProjectorAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    // EndAll drops each subscription first, and the ray's own Disable raises no event, so the list
    // is not altered while it is being walked.
    projectiles.EndAll([](EclipseRayProjectileBehavior& r) { r.Disable(); });
}

void LunarProjectorAbilityBehavior::Clear() {
    // Rays go back while their pool still exists; destroying it comes after.
    Disable();
    if (projectilePool) projectilePool->Destroy();
    projectilePool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
