#pragma once
// The ability catalogue, data/abilities.json: the capacities and draw weights of the level-up
// draw, and every ability of the game in the order the draws walk them. Each entry is read into
// the record class its type has registered (Catalogues::Abilities()); a type whose classes are
// not built yet is still listed, with levels that carry no parameters ({}).
//
//   {"activeAbilitiesCapacity": 5, ..., "abilities": [
//     {"type": "Damage", "title": "Power", "description": "...", "icon": "ability_damage",
//      "templateObject": "Damage Ability", "isActiveAbility": false, "isWeaponAbility": false,
//      "isEndgameAbility": false, "isEvolution": false, "evolutionRequirements": [],
//      "levels": [{"damageMultiplier": 1.15}, ...]}]}
//
// Loading checks, beyond the strict reading: the bounds of the settings and of every level, a
// level table that is not empty, the flags against the kind the type's number gives, ids and
// template names used once, and every evolution requirement naming an entry and one of its levels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/abilities/ability_data.h"

namespace engine {
struct NameReference;
}

namespace Halcyon::Abilities {

// A pair the level-up draw weighs.
struct WeightedAbility {
    const AbilityData* abilityData = nullptr;
    float weight = 0;
};

// One element of the list: the type picks the record class the rest of the entry is read into.
struct AbilityEntry {
    std::unique_ptr<AbilityData> record;
    void Fields(engine::FieldVisitor& f);
};

class AbilitiesDatabase {
public:
    int ActiveAbilitiesCapacity() const { return activeAbilitiesCapacity; }
    int PassiveAbilitiesCapacity() const { return passiveAbilitiesCapacity; }
    float FirstLevelsActiveAbilityWeightMultiplier() const { return firstLevelsActiveAbilityWeightMultiplier; }
    float AquiredAbilityWeightMultiplier() const { return aquiredAbilityWeightMultiplier; }
    float LessAbilitiesOfTypeWeightMultiplier() const { return lessAbilitiesOfTypeWeightMultiplier; }
    float EvolutionAbilityWeightMultiplier() const { return evolutionAbilityWeightMultiplier; }
    float RequiredForEvolutionWeightMultiplier() const { return requiredForEvolutionWeightMultiplier; }
    int AbilitiesCount() const { return int(abilities.size()); }

    // No range check: callers keep the index in range.
    const AbilityData& GetAbility(int index) const { return *abilities[size_t(index)].record; }
    // The first entry of that type in list order, or null.
    const AbilityData* GetAbility(AbilityType type) const;

    // Reads data/abilities.json and validates it. Throws engine::DesignDataError.
    void Load();
    // Reads and validates a catalogue text; `file` is only used in errors.
    void Parse(std::string_view text, const std::string& file);
    void Validate(const std::string& file) const;
    // Every icon is a sprite.
    void CheckReferences(const engine::NameReference& sprites) const;

    void Fields(engine::FieldVisitor& f);

    int activeAbilitiesCapacity = 5;
    int passiveAbilitiesCapacity = 5;
    float firstLevelsActiveAbilityWeightMultiplier = 1.2f;
    float aquiredAbilityWeightMultiplier = 1.2f;
    float lessAbilitiesOfTypeWeightMultiplier = 1.2f;
    float evolutionAbilityWeightMultiplier = 10;
    float requiredForEvolutionWeightMultiplier = 1.2f;
    std::vector<AbilityEntry> abilities;
};

}  // namespace Halcyon::Abilities
