// A testing preset starts a run with its abilities: each made at its level in the real Game
// scene, firing from the first frame, and written into the run's abilities record in its place.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/abilities/abilities_save.h"
#include "game/abilities/weapons/wand_weapon_ability.h"
#include "game/flow/preset_data.h"
#include "game/foundation/save/save_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;

class PresetWeaponTest : public StageRunTest {};

TEST_F(PresetWeaponTest, ARunStartsWithThePresetsAbilitiesAtTheirLevelsInTheirPlaceOfTheSavedOnes) {
    auto save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    save->SetAbilityLevel(AbilityType::Magnet, 3);  // left by an earlier run
    auto preset = std::make_shared<PresetData>();
    preset->abilities = {{int32_t(AbilityType::WoodenWand), 2}, {int32_t(AbilityType::Damage), 1}};
    Content::SetTestingPreset(preset);
    StartRun();
    engine::GameObject* object = engine::GameObject::Find("Ability WoodenWand");
    ASSERT_NE(object, nullptr);
    auto* wand = object->GetComponent<Abilities::WandWeaponAbilityBehavior>();
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->LevelId(), 2);
    EXPECT_GE(wand->weapon().ShotsFired(), 1) << "the wand fires from the run's first frame";
    EXPECT_NE(engine::GameObject::Find("Ability Damage"), nullptr);
    EXPECT_EQ(save->GetSavedAbilities(), (std::vector<AbilityType>{AbilityType::WoodenWand, AbilityType::Damage}));
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::WoodenWand), 2);
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::Damage), 1);
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::Magnet), -1);
}

// Until the weapon choice: a new run without a preset gets the catalogue's first weapon, and its
// record lists that alone; a continued run gets back what its record lists, at the saved levels.
TEST_F(PresetWeaponTest, WithoutAPresetANewRunGetsTheFirstWeaponAndTheRecordListsItAlone) {
    auto save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    save->SetAbilityLevel(AbilityType::Magnet, 3);  // left by an earlier run
    StartRun();
    engine::GameObject* object = engine::GameObject::Find("Ability WoodenWand");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Abilities::WandWeaponAbilityBehavior>()->LevelId(), 0);
    EXPECT_EQ(engine::GameObject::Find("Ability SteelSword"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Ability Magnet"), nullptr);
    EXPECT_EQ(save->GetSavedAbilities(), std::vector<AbilityType>{AbilityType::WoodenWand});
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::WoodenWand), 0);
}

TEST_F(PresetWeaponTest, AContinuedRunGetsItsSavedAbilitiesBackAndSkipsALevelTheCatalogueLacks) {
    engine::LogCapture log;
    auto save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    save->Clear();
    save->SetAbilityLevel(AbilityType::SteelSword, 3);
    save->SetAbilityLevel(AbilityType::Magnet, 99);  // a save from a build with more levels
    save->SetAbilityLevel(AbilityType::Damage, 1);
    StartRun(0, 0, 30);
    engine::GameObject* sword = engine::GameObject::Find("Ability SteelSword");
    engine::GameObject* power = engine::GameObject::Find("Ability Damage");
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(sword->GetComponent<Abilities::IAbilityBehavior>()->LevelId(), 3);
    EXPECT_EQ(power->GetComponent<Abilities::IAbilityBehavior>()->LevelId(), 1);
    EXPECT_EQ(engine::GameObject::Find("Ability Magnet"), nullptr);
    EXPECT_TRUE(log.Contains("The ability Magnet has no level 99", engine::LogLevel::Error));
    EXPECT_EQ(engine::GameObject::Find("Ability WoodenWand"), nullptr) << "no weapon besides the saved one";
    EXPECT_EQ(save->GetSavedAbilities(),
              (std::vector<AbilityType>{AbilityType::SteelSword, AbilityType::Magnet, AbilityType::Damage}));
}

TEST_F(PresetWeaponTest, AContinuedRunWhoseRecordListsNothingGetsTheFirstWeapon) {
    Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave)->Clear();
    StartRun(0, 0, 30);
    EXPECT_NE(engine::GameObject::Find("Ability WoodenWand"), nullptr);
}

}  // namespace
}  // namespace Halcyon::testing
