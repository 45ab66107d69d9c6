/*
 * Adds a waiting phase and a summon to the plain enemy shot. The isActive flag divides the two
 * phases: while it is false Update pins the orb to its anchor, and once launched the base class
 * moves it. The owner sets the summon, sticks the orb to an anchor, launches it, and collects the
 * summon when the end is raised.
 */
#include "game/bossfight/bell/bell_projectile.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/enemies/enemies_spawner.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Bossfight {

void EnemyBellProjectile::Init(bool spawnEnemy, std::vector<Enemy::EnemyType> kinds) {
    spawnEnemyOnHit = spawnEnemy;
    spawnedEnemyTypes = std::move(kinds);
}

void EnemyBellProjectile::StickToTransform(engine::Transform& anchor) {
    hiddenParent = anchor;
    // Also keeps an orb removed before its throw from summoning, since Disable looks at this flag.
    isActive = false;
    successful = false;
    transform().SetPosition(anchor.position() + localPosition);
    transform().SetLocalScale({0, 0, 1});
    SetTrail(false);  // riding along it leaves no streak; the throw starts the trail
    Easing::EasingExtensions::StopIfExists(growTween);
    growTween = Easing::EasingExtensions::DoLocalScale(transform(), {1, 1, 1}, kGrowTime);
}

void EnemyBellProjectile::Init(engine::Vector2 position, engine::Vector2 direction) {
    SimpleEnemyProjectileBehavior::Init(position, direction);
    SetTrail(true);
}

void EnemyBellProjectile::SetTrail(bool on) {
    if (engine::TrailRenderer* t = trail.get()) {
        // Cleared on both changes, so no streak joins the old position to the new one.
        t->Clear();
        t->SetEmitting(on);
    }
}

void EnemyBellProjectile::Update() {
    SimpleEnemyProjectileBehavior::Update();
    // Checked after the base Update, which may have ended the flight.
    if (isActive || !gameObject().activeSelf()) return;
    if (engine::Transform* anchor = hiddenParent.get()) transform().SetPosition(anchor->position() + localPosition);
}

void EnemyBellProjectile::SuccessfulHit() {
    // Set before the base call, because the bell reads Successful when the end is raised.
    successful = true;
    SimpleEnemyProjectileBehavior::SuccessfulHit();
}

// The summon is scheduled before the end is raised, so the owner's handler can take it over.
void EnemyBellProjectile::Disable() {
    bool wasActive = isActive;
    Easing::EasingExtensions::StopIfExists(growTween);
    if (wasActive && spawnEnemyOnHit) ScheduleSummon();
    SimpleEnemyProjectileBehavior::Disable();
}

void EnemyBellProjectile::ScheduleSummon() {
    if (spawnedEnemyTypes.empty()) return;
    Enemy::EnemyType kind = spawnedEnemyTypes[size_t(engine::Random::gameplay().Range(0, int(spawnedEnemyTypes.size())))];
    engine::Vector2 at(transform().position());
    // The callback copies kind and place and never touches the orb, which may be back in use by
    // then.
    summon = Easing::EasingManager::DoAfter(
        spawnWaitTime,
        [kind, at] {
            if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner()) spawner->Spawn(kind, at, {}, true);
        },
        true);
}

// Leaves an empty handle behind, so a summon is handed over only once.
Easing::IEasingCoroutine EnemyBellProjectile::TakeSummon() { return std::exchange(summon, {}); }

void EnemyBellProjectile::OnDisable() {
    SimpleEnemyProjectileBehavior::OnDisable();
    // Covers a deactivation that did not pass through Disable.
    Easing::EasingExtensions::StopIfExists(growTween);
}

}  // namespace Halcyon::Bossfight
