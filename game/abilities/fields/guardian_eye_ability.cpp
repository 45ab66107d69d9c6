/*
 * Sets the lower limits of the level's values and supplies the look that the shared field
 * instantiates.
 */
#include "game/abilities/fields/guardian_eye_ability.h"

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/fields/fields_templates.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {

void GuardianEyeAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.AtLeast(fieldRadius, 0.1f, path + ".fieldRadius");
    check.AtLeast(damage, 0.1f, path + ".damage");
    // Zero is allowed: the due test is strict, so the field then hits on each frame whose time has
    // advanced.
    check.AtLeast(damageCooldown, 0, path + ".damageCooldown");
}

engine::Prefab GuardianEyeAbilityBehavior::VisualsTemplate() const { return Catalogues::Get().templates.Get(kGuardianEyeFieldTemplate); }

}  // namespace Halcyon::Abilities
