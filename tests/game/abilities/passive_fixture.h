#pragma once
// A run of the real "Game" scene with abilities made from a small catalogue of the test's own,
// whose level tables the tests know: each entry's template is the shipped one of its type, so
// what is created is what the game creates.

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/ability_creation.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {

class AbilityRunTest : public StageRunTest {
protected:
    // One entry of the type with its levels (a JSON array); kind flags as the type's number says.
    static std::string Entry(Abilities::AbilityType type, const std::string& levels) {
        std::string name = Abilities::NameOf(type);
        bool endgame = Abilities::KindOf(type) == Abilities::AbilityKind::Endgame;
        return R"({"type": ")" + name + R"(", "title": "T", "description": "D.", "icon": "coin", "templateObject": "Ability )" +
               name + R"(", "isActiveAbility": false, "isWeaponAbility": false, "isEndgameAbility": )" + (endgame ? "true" : "false") +
               R"(, "isEvolution": false, "evolutionRequirements": [], "levels": )" + levels + "}";
    }
    // The record of the one entry, read as the game reads its catalogue.
    const Abilities::AbilityData& Record(Abilities::AbilityType type, const std::string& levels) {
        auto db = std::make_unique<Abilities::AbilitiesDatabase>();
        db->Parse(R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1,
            "aquiredAbilityWeightMultiplier": 1, "lessAbilitiesOfTypeWeightMultiplier": 1, "evolutionAbilityWeightMultiplier": 1,
            "requiredForEvolutionWeightMultiplier": 1, "abilities": [)" + Entry(type, levels) + "]}",
                  "data/abilities.json");
        databases_.push_back(std::move(db));
        return databases_.back()->GetAbility(0);
    }
    engine::Ref<Abilities::IAbilityBehavior> Create(const Abilities::AbilityData& record, int level = 0) {
        engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(record, level);
        EXPECT_TRUE(ability) << Abilities::NameOf(record.AbilityType());
        return ability;
    }
    // Brings the player's health down to that share of its maximum.
    void HurtTo(float share) {
        float hp = Player().HP(), target = Player().MaxHP() * share;
        Player().TakeDamage((hp - target) / Player().DamageReductionMultiplier());
        ASSERT_NEAR(Player().HP(), target, 1e-3f);
    }

    std::vector<std::unique_ptr<Abilities::AbilitiesDatabase>> databases_;
};

}  // namespace Halcyon::testing
