// The ability catalogue as it loads: each entry read into its type's record class, and every
// fault of the design data stopping the load with its file and JSON path.

#include "game/abilities/abilities_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "game/abilities/passive/cooldown_ability.h"
#include "game/abilities/passive/damage_ability.h"
#include "game/abilities/stars/shooting_stars_ability.h"

namespace Halcyon::Abilities {
namespace {

// Handed to Parse beside the catalogue text; the fault tests expect the DesignDataError to carry
// this same name back.
constexpr const char* kFile = "data/abilities.json";

// A small catalogue: the shooting star evolving with Haste into the void star, and Haste.
constexpr const char* kStarLevel = R"({"damage": 1, "abilityCooldown": 2, "projectileLifetime": 1, "projectilesCount": 2, "radius": 2.5, "angularSpeed": -200})";
// A void star level is written without the abilityCooldown and projectileLifetime that a shooting
// star level carries, and it has to load that way.
constexpr const char* kVoidLevel = R"({"damage": 1, "projectilesCount": 2, "radius": 2.5, "angularSpeed": -200})";

// The parts of the catalogue a fault case may replace. The defaults together must load without
// error, because each case spoils one part and counts on the rest being sound.
struct Texts {
    std::string starLevels = std::string("[") + kStarLevel + ", " + kStarLevel + ", " + kStarLevel + "]";
    std::string starFlags = R"("isActiveAbility": true, "isWeaponAbility": false)";
    // Required levels are indexes from 0. Level 2 is the last of the three star levels and 0 the
    // first of Haste, so raising the 2 to 3 is already one past the table.
    std::string voidNeeds = R"([{"abilityType": "ShootingStar", "requiredAbilityLevel": 2, "shouldRemoveAfterEvolution": true},
                                   {"abilityType": "Cooldown", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": false}])";
    std::string hasteType = "Cooldown";
    std::string hasteTitle = "Haste";
    // Only the active flag stands here, since Catalogue appends isWeaponAbility to this entry
    // itself. A case that replaces it must not add that key again.
    std::string hasteFlags = R"("isActiveAbility": false)";
    std::string hasteLevels = R"([{"cooldownMultiplier": 0.9}, {"cooldownMultiplier": 0.8}])";
};

// Pastes its arguments into the JSON unescaped and unchecked, which is what lets a fault reach the
// parser. The flags are bare key and value pairs without outer commas, while needs and levels are
// whole arrays. The type also forms the icon and template names, so "Cooldown" gives
// "icon_Cooldown" and "Ability Cooldown".
std::string Entry(const std::string& type, const std::string& title, const std::string& flags, bool evolution,
                  const std::string& needs, const std::string& levels) {
    return R"({"type": ")" + type + R"(", "title": ")" + title + R"(", "description": "Does a thing.", "icon": "icon_)" + type +
           R"(", "templateObject": "Ability )" + type + R"(", )" + flags + R"(, "isEndgameAbility": false, "isEvolution": )" +
           (evolution ? "true" : "false") + R"(, "evolutionRequirements": )" + needs + R"(, "levels": )" + levels + "}";
}

// The order of the entries is fixed: shooting star 0, void star 1, Haste 2. The expected paths,
// such as abilities[2].type, and the lookup by index rely on it, so a new entry belongs at the
// end.
std::string Catalogue(const Texts& t) {
    return R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1.2,
        "aquiredAbilityWeightMultiplier": 1.2, "lessAbilitiesOfTypeWeightMultiplier": 1.2, "evolutionAbilityWeightMultiplier": 10,
        "requiredForEvolutionWeightMultiplier": 1.2, "abilities": [)" +
           Entry("ShootingStar", "Shooting Star", t.starFlags, false, "[]", t.starLevels) + ", " +
           Entry("VoidStar", "Void Star", R"("isActiveAbility": true, "isWeaponAbility": false)", true, t.voidNeeds,
                 std::string("[") + kVoidLevel + ", " + kVoidLevel + "]") +
           ", " + Entry(t.hasteType, t.hasteTitle, t.hasteFlags + R"(, "isWeaponAbility": false)", false, "[]", t.hasteLevels) + "]}";
}

TEST(AbilitiesDatabaseTest, ReadsEachEntryIntoTheRecordClassOfItsType) {
    AbilitiesDatabase db;
    db.Parse(Catalogue({}), kFile);
    ASSERT_EQ(db.AbilitiesCount(), 3);
    // The pointer form of dynamic_cast gives null both when the type is not found and when the
    // record is of another class, so the next check covers both.
    const auto* haste = dynamic_cast<const CooldownAbilityData*>(db.GetAbility(AbilityType::Cooldown));
    ASSERT_NE(haste, nullptr);
    ASSERT_EQ(haste->LevelsCount(), 2);
    EXPECT_FLOAT_EQ(haste->GetLevel(1).CooldownMultiplier(), 0.8f);
    const auto* star = dynamic_cast<const ShootingStarAbilityData*>(db.GetAbility(AbilityType::ShootingStar));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->LevelsCount(), 3);
    EXPECT_FLOAT_EQ(star->GetLevel(2).AngularSpeed(), -200);
    // A type the catalogue does not list is answered with null, not with an exception.
    EXPECT_EQ(db.GetAbility(AbilityType::Damage), nullptr);
    // The lookup by index and the lookup by type must lead to the same object, so addresses are
    // compared and not contents.
    EXPECT_EQ(&db.GetAbility(1), db.GetAbility(AbilityType::VoidStar));
}

