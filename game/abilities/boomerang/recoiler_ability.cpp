/*
 * Launches blades in pairs, half a turn apart, from the player's centre for as long as the ability
 * holds a level. Each pass of PairLoop spawns two pooled blades, plays one sound for both and
 * waits out the cooldown. SpawnBlade copies the current level into a blade and keeps it in
 * projectiles_ until its finished event. Awake has to make the pool before the first pair, and a
 * level change or Clear ends the loop together with the blades in flight.
 */
#include "game/abilities/boomerang/recoiler_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/boomerang/boomerang_templates.h"
#include "game/abilities/boomerang/recoiler_projectile_behavior.h"
#include "game/abilities/player_multipliers.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {
namespace {
// A pair takes two blades, so 5 covers two overlapping pairs with one to spare.
constexpr int kPoolSize = 5;
}

void RecoilerAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
    // This is the base of the only wait in PairLoop, so it has to stay above 0.
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(projectileTravelDistance, 0, path + ".projectileTravelDistance");
    check.AtLeast(angularSpeed, 0, path + ".angularSpeed");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
}

RecoilerAbilityBehavior::RecoilerAbilityBehavior() = default;
RecoilerAbilityBehavior::~RecoilerAbilityBehavior() = default;

void RecoilerAbilityBehavior::Awake() {
    if (!recoilerTemplate) recoilerTemplate = Catalogues::Get().templates.Get(kRecoilerTemplate);
    projectilePool = std::make_unique<Pool::PoolComponent<RecoilerProjectileBehavior>>("Recoiler Ability Projectile",
                                                                                      recoilerTemplate, kPoolSize);
    projectiles_.Reserve(kPoolSize);
}

void RecoilerAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Has to come before the new loop: once the handle is overwritten, the old loop could no
    // longer be stopped through it.
    Disable();
    abilityCoroutine = StartCoroutine(PairLoop());
}

// Never returns by itself; it runs until Disable stops the coroutine.
engine::Coroutine RecoilerAbilityBehavior::PairLoop() {
    for (;;) {
        SpawnBlade(0);
        SpawnBlade(180);
        // Counts passes of the loop, so it goes up even when SpawnBlade got no blade.
        ++pairs_;
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(RECOILER_LAUNCH_HASH);
        // Level and player factor are read anew at each pass: a cooldown of 2 with a factor of 0.8
        // waits 1.6 seconds. A factor that changes during a wait counts from the next one.
        co_await engine::WaitSeconds(AbilityLevel().abilityCooldown * PlayerMultipliers::Cooldown());
    }
}

void RecoilerAbilityBehavior::SpawnBlade(float startingAngle) {
    RecoilerProjectileBehavior* blade = projectilePool ? projectilePool->GetEntity() : nullptr;
    if (!blade) return;
    engine::Vector2 from = PlayerBehavior::CenterPosition();
    blade->transform().SetPosition({from.x, from.y, 0});
    const RecoilerAbilityLevel& level = AbilityLevel();
    blade->DamageMultiplier = level.damage;
    blade->ProjectileLifetime = level.projectileLifetime;
    blade->ProjectileTravelDistance = level.projectileTravelDistance;
    blade->Size = level.projectileSize;
    blade->AngularSpeed = level.angularSpeed;
    blade->damageSource = DamageSourceId();
    projectiles_.Add(*blade, blade->onRecoilerFinished.Subscribe([this](RecoilerProjectileBehavior& b) { OnRecoilerFinished(b); }));
    // Comes last, once the blade has its position, its level values and its place in the list.
    blade->Spawn(startingAngle);
}

void RecoilerAbilityBehavior::OnRecoilerFinished(RecoilerProjectileBehavior& blade) { projectiles_.Forget(blade); }

void RecoilerAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    projectiles_.EndAll([](RecoilerProjectileBehavior& b) { b.Disable(); });
}

void RecoilerAbilityBehavior::Clear() {
    Disable();
    // The flights were ended above, while their pool still existed. With the pointer reset, a
    // later SpawnBlade returns early and a second Clear skips this step.
    if (projectilePool) projectilePool->Destroy();
    projectilePool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
