/*
 * Range checks for one boulder level: speed and size must be above 0, while zero roll or zero
 * damage is accepted.
 */
#include "game/abilities/bouncing/boulder_ability.h"

#include "engine/data/design_checks.h"

namespace Halcyon::Abilities {

void BoulderAbilityLevel::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(speed, 0, path + ".speed");
    check.AtLeast(angularSpeed, 0, path + ".angularSpeed");
    check.AtLeast(damage, 0, path + ".damage");
    check.Above(size, 0, path + ".size");
}

}  // namespace Halcyon::Abilities
