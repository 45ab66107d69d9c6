#pragma once
// Guardian Eye: a force field round the player that hurts every enemy inside at a fixed rate
// (field_ability.h), with the sound "Guardian Eye" at most every 5 s.

#include <cstdint>
#include <string>

#include "game/abilities/fields/field_ability.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct GuardianEyeAbilityLevel : AbilityLevel {
    float FieldRadius() const { return fieldRadius; }
    float Damage() const { return damage; }
    float DamageCooldown() const { return damageCooldown; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("fieldRadius", fieldRadius);
        f.Field("damage", damage);
        f.Field("damageCooldown", damageCooldown);
    }
    void Validate(const engine::DesignChecks& check, const std::string& path) const;

    float fieldRadius = 0.5f;    // world units; at least 0.1
    float damage = 1;            // each hit; at least 0.1
    float damageCooldown = 1;    // seconds between hits on one enemy, before the factor; at least 0
};

class GuardianEyeAbilityData final : public GenericAbilityData<GuardianEyeAbilityLevel> {
public:
    GuardianEyeAbilityData() : GenericAbilityData(AbilityType::GuardianEye) {}
};

class GuardianEyeAbilityBehavior final : public FieldAbility<GuardianEyeAbilityData, GuardianEyeAbilityLevel> {
public:
    static constexpr int32_t GUARDIAN_EYE_HASH = Save::StringHash("Guardian Eye");

protected:
    engine::Prefab VisualsTemplate() const override;
    int32_t SoundHash() const override { return GUARDIAN_EYE_HASH; }
};

}  // namespace Halcyon::Abilities
