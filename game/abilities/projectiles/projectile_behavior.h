#pragma once
// ProjectileBehavior: the base of everything the player's abilities throw, swing or shine at
// enemies. It sits on an object with a trigger collider on the player-projectile layer and deals
// no damage itself: an enemy it touches reads its damage factor, knock-back flag and effects and
// hurts itself. Projectiles live in their ability's pool; deactivating one returns it.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/flow/damage_source.h"

namespace Halcyon::Enemy {
class Effect;
}

namespace Halcyon::Abilities {

// Shared with the enemies that receive them: an ability that changes an effect's modifier in
// place changes it for every enemy holding it.
using EffectList = std::vector<std::shared_ptr<Enemy::Effect>>;

class ProjectileBehavior : public engine::Behaviour {
public:
    // The hit deals the player's Damage times this factor.
    float DamageMultiplier = 1;
    // The hit pushes the enemy away from the player.
    bool KickBack = false;
    // Whom the run's statistics credit with its hits; the ability that throws it sets it.
    DamageSource damageSource;

    // What an enemy receives when hit; empty after every Init (and before the first).
    const EffectList& Effects() const { return effects_; }
    void AddEffect(std::shared_ptr<Enemy::Effect> effect) { effects_.push_back(std::move(effect)); }

    // Starts a flight: forgets the effects of the last one, keeping the list's storage.
    virtual void Init() { effects_.clear(); }

private:
    EffectList effects_;
};

}  // namespace Halcyon::Abilities
