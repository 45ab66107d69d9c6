#pragma once
// The Ancient Scepter, the wand's evolution: the wand's attack (bolt_weapon.h) with its own level
// table, heavier bolts and sound. Every level change restarts the attack: the bolts in flight go,
// and a new one leaves at once.

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/weapons/bolt_weapon.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct ScepterWeaponAbilityLevel : BoltWeaponLevel {};

class ScepterWeaponAbilityData final : public GenericAbilityData<ScepterWeaponAbilityLevel> {
public:
    ScepterWeaponAbilityData() : GenericAbilityData(AbilityType::AncientScepter) {}
};

class ScepterWeaponAvilityBehavior final
    : public AbilityBehavior<ScepterWeaponAbilityData, ScepterWeaponAbilityLevel> {
public:
    static constexpr int32_t SEPTER_PROJECTILE_LAUNCH_HASH = Save::StringHash("Septer Projectile Launch");

    engine::Prefab projectileTemplate;  // = the "Scepter Bolt"

    const BoltWeapon& weapon() const { return bolts_; }

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Disable();

    BoltWeapon bolts_{"Scepter Projectile", SEPTER_PROJECTILE_LAUNCH_HASH};
    engine::CoroutineHandle abilityCoroutine;
};

}  // namespace Halcyon::Abilities
