// A testing preset starts a run with its abilities: each made at its level in the real Game
// scene, firing from the first frame, and written into the run's abilities record in its place.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/abilities/abilities_save.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/abilities/weapons/wand_weapon_ability.h"
#include "game/flow/preset_data.h"
#include "game/foundation/save/save_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Abilities::AbilityType;

// Prepares the saved abilities or a testing preset, starts a run in the real scene, and then
// compares two accounts of what the run holds: the objects named "Ability" plus the type, and the
// list and levels in the abilities save. The cases differ in what is in place before StartRun, so
// all preparation has to come before that call. Levels count from 0, and both accounts must agree
// on them.
class PresetWeaponTest : public StageRunTest {};

// The save starts with Magnet and the preset names two others, so a run that merged the two would
// list three abilities. The final list is compared in the preset's order, wand before Damage.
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
    // The test steps no frame of its own after StartRun, so the shot has to come out of the start
    // itself.
    EXPECT_GE(wand->weapon().ShotsFired(), 1) << "the wand fires from the run's first frame";
    EXPECT_NE(engine::GameObject::Find("Ability Damage"), nullptr);
    EXPECT_EQ(save->GetSavedAbilities(), (std::vector<AbilityType>{AbilityType::WoodenWand, AbilityType::Damage}));
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::WoodenWand), 2);
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::Damage), 1);
    // The save answers -1 for an ability it does not hold, since 0 is already a real level.
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::Magnet), -1);
}

// Either weapon may be offered first, so the choice is read back from the save and the other one
// derived from it: if the wand was taken, no sword object may exist, and the reverse.
TEST_F(PresetWeaponTest, WithoutAPresetARunHasOnlyTheWeaponItChose) {
    StartRun();  // takes the first weapon offered
    auto save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    // Stops the test here on an empty list, because front() below needs an element.
    ASSERT_EQ(save->GetSavedAbilities().size(), 1u);
    AbilityType chosen = save->GetSavedAbilities().front();
    EXPECT_TRUE(chosen == AbilityType::WoodenWand || chosen == AbilityType::SteelSword) << Abilities::NameOf(chosen);
    EXPECT_EQ(save->GetAbilityLevel(chosen), 0);
    AbilityType other = chosen == AbilityType::WoodenWand ? AbilityType::SteelSword : AbilityType::WoodenWand;
    EXPECT_NE(engine::GameObject::Find("Ability " + Abilities::NameOf(chosen)), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Ability " + Abilities::NameOf(other)), nullptr);
}

TEST_F(PresetWeaponTest, AContinuedRunGetsItsSavedAbilitiesBackAndALevelTheCatalogueLacksAtItsLast) {
    // Has to exist before StartRun, which is when the warning is written.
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
    engine::GameObject* magnet = engine::GameObject::Find("Ability Magnet");
    ASSERT_NE(magnet, nullptr);
    // Taken from the ability's own data, so the test holds for whatever number of levels the
    // catalogue gives: with five levels, 99 becomes 4, in the object and in the save alike.
    const int last = magnet->GetComponent<Abilities::IAbilityBehavior>()->AbilityData()->LevelsCount() - 1;
    EXPECT_EQ(magnet->GetComponent<Abilities::IAbilityBehavior>()->LevelId(), last);
    EXPECT_EQ(save->GetAbilityLevel(AbilityType::Magnet), last);
    EXPECT_TRUE(log.Contains("The saved ability Magnet at level 99 has levels 0 to " + std::to_string(last), engine::LogLevel::Warning));
    EXPECT_EQ(engine::GameObject::Find("Ability WoodenWand"), nullptr) << "no weapon besides the saved one";
    EXPECT_FALSE(StageController::GameScreen()->abilitiesPanel->IsBusy()) << "and no weapon choice";
    EXPECT_EQ(save->GetSavedAbilities(),
              (std::vector<AbilityType>{AbilityType::SteelSword, AbilityType::Magnet, AbilityType::Damage}));
}

}  // namespace
}  // namespace Halcyon::testing
