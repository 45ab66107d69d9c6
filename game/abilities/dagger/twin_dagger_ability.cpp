/*
 * Shoots rings of daggers on a repeating timer. SetAbilityLevel ends the previous loop and its
 * flights, then starts RingLoop, which calls ShootRing and waits out the cooldown. ShootRing draws
 * each dagger from the pool, lists it with its onFinished subscription and fires it;
 * OnProjectileFinished takes it off the list again. Awake has to create the pool before the first
 * ring, and Clear ends the flights before destroying it.
 */
#include "game/abilities/dagger/twin_dagger_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/dagger/dagger_templates.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/content/catalogues.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 5;
}

void TwinDaggerAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(projectileCount, 1, path + ".projectileCount");
    // RingLoop has no other pause than this cooldown, so it must be above 0 to keep rings apart.
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.AtLeast(damage, 0, path + ".damage");
}

TwinDaggerAbilityBehavior::TwinDaggerAbilityBehavior() = default;
TwinDaggerAbilityBehavior::~TwinDaggerAbilityBehavior() = default;

void TwinDaggerAbilityBehavior::Awake() {
    if (!daggerTemplate) daggerTemplate = Catalogues::Get().templates.Get(kTwinDaggerTemplate);
    projectilePool = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>("Twin Dagger Ability Projectile",
                                                                                          daggerTemplate, kPoolSize);
    // Room for 15 listed daggers, three times the pool's starting size, as a ring may be larger
    // than the pool or overlap the one before.
    projectiles_.Reserve(kPoolSize * 3);
}

void TwinDaggerAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Stops the running loop before its handle is overwritten; two loops would otherwise shoot
    // rings side by side.
    Disable();
    abilityCoroutine = StartCoroutine(RingLoop());
}

engine::Coroutine TwinDaggerAbilityBehavior::RingLoop() {
    for (;;) {
        ShootRing();
        // The level and the player's factor are read anew for each wait, so a changed factor
        // counts from the next wait on. A cooldown of 2 with a factor of 0.8 waits 1.6 seconds.
        co_await engine::WaitSeconds(AbilityLevel().abilityCooldown * PlayerMultipliers::Cooldown());
    }
}

void TwinDaggerAbilityBehavior::ShootRing() {
    int n = AbilityLevel().projectileCount;
    engine::Vector2 from = PlayerBehavior::CenterPosition();
    for (int i = 0; i < n; ++i) {
        SimplePlayerProjectileBehavior* dagger = projectilePool ? projectilePool->GetEntity() : nullptr;
        // If the pool runs out, the ring stays incomplete: the daggers already shot keep the
        // angles of a full ring, and it still counts and sounds.
        if (!dagger) break;
        dagger->DamageMultiplier = AbilityLevel().damage;
        dagger->damageSource = DamageSourceId();
        // Listed before Init: one that left the view unlisted is replaced, not listed twice.
        projectiles_.Add(*dagger, dagger->onFinished.Subscribe([this](SimplePlayerProjectileBehavior& d) { OnProjectileFinished(d); }));
        // A ring of 3 goes out at 0, 120 and 240 degrees. Dividing as floats keeps the steps even
        // where 360 is no multiple of n: 7 daggers are about 51.43 degrees apart, not 51.
        dagger->Init(from, LaunchDirections::TurnedUp(360.f / float(n) * float(i)));
        dagger->KickBack = true;
    }
    ++rings_;
    // Played once per ring, whatever the number of daggers.
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(TWIN_DAGGERS_HASH);
}

void TwinDaggerAbilityBehavior::OnProjectileFinished(SimplePlayerProjectileBehavior& dagger) { projectiles_.Forget(dagger); }

void TwinDaggerAbilityBehavior::Disable() {
    StopCoroutine(abilityCoroutine);
    projectiles_.EndAll([](SimplePlayerProjectileBehavior& d) { d.Clear(); });
}

void TwinDaggerAbilityBehavior::Clear() {
    // The loop stops first, so no ring is shot while the pool is being taken down.
    Disable();
    if (projectilePool) projectilePool->Destroy();
    projectilePool.reset();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
