/*
 * Connects a BoltWeapon to the ability's life cycle: the pool is made in Awake, the firing loop
 * restarts on each SetAbilityLevel, and Clear stops it before destroying the pool.
 */
#include "game/abilities/weapons/wand_weapon_ability.h"

#include "engine/core/prefab_registry.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {
constexpr int kPoolSize = 50;
}

void WandWeaponAbilityBehavior::Awake() {
    // A template assigned beforehand is kept; the catalogue's is used only when there is none.
    if (!projectileTemplate) projectileTemplate = Catalogues::Get().templates.Get(kPlayerBoltTemplate);
    bolts_.CreatePool(projectileTemplate, kPoolSize);
}

void WandWeaponAbilityBehavior::SetAbilityLevel(int levelId) {
    AbilityBehavior::SetAbilityLevel(levelId);
    Disable();
    bolts_.damageSource = DamageSourceId();
    abilityCoroutine = StartCoroutine(bolts_.FiringLoop(AbilityLevel()));
}

void WandWeaponAbilityBehavior::Disable() {
    // Takes back the bolts only; without the stop that follows, the loop would go on firing.
    bolts_.Disable();
    StopCoroutine(abilityCoroutine);
}

void WandWeaponAbilityBehavior::Clear() {
    Disable();
    bolts_.DestroyPool();
    AbilityBehavior::Clear();
}

}  // namespace Halcyon::Abilities
