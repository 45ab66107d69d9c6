/*
 * Fires bolts from a pool on a timer and lists those in flight. The FiringLoop coroutine decides
 * when a bolt is due and how late it is; Fire takes one from the pool, sets it up and lists it,
 * and Forget drops its entry once it finishes. CreatePool has to come first, since Fire does
 * nothing without a pool. Disable takes the listed bolts back but does not stop the loop, which
 * its owner has to do.
 */
#include "game/abilities/weapons/bolt_weapon.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/simple_player_projectile_behavior.h"
#include "game/abilities/weapons/weapon_aim.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"

namespace Halcyon::Abilities {

void BoltWeaponLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(abilityCooldown, 0, path + ".abilityCooldown");
    check.Above(projectileSpeed, 0, path + ".projectileSpeed");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(projectileSize, 0, path + ".projectileSize");
    check.Above(projectileLifetime, 0, path + ".projectileLifetime");
}

BoltWeapon::BoltWeapon(std::string poolName, int32_t launchSoundHash)
    : poolName_(std::move(poolName)), launchSoundHash_(launchSoundHash) {}
BoltWeapon::~BoltWeapon() = default;

void BoltWeapon::CreatePool(const engine::Prefab& projectileTemplate, int startingSize) {
    pool_ = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>(poolName_, projectileTemplate, startingSize);
    projectiles_.reserve(size_t(startingSize));
}

void BoltWeapon::DestroyPool() {
    projectiles_.clear();
    if (pool_) pool_->Destroy();
    pool_.reset();
}

// The coroutine holds level by reference across frames, so the level must outlive the loop.
engine::Coroutine BoltWeapon::FiringLoop(const BoltWeaponLevel& level) {
    double due = engine::Time::time();
    Fire(level, 0);
    for (;;) {
        co_await engine::NextFrame();
        double now = engine::Time::time();
        // due moves on by whole cooldowns instead of jumping to now, so lateness does not add up:
        // with a cooldown of 0.5 s and a frame at 0.6 s, the bolt leaves 0.1 s late and the next
        // is due at 1.0 s, not 1.1 s. The loop ends only if the cooldown is above 0, which
        // Validate asks of the level's share.
        for (double cooldown = level.abilityCooldown * PlayerMultipliers::Cooldown(); now > due + cooldown;
             cooldown = level.abilityCooldown * PlayerMultipliers::Cooldown()) {
            due += cooldown;
            Fire(level, float(now - due));
        }
    }
}

void BoltWeapon::Fire(const BoltWeaponLevel& level, float lateness) {
    SimplePlayerProjectileBehavior* bolt = pool_ ? pool_->GetEntity() : nullptr;
    if (!bolt) return;
    Forget(*bolt);  // handed out again after it left the view unlisted
    engine::Vector2 from = PlayerBehavior::CenterPosition(), aim = WeaponAim(from);
    float speed = level.projectileSpeed * PlayerMultipliers::ProjectileSpeed();
    // A bolt 0.1 s late at speed 10 starts 1 unit along its aim.
    bolt->Init(from + aim * (lateness * speed), aim);
    bolt->Speed = speed;
    float size = level.projectileSize * PlayerMultipliers::Size();
    bolt->transform().SetLocalScale({size, size, size});
    bolt->LifeTime = level.projectileLifetime;
    bolt->DamageMultiplier = level.damage;
    bolt->damageSource = damageSource;
    projectiles_.push_back({bolt, bolt->onFinished.Subscribe([this](SimplePlayerProjectileBehavior& b) { Forget(b); })});
    ++shotsFired_;
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(launchSoundHash_);
}

void BoltWeapon::Forget(const SimplePlayerProjectileBehavior& bolt) {
    std::erase_if(projectiles_, [&](const Flight& f) { return f.bolt.get() == &bolt; });
}

void BoltWeapon::Disable() {
    // Clear raises no onFinished, so Forget cannot erase from the list while it is being walked.
    for (Flight& f : projectiles_)
        if (SimplePlayerProjectileBehavior* bolt = f.bolt.get()) bolt->Clear();
    projectiles_.clear();
}

}  // namespace Halcyon::Abilities
