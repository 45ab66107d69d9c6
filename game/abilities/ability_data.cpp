/*
 * Holds the parts of a record that do not depend on its level class.
 */
#include "game/abilities/ability_data.h"

namespace Halcyon::Abilities {

// Visiting the fields can overwrite type, so it is restored from classType_, which is set at
// construction. The weapon flag is only raised here: a record of another kind keeps the value it
// had.
void AbilityData::FixIdentity() {
    type = classType_;
    AbilityKind kind = KindOf(type);
    if (kind == AbilityKind::Weapon || kind == AbilityKind::WeaponEvolution) isWeaponAbility = true;
}

void AbilityData::FieldsAfterType(engine::FieldVisitor& f) {
    f.Field("title", title);
    f.Field("description", description);
    f.Field("icon", icon);
    f.Field("templateObject", templateObject);
    f.Field("isActiveAbility", isActiveAbility);
    f.Field("isWeaponAbility", isWeaponAbility);
    f.Field("isEndgameAbility", isEndgameAbility);
    f.Field("isEvolution", isEvolution);
    f.Field("evolutionRequirements", evolutionRequirements);
    LevelFields(f);
}

void AbilityData::NoSuchLevel(int index) const {
    throw std::out_of_range(NameOf(type) + " has no level " + std::to_string(index) + " (it has " +
                            std::to_string(LevelsCount()) + ")");
}

}  // namespace Halcyon::Abilities