// The entry says isWeaponAbility is false and the loaded record still answers true: for a wand the
// record's class decides, not the file.
TEST(AbilitiesDatabaseTest, AWeaponRecordIsAlwaysAWeapon) {
    AbilitiesDatabase db;
    db.Parse(R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5, "firstLevelsActiveAbilityWeightMultiplier": 1.2,
        "aquiredAbilityWeightMultiplier": 1.2, "lessAbilitiesOfTypeWeightMultiplier": 1.2, "evolutionAbilityWeightMultiplier": 10,
        "requiredForEvolutionWeightMultiplier": 1.2, "abilities": [)" +
                 Entry("WoodenWand", "Wooden Wand", R"("isActiveAbility": true, "isWeaponAbility": false)", false, "[]",
                       R"([{"abilityCooldown": 1, "projectileSpeed": 8, "damage": 2, "projectileSize": 1, "projectileLifetime": 2}])") +
                 "]}",
             kFile);
    EXPECT_TRUE(db.GetAbility(AbilityType::WoodenWand)->IsWeaponAbility());
}

// A record whose type was set wrongly (by an edit, or a copy of another) gets its class's back.
TEST(AbilitiesDatabaseTest, ARecordGetsItsClassTypeBack) {
    DamageAbilityData record;
    // Any type other than Damage would do here; FixIdentity has to overwrite it.
    record.type = AbilityType::XP;
    record.FixIdentity();
    EXPECT_EQ(record.AbilityType(), AbilityType::Damage);
}

TEST(AbilitiesDatabaseTest, TheFirstRecordOfATypeIsTheOneFound) {
    AbilitiesDatabase db;  // built in code: a loaded catalogue refuses the second one
    // Both records have the type Damage and differ only in their factor, so the 1.5 found below
    // shows that the lookup stopped at the first.
    for (float factor : {1.5f, 2.5f}) {
        auto record = std::make_unique<DamageAbilityData>();
        record->levels.push_back({});
        record->levels.back().damageMultiplier = factor;
        // The list takes over the record here, so its level has to be filled in before the move.
        db.abilities.push_back({std::move(record)});
    }
    const auto* found = dynamic_cast<const DamageAbilityData*>(db.GetAbility(AbilityType::Damage));
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->GetLevel(0).DamageMultiplier(), 1.5f);
}

TEST(AbilitiesDatabaseTest, ALevelPastTheTableIsAnErrorNamingTheAbility) {
    AbilitiesDatabase db;
    db.Parse(Catalogue({}), kFile);
    const AbilityData& haste = *db.GetAbility(AbilityType::Cooldown);
    // Haste has levels 0 and 1, so these are the nearest indexes on either side of the table.
    for (int level : {-1, 2}) {
        try {
            haste.GetLevel(level);
            ADD_FAILURE() << level;
        } catch (const std::out_of_range& e) {
            // The message names the ability by its type, Cooldown, and not by its title, Haste.
            EXPECT_NE(std::string(e.what()).find("Cooldown has no level " + std::to_string(level)), std::string::npos) << e.what();
        }
    }
}

// One way to spoil the catalogue and the error it must cause. The path has to match exactly, while
// says need only occur somewhere in the message; an empty says matches every message and leaves
// the path to decide. As spoil is a plain function pointer, its lambdas cannot capture anything.
struct BadCatalogue {
    const char* fault;
    void (*spoil)(Texts&);
    const char* path;
    const char* says;
};
// GoogleTest finds this through the parameter's namespace and prints the fault's name in place of
// the struct's raw bytes, so it must stay in the same namespace as BadCatalogue.
void PrintTo(const BadCatalogue& c, std::ostream* out) { *out << c.fault; }

