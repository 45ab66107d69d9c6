// The shipped weapon records: what their evolutions require, level tables that grow and leave
// each evolution stronger than its weapon's last level, and bad level data refused with its path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/data/design_data.h"
#include "game/abilities/abilities_database.h"
#include "game/abilities/weapons/sacred_blade_ability.h"
#include "game/abilities/weapons/scepter_weapon_ability.h"
#include "game/abilities/weapons/sword_weapon_ability.h"
#include "game/abilities/weapons/wand_weapon_ability.h"
#include "game/content/catalogues.h"

namespace Halcyon::Abilities {
namespace {

// Checks the weapon entries of the ability catalogue from two sides: the loaded game data, and
// small catalogues built in memory with one fault each. The first two tests fetch records through
// the fixture, which loads the shared catalogues once for the suite, and compare each evolution
// with the weapon it grows from, first by requirements and then by damage per second worked out
// from the level tables. The last test leaves the shared catalogues alone: it parses its own text
// into a fresh database per case and expects an error that carries the file name and the exact
// path of the bad field.
class WeaponCatalogueTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The catalogues are shared by the whole process, so
    // a suite that finds them loaded keeps them and does not load them again.
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    // The type must be in the catalogue, as the result is a reference. The check is an EXPECT
    // because gtest's ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    static const AbilityData& Shipped(AbilityType type) {
        const AbilityData* record = Catalogues::Get().abilities.GetAbility(type);
        EXPECT_NE(record, nullptr) << NameOf(type);
        return *record;
    }
};

// An evolution needs its weapon at the weapon's last level, which it then replaces, and a
// passive, which stays; the weapon names that passive too, since the level-up draw reads it there.
TEST_F(WeaponCatalogueTest, AnEvolutionNeedsItsWeaponAtTheLastLevelAndAPassiveThatStays) {
    struct Case {
        AbilityType evolution, weapon, passive;
    } cases[] = {{AbilityType::AncientScepter, AbilityType::WoodenWand, AbilityType::Cooldown},
                 {AbilityType::SacredBlade, AbilityType::SteelSword, AbilityType::Damage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.evolution));
        const AbilityData& evolution = Shipped(c.evolution);
        const AbilityData& weapon = Shipped(c.weapon);
        EXPECT_TRUE(evolution.IsEvolution());
        EXPECT_TRUE(evolution.IsWeaponAbility());
        // Fatal on a mismatch, because entries 0 and 1 are read next. Their order matters too: the
        // weapon comes first, the passive second.
        ASSERT_EQ(evolution.EvolutionRequirements().size(), 2u);
        const EvolutionRequirement& needsWeapon = evolution.EvolutionRequirements()[0];
        EXPECT_EQ(needsWeapon.AbilityType(), c.weapon);
        // Levels count from 0, so a weapon with five levels must be required at level 4.
        EXPECT_EQ(needsWeapon.RequiredAbilityLevel(), weapon.LevelsCount() - 1);
        EXPECT_TRUE(needsWeapon.ShouldRemoveAfterEvolution());
        const EvolutionRequirement& needsPassive = evolution.EvolutionRequirements()[1];
        EXPECT_EQ(needsPassive.AbilityType(), c.passive);
        // Level 0 is the first level, so merely holding the passive is enough.
        EXPECT_EQ(needsPassive.RequiredAbilityLevel(), 0);
        EXPECT_FALSE(needsPassive.ShouldRemoveAfterEvolution());
        ASSERT_EQ(weapon.EvolutionRequirements().size(), 1u);
        EXPECT_EQ(weapon.EvolutionRequirements()[0].AbilityType(), c.passive);
        // The weapon has a requirement listed and still is no evolution, so a non-empty list alone
        // does not mark one.
        EXPECT_FALSE(weapon.IsEvolution());
        EXPECT_TRUE(weapon.IsWeaponAbility());
    }
}

// Damage per second on one enemy (the player's damage taken as 1): a bolt per cooldown; the
// slashes of a burst per cooldown (a slash hits every enemy in its area, waves not counted).
float BoltDps(const BoltWeaponLevel& l) { return l.damage / l.abilityCooldown; }
// Three slashes of damage 2 on a cooldown of 2 give 3 * 2 / 2 = 3. The cooldown runs from one
// burst's start to the next, so timeBetweenSlashes does not enter the sum.
float SlashDps(const SlashWeaponLevel& l) { return float(l.slashesCount) * l.damage / l.abilityCooldown; }

// Element i belongs to level i. The cast is unchecked, so pass only records whose levels are
// BoltWeaponLevel, here the wand and the scepter.
std::vector<float> BoltTable(const AbilityData& record) {
    std::vector<float> dps;
    for (int i = 0; i < record.LevelsCount(); ++i) dps.push_back(BoltDps(static_cast<const BoltWeaponLevel&>(record.GetLevel(i))));
    return dps;
}
// Takes the sword and the sacred blade alike, which relies on the blade's levels also being
// SlashWeaponLevel.
std::vector<float> SlashTable(const AbilityData& record) {
    std::vector<float> dps;
    for (int i = 0; i < record.LevelsCount(); ++i) dps.push_back(SlashDps(static_cast<const SlashWeaponLevel&>(record.GetLevel(i))));
    return dps;
}

