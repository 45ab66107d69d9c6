#pragma once
// Time Gazer, the guardian eye's evolution: the same field (field_ability.h), which also slows
// every enemy inside by slowDownMultiplier while it is in. All of them hold the one effect, whose
// factor is the level's at acquisition: a later level changes the field's radius and damage at
// once but leaves the slowing as it was. Its sound "Time Gazer" is paced after the frame.

#include <cstdint>
#include <memory>
#include <string>

#include "game/abilities/fields/field_ability.h"
#include "game/enemies/effect.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct TimeGazerAbilityLevel : AbilityLevel {
    float FieldRadius() const { return fieldRadius; }
    float SlowDownMultiplier() const { return slowDownMultiplier; }
    float Damage() const { return damage; }
    float DamageCooldown() const { return damageCooldown; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("fieldRadius", fieldRadius);
        f.Field("slowDownMultiplier", slowDownMultiplier);
        f.Field("damage", damage);
        f.Field("damageCooldown", damageCooldown);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float fieldRadius = 0.5f;        // world units; at least 0.1
    float slowDownMultiplier = 0.5f;  // speed factor of the enemies inside; at least 0.1
    float damage = 1;                // at least 0.1
    float damageCooldown = 1;        // seconds; at least 0
};

class TimeGazerAbilityData final : public GenericAbilityData<TimeGazerAbilityLevel> {
public:
    TimeGazerAbilityData() : GenericAbilityData(AbilityType::TimeGazer) {}
};

class TimeZoneAbilityBehavior final : public FieldAbility<TimeGazerAbilityData, TimeGazerAbilityLevel> {
public:
    static constexpr int32_t TIME_GAZER_HASH = Save::StringHash("Time Gazer");

    const std::shared_ptr<Enemy::Effect>& SlowDownEffect() const { return slowDownEffect; }

    void Init(const Abilities::AbilityData& data, int levelId) override;

protected:
    engine::Prefab VisualsTemplate() const override;
    int32_t SoundHash() const override { return TIME_GAZER_HASH; }
    bool SoundAfterFrame() const override { return true; }
    void OnEntered(Enemy::EnemyBehavior& enemy) override;
    void OnLeft(Enemy::EnemyBehavior& enemy) override;

private:
    std::shared_ptr<Enemy::Effect> slowDownEffect = std::make_shared<Enemy::Effect>(Enemy::EffectType::Speed, 1.f);
};

}  // namespace Halcyon::Abilities
