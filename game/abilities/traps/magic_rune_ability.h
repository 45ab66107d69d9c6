#pragma once
// Magic Rune: rune mines laid round the player (mine_laying.h), minesCount a batch ("Magic Rune
// Setup"), that explode when an enemy steps on them or at the end of their lifetime, hurting
// every enemy within their radius (magic_rune_mine_behavior.h). Mines keep the level they were
// laid with; a new level reaches the next batch. The ability has no Clear of its own: clearing it
// destroys its object, its laying loop and its mines with it.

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

class MagicRuneMineBehavior;

struct MagicRuneAbilityLevel : AbilityLevel {
    int MinesCount() const { return minesCount; }
    float AbilityCooldown() const { return abilityCooldown; }
    float MineSpawnRadius() const { return mineSpawnRadius; }
    float MineLifetime() const { return mineLifetime; }
    float Damage() const { return damage; }
    float MineSize() const { return mineSize; }
    float MineTriggerRadius() const { return mineTriggerRadius; }
    float MineDamageRadius() const { return mineDamageRadius; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("minesCount", minesCount);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("mineSpawnRadius", mineSpawnRadius);
        f.Field("mineLifetime", mineLifetime);
        f.Field("damage", damage);
        f.Field("mineSize", mineSize);
        f.Field("mineTriggerRadius", mineTriggerRadius);
        f.Field("mineDamageRadius", mineDamageRadius);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    int minesCount = 1;            // mines per batch; at least 1
    float abilityCooldown = 7;     // seconds between batches, before the factor; at least 0.01
    float mineSpawnRadius = 0;     // world units; at least 0
    float mineLifetime = 10;       // seconds; at least 0.01
    float damage = 10;             // the explosion; at least 0.01
    float mineSize = 1;            // scale, before the size factor; at least 0.1
    float mineTriggerRadius = 1;   // world units; at least 0.1
    float mineDamageRadius = 1;    // world units, before the size factor; at least 0.1
};

class MagicRuneAbilityData final : public GenericAbilityData<MagicRuneAbilityLevel> {
public:
    MagicRuneAbilityData() : GenericAbilityData(AbilityType::MagicRune) {}
};

class MagicRuneAbilityBehavior final : public AbilityBehavior<MagicRuneAbilityData, MagicRuneAbilityLevel> {
public:
    static constexpr int32_t MAGIC_RUNE_SETUP_HASH = Save::StringHash("Magic Rune Setup");

    engine::Prefab runeMineTemplate;  // = the "Rune Mine"

    MagicRuneAbilityBehavior();
    ~MagicRuneAbilityBehavior() override;

    int MinesLaid() const { return laid_; }
    Pool::PoolComponent<MagicRuneMineBehavior>* MinePool() const { return minePool.get(); }

    void Awake() override;
    void Init(const Abilities::AbilityData& data, int levelId) override;
    // Its mines go with it, laid or not: none is left to burst for an ability that is gone.
    void OnDestroy() override;

private:
    std::unique_ptr<Pool::PoolComponent<MagicRuneMineBehavior>> minePool;  // "Magic Rune Ability"
    engine::CoroutineHandle layingCoroutine;
    int laid_ = 0;
};

}  // namespace Halcyon::Abilities
