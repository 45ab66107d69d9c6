/*
 * Drives one SlashWeapon without a callback: Awake makes its pool, SetAbilityLevel swaps the
 * running loop for one on the new level, and Clear ends the attack before the pool is destroyed.
 */
#include "game/abilities/weapons/sword_weapon_ability.h"

#include "engine/core/prefab_registry.h"
#include "game/abilities/weapons/weapon_templates.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 50;
}

void SwordWeaponAbilityBehavior::Awake() {
    if (!slashTemplate) slashTemplate = Catalogues::Get().templates.Get(kSwordSlashTemplate);
    slashes_.CreatePool(slashTemplate, kPoolSize);
}

void SwordWeaponAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    Disable();
    // Set before the loop starts, as each slash copies the weapon's damage source when it is made.
    slashes_.damageSource = DamageSourceId();
    abilityCoroutine = StartCoroutine(slashes_.FiringLoop(AbilityLevel()));
}

void SwordWeaponAbilityBehavior::Disable() {
    slashes_.Disable();
    StopCoroutine(abilityCoroutine);
}

void SwordWeaponAbilityBehavior::Clear() {
    Disable();
    slashes_.DestroyPool();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
