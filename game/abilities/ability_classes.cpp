/*
 * Serves records and behaviours from two registries that one Register call fills together, which
 * is why checking the record registry is enough before asking for either.
 */
#include "game/abilities/ability_classes.h"

namespace Halcyon::Abilities {

std::unique_ptr<AbilityData> AbilityClasses::MakeRecord(Abilities::AbilityType type) const {
    if (!Contains(type)) return std::make_unique<UnbuiltAbilityData>(type);
    return records_.Create(type);
}

IAbilityBehavior& AbilityClasses::AddBehavior(Abilities::AbilityType type, engine::GameObject& object) const {
    if (!Contains(type)) throw std::logic_error("no behaviour class is registered for the ability " + NameOf(type));
    return behaviors_.Create(type, object);
}

}  // namespace Halcyon::Abilities