class AbilitiesDatabaseFaultTest : public ::testing::TestWithParam<BadCatalogue> {};

// Spoils a fresh set of texts for each case, so no fault leaks into the next one. A catalogue that
// loads in spite of its fault fails the test through FAIL.
TEST_P(AbilitiesDatabaseFaultTest, StopsTheLoadWithItsPath) {
    Texts t;
    GetParam().spoil(t);
    AbilitiesDatabase db;
    try {
        db.Parse(Catalogue(t), kFile);
        FAIL() << "loaded";
    } catch (const engine::DesignDataError& e) {
        EXPECT_EQ(e.file(), kFile);
        EXPECT_EQ(e.path(), GetParam().path);
        EXPECT_NE(std::string(e.what()).find(GetParam().says), std::string::npos) << e.what();
    }
}

// Some cases break more than they name, and the expected path fixes which fault is reported first.
// Renaming Haste's type to Teleport also leaves the void star needing an unlisted Cooldown, yet
// abilities[2].type must be reported and not abilities[1]. Likewise an empty star table is
// reported before the requirement for its level 2. TypeListedTwice swaps levels and flags too, so
// that the repeated type is met in an otherwise fitting entry. The fault names become test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, AbilitiesDatabaseFaultTest,
    ::testing::Values(
        BadCatalogue{"EmptyLevelTable", [](Texts& t) { t.starLevels = "[]"; }, "abilities[0].levels", "at least one level"},
        BadCatalogue{"UnknownType", [](Texts& t) { t.hasteType = "Teleport"; }, "abilities[2].type", "Teleport"},
        BadCatalogue{"TypeListedTwice", [](Texts& t) { t.hasteType = "ShootingStar"; t.hasteLevels = std::string("[") + kStarLevel + "]"; t.hasteFlags = R"("isActiveAbility": true)"; },
                     "abilities[2].type", ""},
        BadCatalogue{"PassiveMarkedActive", [](Texts& t) { t.hasteFlags = R"("isActiveAbility": true)"; },
                     "abilities[2].isActiveAbility", "passive"},
        BadCatalogue{"LevelOutOfItsBounds", [](Texts& t) { t.hasteLevels = R"([{"cooldownMultiplier": 1.5}])"; },
                     "abilities[2].levels[0].cooldownMultiplier", "1.5"},
        BadCatalogue{"ParameterTheLevelDoesNotHave",
                     [](Texts& t) { t.starLevels = R"([{"damage": 1, "abilityCooldown": 2, "projectileLifetime": 1, "projectilesCount": 2,
                                                        "radius": 2.5, "angularSpeed": -200, "speed": 3}])"; },
                     "abilities[0].levels[0].speed", ""},
        BadCatalogue{"TitleOfThreeWords", [](Texts& t) { t.hasteTitle = "Very Great Haste"; }, "abilities[2].title", "two words"},
        BadCatalogue{"EvolutionNeedsAnAbilityNotListed",
                     [](Texts& t) { t.voidNeeds = R"([{"abilityType": "Magnet", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": false}])"; },
                     "abilities[1].evolutionRequirements[0].abilityType", "Magnet"},
        BadCatalogue{"EvolutionNeedsALevelPastTheLast",
                     [](Texts& t) { t.voidNeeds = R"([{"abilityType": "ShootingStar", "requiredAbilityLevel": 3, "shouldRemoveAfterEvolution": true}])"; },
                     "abilities[1].evolutionRequirements[0].requiredAbilityLevel", "3"},
        BadCatalogue{"EvolutionWithoutRequirements", [](Texts& t) { t.voidNeeds = "[]"; },
                     "abilities[1].evolutionRequirements", "evolution"}),
    [](const ::testing::TestParamInfo<BadCatalogue>& info) { return std::string(info.param.fault); });

TEST(AbilitiesDatabaseTest, AnIconThatIsNoSpriteIsRefusedWithItsPath) {
    AbilitiesDatabase db;
    // The catalogue itself parses without error; the icon names are put to the test only by
    // CheckReferences.
    db.Parse(Catalogue({}), kFile);
    // Accepts every name but Haste's icon, so the error can only point at entry 2.
    engine::NameReference sprites{"a sprite", [](std::string_view name) { return name != "icon_Cooldown"; }};
    try {
        db.CheckReferences(sprites);
        FAIL() << "accepted";
    } catch (const engine::DesignDataError& e) {
        EXPECT_EQ(e.path(), "abilities[2].icon");
    }
}

}  // namespace
}  // namespace Halcyon::Abilities
