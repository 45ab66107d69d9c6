#pragma once
// The Steel Sword, the second basic weapon: bursts of slashes around the player, each turned
// toward the nearest enemy (slash_weapon.h). Every level change restarts the attack: the slashes
// showing go, and a new burst starts at once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/weapons/slash_weapon.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct SteelSwordWeaponAbilityLevel : SlashWeaponLevel {};

class SteelSwordWeaponAbilityData final : public GenericAbilityData<SteelSwordWeaponAbilityLevel> {
public:
    SteelSwordWeaponAbilityData() : GenericAbilityData(AbilityType::SteelSword) {}
};

class SwordWeaponAbilityBehavior final
    : public AbilityBehavior<SteelSwordWeaponAbilityData, SteelSwordWeaponAbilityLevel> {
public:
    static constexpr int32_t STEEL_SWORD_ATTACK_HASH = Save::StringHash("Steel Sword Attack");

    engine::Prefab slashTemplate;  // = the "Sword Slash"

    const SlashWeapon& weapon() const { return slashes_; }

    void Awake() override;
    void Clear() override;

protected:
    void SetAbilityLevel(int levelId) override;

private:
    void Disable();

    SlashWeapon slashes_{"Sword Slash", STEEL_SWORD_ATTACK_HASH};
    engine::CoroutineHandle abilityCoroutine;
};

}  // namespace Halcyon::Abilities
