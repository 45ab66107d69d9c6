/*
 * Builds an ability component from its record. Both refusals come before the template is
 * instantiated, so a refused request leaves no stray object behind.
 */
#include "game/abilities/ability_creation.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "game/abilities/ability_classes.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {

engine::Ref<IAbilityBehavior> CreateAbility(const AbilityData& data, int levelId) {
    std::string name = NameOf(data.AbilityType());
    if (!Catalogues::AbilityClasses().Contains(data.AbilityType())) {
        engine::Log::Error("The ability " + name + " has no behaviour class yet; it was not created");
        return {};
    }
    // Levels are indexes: a table of five accepts 0 to 4 and refuses 5, and an empty table refuses
    // every level.
    if (levelId < 0 || levelId >= data.LevelsCount()) {
        engine::Log::Error("The ability " + name + " has no level " + std::to_string(levelId) + " (levels 0 to " +
                           std::to_string(data.LevelsCount() - 1) + "); it was not created");
        return {};
    }
    engine::GameObject& object = Catalogues::Get().templates.Get(data.TemplateObject()).Instantiate();
    auto* ability = object.GetComponent<IAbilityBehavior>();
    ability->Init(data, levelId);
    return ability;
}

}  // namespace Halcyon::Abilities
