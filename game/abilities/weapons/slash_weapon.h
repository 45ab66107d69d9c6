#pragma once
// The attack the sword and the sacred blade share: bursts of slashes around the player. A burst
// is slashesCount slashes (the count re-read before each one), each at the player's centre,
// turned toward the closest enemy (straight up with none), timeBetweenSlashes x the player's
// CooldownMultiplier apart; the next burst starts abilityCooldown x that multiplier after this
// one began (the multiplier as it stands at the burst's end; a wait of zero or less resumes the
// next frame). A (re)started loop slashes at once.
//
//   slashesCount 3, timeBetweenSlashes 0.2, abilityCooldown 2, multiplier 0.5:
//   slashes at 0, 0.1, 0.2; a pause of 0.1, a wait of 0.7; the next burst at 1.0.
//
// Slashes showing are listed until they finish; Disable takes them all back at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "game/abilities/ability_data.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class SwordSlashBehavior;

struct SlashWeaponLevel : AbilityLevel {
    float AbilityCooldown() const { return abilityCooldown; }
    int SlashesCount() const { return slashesCount; }
    float Damage() const { return damage; }
    float SlashSize() const { return slashSize; }
    float TimeBetweenSlashes() const { return timeBetweenSlashes; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("slashesCount", slashesCount);
        f.Field("damage", damage);
        f.Field("slashSize", slashSize);
        f.Field("timeBetweenSlashes", timeBetweenSlashes);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float abilityCooldown = 1;     // seconds from burst to burst, before the player's multiplier; above 0
    int slashesCount = 1;          // slashes per burst; at least 1
    float damage = 1;              // a hit deals the player's Damage x this; at least 0
    float slashSize = 1;           // scale, before the player's multiplier; above 0
    float timeBetweenSlashes = 0;  // seconds, before the player's multiplier; at least 0
};

class SlashWeapon {
public:
    DamageSource damageSource;  // set by the ability owning the weapon; its hits count for it

    struct Showing {
        engine::Ref<SwordSlashBehavior> slash;
        engine::Subscription finished;
    };
    // Called after each slash with the slash's aim (the sacred blade's wave).
    using AfterSlash = std::function<void(engine::Vector2 from, engine::Vector2 aim)>;

    SlashWeapon(std::string poolName, int32_t attackSoundHash);
    ~SlashWeapon();

    // Makes the slashes in advance from the template (a SwordSlashBehavior on its root).
    void CreatePool(const engine::Prefab& slashTemplate, int startingSize);
    void DestroyPool();

    // The loop of one level, to run as a coroutine of the weapon's component. The attack sound
    // plays after `afterSlash`.
    engine::Coroutine FiringLoop(const SlashWeaponLevel& level, AfterSlash afterSlash = {});
    // Every slash showing back to its pool, without onFinished.
    void Disable();

    const std::vector<Showing>& slashes() const { return slashes_; }
    int SlashesMade() const { return slashesMade_; }

private:
    void Slash(const SlashWeaponLevel& level, const AfterSlash& afterSlash);

    std::string poolName_;
    int32_t attackSoundHash_;
    std::unique_ptr<Pool::PoolComponent<SwordSlashBehavior>> pool_;
    std::vector<Showing> slashes_;
    int slashesMade_ = 0;
};

}  // namespace Halcyon::Abilities
