/*
 * Gives a run its starting abilities: the saved ones when it is continued, else a single weapon
 * from the catalogue. The weapon is also the fallback for a continued run with an empty record or
 * no save manager.
 */
#include "game/abilities/weapon_choice_stand_in.h"

#include "engine/core/log.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/abilities_save.h"
#include "game/abilities/ability_creation.h"
#include "game/abilities/preset_abilities.h"
#include "game/flow/preset_data.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Abilities {
namespace {

// False when the record lists nothing to restore.
bool RestoreSavedAbilities(const AbilitiesDatabase& catalogue) {
    if (!Save::SaveManager::instance) return false;
    std::shared_ptr<AbilitiesSave> save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    std::vector<AbilityType> owned = save->GetSavedAbilities();
    for (AbilityType type : owned) {
        const AbilityData* record = catalogue.GetAbility(type);
        // One unknown type does not stop the others from being restored.
        if (record) CreateAbility(*record, save->GetAbilityLevel(type));
        else engine::Log::Error("The saved ability " + NameOf(type) + " is not in the catalogue; it was not restored");
    }
    // Tells what was listed, not what was made: a skipped ability still counts as restored here.
    return !owned.empty();
}

void GrantFirstWeapon(const AbilitiesDatabase& catalogue) {
    for (int i = 0; i < catalogue.AbilitiesCount(); ++i) {
        const AbilityData& record = catalogue.GetAbility(i);
        if (!record.IsWeaponAbility() || record.IsEvolution()) continue;
        PresetData weapon;
        // The preset holds the type as a plain integer, hence the cast; the 0 is the level.
        weapon.abilities.push_back({static_cast<std::int32_t>(record.AbilityType()), 0});
        GrantPresetAbilities(weapon, catalogue);
        return;
    }
    engine::Log::Error("The ability catalogue has no weapon; the run starts without one");
}

}  // namespace

void GrantAbilitiesUntilWeaponChoice(const AbilitiesDatabase& catalogue, bool continuedRun) {
    // The record is read for a continued run only; a new run goes straight to the first weapon.
    if (continuedRun && RestoreSavedAbilities(catalogue)) return;
    GrantFirstWeapon(catalogue);
}

}  // namespace Halcyon::Abilities