TEST_F(WeaponCatalogueTest, EveryLevelHitsHarderAndEachEvolutionOutdoesItsWeaponsLastLevel) {
    struct Case {
        const char* what;
        std::vector<float> weapon, evolution;
    } cases[] = {
        {"wand and scepter", BoltTable(Shipped(AbilityType::WoodenWand)), BoltTable(Shipped(AbilityType::AncientScepter))},
        {"sword and sacred blade", SlashTable(Shipped(AbilityType::SteelSword)), SlashTable(Shipped(AbilityType::SacredBlade))},
    };
    // The growth is strict, so two equal neighbouring levels fail. The comparison starts at level
    // 1, since level 0 has nothing before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::vector<float>* table : {&c.weapon, &c.evolution})
            for (size_t i = 1; i < table->size(); ++i) EXPECT_GT((*table)[i], (*table)[i - 1]) << "level " << i;
        // Compares only the two ends of the table: from 2 to 10 is a growth of 5, inside the 4.5
        // to 5.5 band. Both tables need at least one level for front and back.
        float growth = c.weapon.back() / c.weapon.front();
        EXPECT_GE(growth, 4.5f) << "the last level about five times the first";
        EXPECT_LE(growth, 5.5f);
        // A weapon ending at 10 needs an evolution that starts at 12 or more.
        EXPECT_GE(c.evolution.front(), 1.2f * c.weapon.back()) << "the evolution clearly stronger from its first level";
    }
}

// Level data that would stall or silence a weapon stops the load with its path.
TEST_F(WeaponCatalogueTest, LevelDataThatWouldStallOrSilenceAWeaponIsRefusedWithItsPath) {
    // Each level departs from a usable one in a single field, so the expected path can only mean
    // that field. The last case leaves the field out instead of giving it a bad value.
    struct Case {
        const char* what;
        const char* type;
        const char* level;
        const char* path;
    } cases[] = {
        {"a wand without cooldown", "WoodenWand",
         R"({"abilityCooldown": 0, "projectileSpeed": 5, "damage": 1, "projectileSize": 1, "projectileLifetime": 1})",
         "abilities[0].levels[0].abilityCooldown"},
        {"a bolt that never flies", "WoodenWand",
         R"({"abilityCooldown": 1, "projectileSpeed": 0, "damage": 1, "projectileSize": 1, "projectileLifetime": 1})",
         "abilities[0].levels[0].projectileSpeed"},
        {"a bolt without lifetime", "WoodenWand",
         R"({"abilityCooldown": 1, "projectileSpeed": 5, "damage": 1, "projectileSize": 1, "projectileLifetime": 0})",
         "abilities[0].levels[0].projectileLifetime"},
        {"a sword without slashes", "SteelSword",
         R"({"abilityCooldown": 1, "slashesCount": 0, "damage": 1, "slashSize": 1, "timeBetweenSlashes": 0.1})",
         "abilities[0].levels[0].slashesCount"},
        {"a slash of no size", "SteelSword",
         R"({"abilityCooldown": 1, "slashesCount": 1, "damage": 1, "slashSize": 0, "timeBetweenSlashes": 0.1})",
         "abilities[0].levels[0].slashSize"},
        {"slashes spaced back in time", "SteelSword",
         R"({"abilityCooldown": 1, "slashesCount": 1, "damage": 1, "slashSize": 1, "timeBetweenSlashes": -0.1})",
         "abilities[0].levels[0].timeBetweenSlashes"},
        {"a wave that heals", "SacredBlade",
         R"({"abilityCooldown": 1, "slashesCount": 1, "damage": 1, "waveDamage": -1, "slashSize": 1, "timeBetweenSlashes": 0.1})",
         "abilities[0].levels[0].waveDamage"},
        {"a blade level without its wave", "SacredBlade",
         R"({"abilityCooldown": 1, "slashesCount": 1, "damage": 1, "slashSize": 1, "timeBetweenSlashes": 0.1})",
         "abilities[0].levels[0].waveDamage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches three parts of the text together: the isEvolution flag, the requirement list
        // and the extra sword entry.
        bool evolution = std::string(c.type) == "SacredBlade";
        // An evolution's weapon is listed after it, so the faulty entry stays the first.
        std::string needs = evolution ? R"([{"abilityType": "SteelSword", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": true}])" : "[]";
        // The sword's one level is valid, and level 0 is also its last, as the requirement asks.
        // The leading comma belongs to this piece, so the basic weapons' text stays valid JSON
        // when it is empty.
        std::string sword = evolution ? R"(, {"type": "SteelSword", "title": "T", "description": "D.", "icon": "coin", "templateObject": "T",
            "isActiveAbility": true, "isWeaponAbility": true, "isEndgameAbility": false, "isEvolution": false, "evolutionRequirements": [],
            "levels": [{"abilityCooldown": 1, "slashesCount": 1, "damage": 1, "slashSize": 1, "timeBetweenSlashes": 0.1}]})" : "";
        // The faulty level is the only one in its entry, which is why the expected paths begin
        // with abilities[0].levels[0].
        std::string text = R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1,
            "aquiredAbilityWeightMultiplier": 1, "lessAbilitiesOfTypeWeightMultiplier": 1, "evolutionAbilityWeightMultiplier": 1,
            "requiredForEvolutionWeightMultiplier": 1, "abilities": [{"type": ")" +
                           std::string(c.type) + R"(", "title": "T", "description": "D.", "icon": "coin", "templateObject": "T",
            "isActiveAbility": true, "isWeaponAbility": true, "isEndgameAbility": false, "isEvolution": )" +
                           (evolution ? "true" : "false") + R"(, "evolutionRequirements": )" + needs + R"(, "levels": [)" + c.level + "]}" + sword + "]}";
        AbilitiesDatabase db;
        try {
            db.Parse(text, "data/abilities.json");
            // Reached only when Parse accepts the bad level. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::DesignDataError& e) {
            // This is the name handed to Parse along with the text. The path must match exactly,
            // so a refusal over some other field fails the case as well.
            EXPECT_EQ(e.file(), "data/abilities.json");
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

}  // namespace
}  // namespace Halcyon::Abilities
