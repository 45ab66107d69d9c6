#pragma once
// Lightning Amulet: series of strikes from the sky on random visible enemies near the player
// (lightning_strikes.h). The struck enemy takes the player's Damage x damage; every other enemy
// within additionalDamageRadius of it takes Damage x additionalDamage. Each strike plays
// "Lightning Amulet". A level change reaches the series at its next reading of the level.

#include <cstdint>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/lightning/lightning_strikes.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct LightningAmuletAbilityLevel : AbilityLevel {
    float Damage() const { return damage; }
    float AdditionalDamage() const { return additionalDamage; }
    float AdditionalDamageRadius() const { return additionalDamageRadius; }
    int LightningsCount() const { return lightningsCount; }
    float AbilityCooldown() const { return abilityCooldown; }
    float DurationBetweenHits() const { return durationBetweenHits; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("damage", damage);
        f.Field("additionalDamage", additionalDamage);
        f.Field("additionalDamageRadius", additionalDamageRadius);
        f.Field("lightningsCount", lightningsCount);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("durationBetweenHits", durationBetweenHits);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float damage = 1;                    // the strike on the target; at least 0.1
    float additionalDamage = 0.1f;       // the splash on every other enemy near it; at least 0.1
    float additionalDamageRadius = 0.01f;  // world units; at least 0.01
    int lightningsCount = 1;             // strikes per series; at least 1
    float abilityCooldown = 1;           // seconds, last strike to the next series' first, before the factor; above 0
    float durationBetweenHits = 0;       // seconds between strikes; at least 0
};

class LightningAmuletAbilityData final : public GenericAbilityData<LightningAmuletAbilityLevel> {
public:
    LightningAmuletAbilityData() : GenericAbilityData(AbilityType::LightningAmulet) {}
};

class LightningAmuletAbilityBehavior final : public AbilityBehavior<LightningAmuletAbilityData, LightningAmuletAbilityLevel> {
public:
    static constexpr int32_t LIGHTNING_AMULET_HASH = Save::StringHash("Lightning Amulet");

    engine::Prefab lightningTemplate;  // = the "Lightning Strike"
    LightningStrikes lightningPool;    // "Lightning ability particle"

    int StrikesLanded() const { return strikes_; }

    void Awake() override;
    void Init(const Abilities::AbilityData& data, int levelId) override;
    void Clear() override;

private:
    void Strike(Enemy::EnemyBehavior& target);

    engine::CoroutineHandle abilityCoroutine;
    int strikes_ = 0;
};

}  // namespace Halcyon::Abilities
