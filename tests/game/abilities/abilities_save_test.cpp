// The run's abilities in the save: kept in acquisition order with their levels, written as the
// file stores them, read back into a continued run that gets its stats back, cleared for a new
// run, and a damaged record trimmed to what this game has.

#include "game/abilities/abilities_save.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/serialization/record_text.h"
#include "game/abilities/ability_manager.h"
#include "game/abilities/passive/damage_ability.h"
#include "game/abilities/passive/move_speed_ability.h"
#include "game/content/catalogues.h"
#include "game/flow/currency_save.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_database.h"
#include "game/foundation/save/save_manager.h"
#include "tests/game/abilities/passive_fixture.h"

namespace Halcyon {
namespace {

using Abilities::AbilitiesSave;
using Abilities::AbilityType;

// Raising the wand from level 0 to 3 after Damage was added must change its entry in place. Moving
// it to the end would alter the order that GetSavedAbilities returns.
TEST(AbilitiesSaveTest, KeepsTheAcquisitionOrderAndEachAbilitysLatestLevel) {
    AbilitiesSave save;
    save.SetAbilityLevel(AbilityType::WoodenWand, 0);
    save.SetAbilityLevel(AbilityType::Damage, 0);
    save.SetAbilityLevel(AbilityType::WoodenWand, 3);
    EXPECT_EQ(save.GetSavedAbilities(), (std::vector<AbilityType>{AbilityType::WoodenWand, AbilityType::Damage}));
    EXPECT_EQ(save.GetAbilityLevel(AbilityType::WoodenWand), 3);
    // Level 0 is a real level, the first one, so an ability that is not owned has to answer -1.
    EXPECT_EQ(save.GetAbilityLevel(AbilityType::Magnet), -1) << "not owned";
    save.Flush();
    // Types are stored as numbers, and the entries follow acquisition, not the numbers: 1000
    // stands before 102. Changing an enum value would therefore change what existing saves mean.
    EXPECT_EQ(engine::ToRecordText(save), R"({"savedAbilities":[{"abilityType":1000,"level":3},{"abilityType":102,"level":0}],"pendingChoices":0})");
}

TEST(AbilitiesSaveTest, RemovingAndClearingForgetTheAbilities) {
    AbilitiesSave save;
    // The text leaves out pendingChoices, which must still be written back as 0 below.
    engine::ReadRecordText(R"({"savedAbilities":[{"abilityType":1000,"level":7},{"abilityType":105,"level":1}]})", save);
    save.RemoveAbility(AbilityType::WoodenWand);
    EXPECT_EQ(save.GetAbilityLevel(AbilityType::WoodenWand), -1);
    EXPECT_EQ(save.GetSavedAbilities(), std::vector<AbilityType>{AbilityType::Cooldown});
    // Each change is flushed before the record is turned into text, here and again after Clear.
    save.Flush();
    EXPECT_EQ(engine::ToRecordText(save), R"({"savedAbilities":[{"abilityType":105,"level":1}],"pendingChoices":0})");
    save.Clear();
    EXPECT_TRUE(save.GetSavedAbilities().empty());
    save.Flush();
    EXPECT_EQ(engine::ToRecordText(save), R"({"savedAbilities":[],"pendingChoices":0})");
}

// Cooldown is read at levels 1, 4 and 2. The result is 4, so neither the first nor the last entry
// simply wins, and it stays ahead of the wand because its first entry did.
TEST(AbilitiesSaveTest, AnAbilitySavedTwiceKeepsItsHigherLevelInItsFirstPlace) {
    AbilitiesSave save;
    engine::ReadRecordText(R"({"savedAbilities":[{"abilityType":105,"level":1},{"abilityType":1000,"level":0},
        {"abilityType":105,"level":4},{"abilityType":105,"level":2}]})", save);
    EXPECT_EQ(save.GetSavedAbilities(), (std::vector<AbilityType>{AbilityType::Cooldown, AbilityType::WoodenWand}));
    EXPECT_EQ(save.GetAbilityLevel(AbilityType::Cooldown), 4);
}

