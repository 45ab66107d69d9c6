#pragma once
// AbilityClasses: the registry of the abilities that have their classes, by AbilityType. One
// Register line per behaviour class (Catalogues::Abilities()) brings its record class, which the
// catalogue reads that type's entry into, and its template, which adds the behaviour:
//
//   classes.Register<DamageAbilityBehavior>(AbilityType::Damage);
//
// A type without a registration still loads from the catalogue, as an UnbuiltAbilityData
// whose levels carry no parameters, and creating it is refused by name (CreateAbility).

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/abilities/ability_behavior.h"

namespace engine {
class GameObject;
}

namespace Halcyon::Abilities {

class AbilityClasses {
public:
    // Behavior derives from AbilityBehavior<T, K>; its record class T must fix `type`.
    template <class Behavior>
    void Register(Abilities::AbilityType type) {
        using Data = typename Behavior::DataType;
        if (Data().AbilityType() != type)
            throw std::logic_error("the record class registered for " + NameOf(type) + " is the one of " +
                                   NameOf(Data().AbilityType()));
        records_.Register(type, [] { return std::unique_ptr<AbilityData>(std::make_unique<Data>()); });
        behaviors_.Register(type, [](engine::GameObject& o) -> IAbilityBehavior& { return o.AddComponent<Behavior>(); });
    }

    bool Contains(Abilities::AbilityType type) const { return records_.Contains(type); }
    std::vector<Abilities::AbilityType> Keys() const { return records_.Keys(); }

    // A fresh record of the type's class, or an UnbuiltAbilityData when it has none.
    std::unique_ptr<AbilityData> MakeRecord(Abilities::AbilityType type) const;
    // Adds the type's behaviour to the object; a type without a class is a std::logic_error.
    IAbilityBehavior& AddBehavior(Abilities::AbilityType type, engine::GameObject& object) const;

private:
    engine::TypeRegistry<Abilities::AbilityType, std::unique_ptr<AbilityData>()> records_{"ability type"};
    engine::TypeRegistry<Abilities::AbilityType, IAbilityBehavior&(engine::GameObject&)> behaviors_{"ability type"};
};

}  // namespace Halcyon::Abilities
