/*
 * Turns a preset's list into live abilities and a matching save record. Each entry goes from
 * number to type, to catalogue record, to created ability, and an entry that fails a step is left
 * out while the rest go on. Without a save manager the abilities are still created, just not
 * recorded.
 */
#include "game/abilities/preset_abilities.h"

#include <memory>

#include "engine/core/log.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/abilities_save.h"
#include "game/abilities/ability_creation.h"
#include "game/flow/preset_data.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Abilities {

std::vector<engine::Ref<IAbilityBehavior>> GrantPresetAbilities(const PresetData& preset, const AbilitiesDatabase& catalogue) {
    std::shared_ptr<AbilitiesSave> save =
        Save::SaveManager::instance ? Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave) : nullptr;
    if (save) save->Clear();
    std::vector<engine::Ref<IAbilityBehavior>> granted;
    for (const AbilityDev& listed : preset.Abilities()) {
        std::optional<AbilityType> type = AbilityTypeOf(listed.abilityType);
        const AbilityData* record = type ? catalogue.GetAbility(*type) : nullptr;
        if (!record) {
            engine::Log::Error("The preset's ability " + std::to_string(listed.abilityType) + " is not in the catalogue; it was not granted");
            continue;
        }
        engine::Ref<IAbilityBehavior> ability = CreateAbility(*record, listed.level);
        if (!ability) continue;
        // Written only once creation has succeeded, so the save never names an ability from this
        // list that could not be made.
        if (save) save->SetAbilityLevel(*type, listed.level);
        granted.push_back(ability);
    }
    return granted;
}

}  // namespace Halcyon::Abilities
