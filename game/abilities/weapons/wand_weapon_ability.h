#pragma once
// The Wooden Wand, the first basic weapon: bolts at the nearest enemy (bolt_weapon.h). Every level
// change restarts the attack: the bolts in flight go, and a new one leaves at once.

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/weapons/bolt_weapon.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct WoodenWandWeaponAbilityLevel : BoltWeaponLevel {};

class WoodenWandWeaponAbilityData final : public GenericAbilityData<WoodenWandWeaponAbilityLevel> {
public:
    WoodenWandWeaponAbilityData() : GenericAbilityData(AbilityType::WoodenWand) {}
};

class WandWeaponAbilityBehavior final
    : public AbilityBehavior<WoodenWandWeaponAbilityData, WoodenWandWeaponAbilityLevel> {
public:
    static constexpr int32_t WAND_PROJECTILE_LAUNCH_HASH = Save::StringHash("Wand Projectile Launch");

    engine::Prefab projectileTemplate;  // = the "Player Bolt"

    const BoltWeapon& weapon() const { return bolts_; }

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Disable();

    BoltWeapon bolts_{"Wand Projectiule", WAND_PROJECTILE_LAUNCH_HASH};
    engine::CoroutineHandle abilityCoroutine;
};

}  // namespace Halcyon::Abilities
