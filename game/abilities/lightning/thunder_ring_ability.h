#pragma once
// Thunder Ring, the lightning amulet's evolution: the amulet's strike series (lightning_strikes.h)
// without splash; the struck enemy takes the player's Damage x damage, and ballLightningCount
// ball lightnings burst from it in a ring at even angles from a random start (shot_ring.h), each
// a straight "Ball Lightning" shot dealing Damage x ballDamage that does not knock back. Each
// strike plays "Thunder Ring Strike".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/lightning/lightning_strikes.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior;

struct ThunderRingAbilityLevel : AbilityLevel {
    float Damage() const { return damage; }
    float BallDamage() const { return ballDamage; }
    int LightningsCount() const { return lightningsCount; }
    int BallLightningCount() const { return ballLightningCount; }
    float AbilityCooldown() const { return abilityCooldown; }
    float DurationBetweenHits() const { return durationBetweenHits; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("damage", damage);
        f.Field("ballDamage", ballDamage);
        f.Field("lightningsCount", lightningsCount);
        f.Field("ballLightningCount", ballLightningCount);
        f.Field("abilityCooldown", abilityCooldown);
        f.Field("durationBetweenHits", durationBetweenHits);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float damage = 1;             // the strike; at least 0.1
    float ballDamage = 1;         // each ball lightning; at least 0.1
    int lightningsCount = 1;      // strikes per series; at least 1
    int ballLightningCount = 1;   // balls per strike; at least 1
    float abilityCooldown = 1;    // seconds, as the amulet's; above 0
    float durationBetweenHits = 0;  // seconds; at least 0
};

class ThunderRingAbilityData final : public GenericAbilityData<ThunderRingAbilityLevel> {
public:
    ThunderRingAbilityData() : GenericAbilityData(AbilityType::ThunderRing) {}
};

class ThunderRingAbilityBehavior final : public AbilityBehavior<ThunderRingAbilityData, ThunderRingAbilityLevel> {
public:
    static constexpr int32_t THUNDER_RING_STRIKE_HASH = Save::StringHash("Thunder Ring Strike");

    engine::Prefab lightningTemplate;      // = the "Thunder Strike"
    engine::Prefab ballLightningTemplate;  // = the "Ball Lightning", a straight shot
    LightningStrikes lightningPool;        // "Ball Lightning ability particle"

    ThunderRingAbilityBehavior();
    ~ThunderRingAbilityBehavior() override;

    int StrikesLanded() const { return strikes_; }

    void Awake() override;
    void Init(const Abilities::AbilityData& data, int levelId) override;
    void Clear() override;

    std::unique_ptr<Pool::PoolComponent<SimplePlayerProjectileBehavior>> ballLightningPool;  // "Ball Lightning Secondary Projectile"

private:
    void Strike(Enemy::EnemyBehavior& target);

    engine::CoroutineHandle abilityCoroutine;
    int strikes_ = 0;
};

}  // namespace Halcyon::Abilities
