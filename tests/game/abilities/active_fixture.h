#pragma once
// The active abilities on the weapons' headless stage (weapon_fixture.h: real enemies standing
// where the tests put them, the player, physics and scheduler), made from records of the test's
// own whose level tables the tests know; each record's template is the shipped one of its type.
// An evolution's catalogue also lists the passive it needs.

#include <memory>
#include <string>
#include <vector>

#include "game/abilities/abilities_database.h"
#include "tests/game/abilities/weapons/weapon_fixture.h"

namespace Halcyon::testing {

class ActiveAbilityTest : public WeaponTest {
protected:
    const Abilities::AbilityData& Active(Abilities::AbilityType type, const std::string& levels) {
        bool evolution = Abilities::KindOf(type) == Abilities::AbilityKind::Evolution;
        std::string name = Abilities::NameOf(type);
        std::string needs = evolution ? R"([{"abilityType": "Damage", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": false}])" : "[]";
        std::string entries = R"({"type": ")" + name + R"(", "title": "T", "description": "D.", "icon": "coin", "templateObject": "Ability )" +
                              name + R"(", "isActiveAbility": true, "isWeaponAbility": false, "isEndgameAbility": false, "isEvolution": )" +
                              (evolution ? "true" : "false") + R"(, "evolutionRequirements": )" + needs + R"(, "levels": )" + levels + "}";
        if (evolution)
            entries += R"(, {"type": "Damage", "title": "T", "description": "D.", "icon": "coin", "templateObject": "Ability Damage",
                "isActiveAbility": false, "isWeaponAbility": false, "isEndgameAbility": false, "isEvolution": false,
                "evolutionRequirements": [], "levels": [{"damageMultiplier": 1}]})";
        auto db = std::make_unique<Abilities::AbilitiesDatabase>();
        db->Parse(R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1,
            "aquiredAbilityWeightMultiplier": 1, "lessAbilitiesOfTypeWeightMultiplier": 1, "evolutionAbilityWeightMultiplier": 1,
            "requiredForEvolutionWeightMultiplier": 1, "abilities": [)" + entries + "]}",
                  "data/abilities.json");
        catalogues_.push_back(std::move(db));
        return *catalogues_.back()->GetAbility(type);
    }

    // The same level `n` times over (an ability to upgrade without its values changing).
    static std::string Levels(const std::string& level, int n = 1) {
        std::string text = "[";
        for (int i = 0; i < n; ++i) text += (i ? ", " : "") + level;
        return text + "]";
    }

    static float Distance(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b); }

private:
    std::vector<std::unique_ptr<Abilities::AbilitiesDatabase>> catalogues_;
};

}  // namespace Halcyon::testing
