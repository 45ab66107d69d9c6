#pragma once
// SpikyTrapBehavior: a spiky trap's mine (mine_behavior.h), whose explosion also shoots
// spikesCount spikes from the spike pool in a ring (shot_ring.h), each dealing the player's
// Damage x spikeDamage without knock-back; it plays "Spiky Trap Explosion".

#include <cstdint>

#include "game/abilities/traps/mine_behavior.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
template <class T>
class Pool;
}

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;
struct SpikyTrapAbilityLevel;

class SpikyTrapBehavior : public MineBehavior {
public:
    static constexpr int32_t SPIKY_TRAP_EXPLOSION_HASH = Save::StringHash("Spiky Trap Explosion");

    void SetData(const SpikyTrapAbilityLevel& stage, Pool::Pool<SimplePlayerProjectileBehavior>& spikesPool);

    int SpikesCount() const { return spikesCount; }
    float SpikeDamageMultiplier() const { return spikeDamageMultiplier; }

protected:
    void Burst() override;
    int32_t ExplosionSound() const override { return SPIKY_TRAP_EXPLOSION_HASH; }

private:
    Pool::Pool<SimplePlayerProjectileBehavior>* spikesPool = nullptr;  // the ability's, which outlives its mines' blasts
    int spikesCount = 6;
    float spikeDamageMultiplier = 10;
};

}  // namespace Halcyon::Abilities
