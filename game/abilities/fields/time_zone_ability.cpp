#include "game/abilities/fields/time_zone_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/fields/fields_templates.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {

void TimeGazerAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(fieldRadius, 0.1f, path + ".fieldRadius");
    check.AtLeast(slowDownMultiplier, 0.1f, path + ".slowDownMultiplier");
    check.AtLeast(damage, 0.1f, path + ".damage");
    check.AtLeast(damageCooldown, 0, path + ".damageCooldown");
}

engine::Prefab TimeZoneAbilityBehavior::VisualsTemplate() const { return Catalogues::Get().templates.Get(kTimeGazerFieldTemplate); }

void TimeZoneAbilityBehavior::Init(const Abilities::AbilityData& data, int levelId) {
    FieldAbility::Init(data, levelId);
    if (Data()) slowDownEffect->SetModifier(AbilityLevel().slowDownMultiplier);
}

// A hit on entry that killed the enemy has already let it go: a dead one is not slowed, so the
// effect cannot follow it back out of its pool.
void TimeZoneAbilityBehavior::OnEntered(Enemy::EnemyBehavior& enemy) {
    if (enemy.IsAlive()) enemy.AddEffect(slowDownEffect);
}

void TimeZoneAbilityBehavior::OnLeft(Enemy::EnemyBehavior& enemy) { enemy.RemoveEffect(slowDownEffect); }

}  // namespace Halcyon::Abilities