TEST(AbilitiesSaveTest, ADamagedRecordKeepsOnlyAbilitiesOfThisGame) {
    // Set up before the record is read, so that no warning about it is missed.
    engine::LogCapture log;
    AbilitiesSave save;
    // Three kinds of damage at once: 555 is no known type, 103 has a negative level, and 102 comes
    // twice, with the lower level last. Only Damage at level 2 may remain, and each fault must
    // leave a warning of its own.
    engine::ReadRecordText(R"({"savedAbilities":[{"abilityType":555,"level":1},{"abilityType":102,"level":2},
        {"abilityType":103,"level":-4},{"abilityType":102,"level":0}]})", save);
    EXPECT_EQ(save.GetSavedAbilities(), std::vector<AbilityType>{AbilityType::Damage});
    EXPECT_EQ(save.GetAbilityLevel(AbilityType::Damage), 2) << "the higher of two entries";
    EXPECT_TRUE(log.Contains("The saved ability 555 at level 1 is not an ability of this game", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("The saved ability 103 at level -4", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("The ability Damage is saved twice", engine::LogLevel::Warning));
}

// What a damaged file may hold in place of an entry: each is dropped, none is taken for the
// ability numbered 0 at level 0, and the readable entries around it stay in their order.
TEST(AbilitiesSaveTest, AnEntryWhoseTypeOrLevelCannotBeReadIsDroppedNotTakenForTheFirstAbility) {
    struct Damaged {
        const char* fault;
        const char* entry;
    };
    // A value close to a valid one is not repaired: 1000.5 is not cut down to 1000, and the text
    // "3" is not read as the number 3.
    for (Damaged c : {Damaged{"TypeByName", R"({"abilityType":"WoodenWand","level":1})"}, Damaged{"TypeMissing", R"({"level":2})"},
                      Damaged{"FractionalType", R"({"abilityType":1000.5,"level":1})"},
                      Damaged{"LevelMissing", R"({"abilityType":1001})"}, Damaged{"LevelAsText", R"({"abilityType":1001,"level":"3"})"},
                      Damaged{"NotAnObject", "7"}, Damaged{"Null", "null"}}) {
        engine::LogCapture log;
        AbilitiesSave save;
        // The damaged entry is put between two sound ones, so a reader that gave up at the fault
        // would lose Cooldown, and one that filled in defaults would show a third ability.
        engine::ReadRecordText(std::string(R"({"savedAbilities":[{"abilityType":102,"level":2},)") + c.entry +
                                   R"(,{"abilityType":105,"level":0}]})",
                               save);
        EXPECT_EQ(save.GetSavedAbilities(), (std::vector<AbilityType>{AbilityType::Damage, AbilityType::Cooldown})) << c.fault;
        EXPECT_EQ(save.GetAbilityLevel(AbilityType::Damage), 2) << c.fault;
        EXPECT_TRUE(log.Contains("it is dropped", engine::LogLevel::Warning)) << c.fault;
    }
}

// A record that is not even an object starts empty, and the save's other records are untouched.
TEST(AbilitiesSaveTest, AnUnreadableRecordLosesNoOtherRecord) {
    engine::LogCapture log;
    Save::SaveDatabase database;
    // The abilities cell holds a JSON array where an object is expected, and it lies between the
    // two sound cells, so the one after it is also shown to survive.
    for (auto [key, text] : {std::pair{Save::Keys::Gold.name(), R"({"amount":250})"},
                             std::pair{Save::Keys::AbilitiesSave.name(), R"([{"abilityType":1000,"level":2}])"},
                             std::pair{Save::Keys::Stage.name(), R"({"isPlaying":true,"time":42.5,"xpLevel":4,"xp":1.5})"}})
        database.saveCells.push_back(
            std::make_shared<Save::SaveCell>(Save::SaveCell::FromText(Save::StringHash(key), text, true)));
    // The cells have to be in place before Init, and the records are asked for only after it.
    database.Init();
    // The broken record still yields a save object, an empty one, so the result can be used
    // without a null check here.
    EXPECT_TRUE(database.GetSave(Save::Keys::AbilitiesSave)->GetSavedAbilities().empty());
    EXPECT_EQ(database.GetSave(Save::Keys::Gold)->Amount(), 250);
    EXPECT_EQ(database.GetSave(Save::Keys::Stage)->XPLEVEL, 4);
    EXPECT_FLOAT_EQ(database.GetSave(Save::Keys::Stage)->Time, 42.5f);
    // Exactly one error also shows that the gold and stage records were read without one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "the one unreadable record";
}

// A run is left with its passives saved; continued, it starts from the base stats and the ability
// manager gets them back by acquiring the saved abilities at their saved levels.
class ContinuedAbilitiesTest : public testing::AbilityRunTest {};

TEST_F(ContinuedAbilitiesTest, AContinuedRunGetsItsPassivesStatsBack) {
    StartUnarmedRun();
    // Taken before any passive is added, as the products below are measured against these two
    // values.
    const float baseDamage = Player().Damage(), baseSpeed = Player().Speed();
    auto& manager = *StageController::AbilityManager();
    // The reference form of dynamic_cast throws if the record is of another class, so a wrong type
    // ends the test here. Both records are read again after the second run has started, so they
    // must outlive the first run.
    const auto& power = dynamic_cast<const Abilities::DamageAbilityData&>(*manager.GetAbilityData(AbilityType::Damage));
    const auto& shoes = dynamic_cast<const Abilities::MoveSpeedAbilityData&>(*manager.GetAbilityData(AbilityType::MoveSpeed));
    manager.AddAbility(power, 1);
    manager.AddAbility(shoes, 0);
    // Makes sure the passive worked in the first run; otherwise the comparison after continuing
    // would prove nothing.
    ASSERT_FLOAT_EQ(Player().Damage(), baseDamage * power.GetLevel(1).DamageMultiplier());
    auto save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    ASSERT_EQ(save->GetAbilityLevel(AbilityType::Damage), 1);

    GameController::LoadMainMenu();
    // Leaving the stage takes some frames. The loop ends as soon as the stage controller is gone
    // and gives up after 60 frames, so a stage that never closes cannot hang the test.
    for (int i = 0; i < 60 && StageController::instance; ++i) Frames(1);
    // Cleared before StartRun, so that the second run starts without a testing preset.
    Content::SetTestingPreset(nullptr);
    StartRun(0, 0, 30);
    // The manager is asked for anew, because the reference taken above belongs to the run that was
    // left. The order must be that of acquisition, Damage first.
    EXPECT_EQ(StageController::AbilityManager()->GetAquiredAbilityTypes(),
              (std::vector<AbilityType>{AbilityType::Damage, AbilityType::MoveSpeed}));
    // The multiplier must apply exactly once to the base value. If the old stats were carried over
    // and the passive acquired on top, the damage would hold the multiplier squared: 1.5 would
    // become 2.25.
    EXPECT_FLOAT_EQ(Player().Damage(), baseDamage * power.GetLevel(1).DamageMultiplier());
    EXPECT_FLOAT_EQ(Player().Speed(), baseSpeed * shoes.GetLevel(0).SpeedMultiplier());
}

}  // namespace
}  // namespace Halcyon
