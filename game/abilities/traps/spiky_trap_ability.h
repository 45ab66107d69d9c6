#pragma once
// Spiky Trap, the magic rune's evolution: the rune's mines (mine_laying.h, "Spiky Trap Set Up"
// per batch), whose explosion also shoots spikesCount spikes in a ring at even angles from a
// random start (spiky_trap_behavior.h). No Clear of its own, as the rune.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;
class SpikyTrapBehavior;

struct SpikyTrapAbilityLevel : AbilityLevel {
    int MinesCount() const { return minesCount; }
    int SpikesCount() const { return spikesCount; }
    float AbilityCooldown() const { return abilityCooldown; }
    float MineSpawnRadius() const { return mineSpawnRadius; }
    float MineLifetime() const { return mineLifetime; }
    float Damage() const { return damage; }
    float SpikeDamage() const { return spikeDamage; }
    float MineSize() const { return mineSize; }
    float MineTriggerRadius() const { return mineTriggerRadius; }
    float MineDamageRadius() const { return mineDamageRadius; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("minesCount", minesCount);
        f.Field("spikesCount", spikesCount);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("mineSpawnRadius", mineSpawnRadius);
        f.Field("mineLifetime", mineLifetime);
        f.Field("damage", damage);
        f.Field("spikeDamage", spikeDamage);
        f.Field("mineSize", mineSize);
        f.Field("mineTriggerRadius", mineTriggerRadius);
        f.Field("mineDamageRadius", mineDamageRadius);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int minesCount = 1;            // at least 1
    int spikesCount = 6;           // spikes per explosion; at least 1
    float abilityCooldown = 7;     // at least 0.01
    float mineSpawnRadius = 0;     // at least 0
    float mineLifetime = 10;       // at least 0.01
    float damage = 10;             // at least 0.01
    float spikeDamage = 10;        // each spike; at least 0.01
    float mineSize = 1;            // at least 0.1
    float mineTriggerRadius = 1;   // at least 0.1
    float mineDamageRadius = 1;    // at least 0.1
};

class SpikyTrapAbilityData final : public GenericAbilityData<SpikyTrapAbilityLevel> {
public:
    SpikyTrapAbilityData() : GenericAbilityData(AbilityType::SpikyTrap) {}
};

class SpikyTrapAbilityBehavior final : public AbilityBehavior<SpikyTrapAbilityData, SpikyTrapAbilityLevel> {
public:
    static constexpr int32_t SPIKY_TRAP_SET_UP_HASH = Save::StringHash("Spiky Trap Set Up");

    engine::Prefab spikyTrapTemplate;  // = the "Spiky Trap"
    engine::Prefab spikeBehavior;      // = the "Trap Spike", a straight shot

    SpikyTrapAbilityBehavior();
    ~SpikyTrapAbilityBehavior() override;

    int MinesLaid() const { return laid_; }
    Pool::PoolComponent<SpikyTrapBehavior>* TrapPool() const { return trapPool.get(); }
    Pool::PoolComponent<SimplePlayerProjectileBehavior>* SpikePool() const { return spikePool.get(); }

    void Awake() override;
    void Init(const Abilities::AbilityData& data, int levelId) override;
    // Its mines go with it, laid or not: none is left to burst for an ability that is gone.
    void OnDestroy() override;

private:
    std::unique_ptr<Pool::PoolComponent<SpikyTrapBehavior>> trapPool;                  // "Spiky Trap Mine"
    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> spikePool;    // "Spiky Trap Mine Spike"
    engine::CoroutineHandle layingCoroutine;
    int laid_ = 0;
};

}  // namespace Halcyon::Abilities
