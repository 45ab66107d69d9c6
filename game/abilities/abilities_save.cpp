/*
 * Keeps a working list of abilities apart from the serialized one. The first access builds the
 * working list from savedAbilities, later reads and edits touch only the working list, and Flush
 * copies it back. Edits therefore reach savedAbilities only through Flush, and running Init again
 * discards those not flushed.
 */
#include "game/abilities/abilities_save.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Halcyon::Abilities {

void AbilitiesSave::Init() {
    abilitiesLevels_.clear();
    for (const AbilitySave& saved : savedAbilities) {
        auto number = static_cast<std::int32_t>(saved.abilityType);
        if (!AbilityTypeOf(number) || saved.level < 0) {
            engine::Log::Warning("The saved ability " + std::to_string(number) + " at level " + std::to_string(saved.level) +
                                 (AbilityTypeOf(number) ? " names no level" : " is not an ability of this game") + "; it is dropped");
            continue;
        }
        // Find sees only entries already accepted, so a repeat merges into the first one's place:
        // levels 3 then 5 leave one entry at level 5.
        if (AbilitySave* earlier = Find(saved.abilityType)) {
            engine::Log::Warning("The ability " + NameOf(saved.abilityType) + " is saved twice; the higher level is kept");
            earlier->level = std::max(earlier->level, saved.level);
            continue;
        }
        abilitiesLevels_.push_back(saved);
    }
    initialized_ = true;
}

void AbilitiesSave::InitIfNeeded() {
    if (!initialized_) Init();
}

// Does not initialize, since Init itself calls it. The pointer goes into the vector, so adding or
// removing entries can invalidate it.
AbilitiesSave::AbilitySave* AbilitiesSave::Find(AbilityType type) {
    auto it = std::find_if(abilitiesLevels_.begin(), abilitiesLevels_.end(),
                           [type](const AbilitySave& s) { return s.abilityType == type; });
    return it == abilitiesLevels_.end() ? nullptr : &*it;
}

std::vector<AbilityType> AbilitiesSave::GetSavedAbilities() {
    InitIfNeeded();
    std::vector<AbilityType> types;
    for (const AbilitySave& s : abilitiesLevels_) types.push_back(s.abilityType);
    return types;
}

int AbilitiesSave::GetAbilityLevel(AbilityType type) {
    InitIfNeeded();
    const AbilitySave* saved = Find(type);
    return saved ? saved->level : -1;
}

void AbilitiesSave::SetAbilityLevel(AbilityType type, int level) {
    // Must come before the edit, or a later first-time Init would clear it.
    InitIfNeeded();
    if (AbilitySave* saved = Find(type)) saved->level = level;
    else abilitiesLevels_.emplace_back(type, level);
}

void AbilitiesSave::RemoveAbility(AbilityType type) {
    InitIfNeeded();
    std::erase_if(abilitiesLevels_, [type](const AbilitySave& s) { return s.abilityType == type; });
}

void AbilitiesSave::Clear() {
    abilitiesLevels_.clear();
    savedAbilities.clear();
    pendingChoices = 0;
    initialized_ = true;
}

void AbilitiesSave::Flush() {
    // Without this, flushing before any access would overwrite the loaded abilities with an empty
    // list.
    InitIfNeeded();
    savedAbilities = abilitiesLevels_;
}

}  // namespace Halcyon::Abilities
