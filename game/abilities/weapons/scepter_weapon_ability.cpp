/*
 * Drives one BoltWeapon: Awake gives it a pool, SetAbilityLevel restarts its firing loop with the
 * new level, and Clear stops the loop before the pool goes.
 */
#include "game/abilities/weapons/scepter_weapon_ability.h"

#include "engine/core/prefab_registry.h"
#include "game/abilities/weapons/weapon_templates.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 50;
}

void ScepterWeaponAvilityBehavior::Awake() {
    if (!projectileTemplate) projectileTemplate = Catalogues::Get().templates.Get(kScepterBoltTemplate);
    bolts_.CreatePool(projectileTemplate, kPoolSize);
}

void ScepterWeaponAvilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    // Has to run before abilityCoroutine is assigned below, which overwrites the handle needed to
    // stop the old loop.
    Disable();
    bolts_.damageSource = DamageSourceId();
    abilityCoroutine = StartCoroutine(bolts_.FiringLoop(AbilityLevel()));
}

void ScepterWeaponAvilityBehavior::Disable() {
    bolts_.Disable();
    StopCoroutine(abilityCoroutine);
}

void ScepterWeaponAvilityBehavior::Clear() {
    Disable();
    bolts_.DestroyPool();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
