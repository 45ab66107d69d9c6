#pragma once
// The attack the wand and the scepter share: bolts shot from the player's centre at the closest
// enemy (straight up with none), one every abilityCooldown x the player's CooldownMultiplier
// seconds of game time, the multiplier read anew before every shot. A (re)started loop fires its
// first bolt at once. A bolt that falls due late in a long frame leaves as far along its path as
// it would have flown by then, so a frame may fire several (a cooldown of 0.5 s in a frame of
// 1.2 s: two bolts, 0.7 s and 0.2 s of flight ahead).
//
// Each bolt takes its level's speed (x the player's projectile speed multiplier), size (x the
// player's size multiplier), damage factor and lifetime; the lifetime is the level's as it
// stands, not stretched by the player's duration multiplier.
//
// Bolts in flight are listed until they finish by lifetime or hit. One that left the view ends
// without telling (see SimplePlayerProjectileBehavior) and stays listed until Disable, or until
// the pool hands it out again: a run that keeps one level for minutes must not list every bolt
// that ever left the screen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_data.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;

struct BoltWeaponLevel : AbilityLevel {
    float AbilityCooldown() const { return abilityCooldown; }
    float ProjectileSpeed() const { return projectileSpeed; }
    float Damage() const { return damage; }
    float ProjectileSize() const { return projectileSize; }
    float ProjectileLifetime() const { return projectileLifetime; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("projectileSpeed", projectileSpeed);
        f.Field("damage", damage);
        f.Field("projectileSize", projectileSize);
        f.Field("projectileLifetime", projectileLifetime);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float abilityCooldown = 1;     // seconds between bolts, before the player's multiplier; above 0
    float projectileSpeed = 1;     // world units per second, before the player's multiplier; above 0
    float damage = 1;              // a hit deals the player's Damage x this; at least 0
    float projectileSize = 1;      // scale, before the player's multiplier; above 0
    float projectileLifetime = 1;  // seconds; above 0
};

class BoltWeapon {
public:
    DamageSource damageSource;  // set by the ability owning the weapon; its hits count for it

    struct Flight {
        engine::Ref<SimplePlayerProjectileBehavior> bolt;
        engine::Subscription finished;
    };

    BoltWeapon(std::string poolName, int32_t launchSoundHash);
    ~BoltWeapon();

    // Makes the bolts in advance from the template (a SimplePlayerProjectileBehavior on its root).
    void CreatePool(const engine::Prefab& projectileTemplate, int startingSize);
    // Destroys every bolt; the weapon fires no more.
    void DestroyPool();

    // The loop of one level, to run as a coroutine of the weapon's component.
    engine::Coroutine FiringLoop(const BoltWeaponLevel& level);
    // Every listed bolt back to its pool, without onFinished.
    void Disable();

    const std::vector<Flight>& projectiles() const { return projectiles_; }
    int ShotsFired() const { return shotsFired_; }

private:
    void Fire(const BoltWeaponLevel& level, float lateness);
    void Forget(const SimplePlayerProjectileBehavior& bolt);

    std::string poolName_;
    int32_t launchSoundHash_;
    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> pool_;
    std::vector<Flight> projectiles_;
    int shotsFired_ = 0;
};

}  // namespace Halcyon::Abilities
