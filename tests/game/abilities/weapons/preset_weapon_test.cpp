// A testing preset starts a run with its abilities: each made at its level in the real Game
// scene, firing from the first frame, and written into the run's abilities record in its place.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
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

TEST_F(PresetWeaponTest, WithoutAPresetARunHasOnlyTheWeaponItChose) {
    StartRun();  // takes the first weapon offered
    auto save = Save::SaveManager::instance->GetSave(Save::Keys::AbilitiesSave);
    ASSERT_EQ(save->GetSavedAbilities().size(), 1u);
    AbilityType chosen = save->GetSavedAbilities().front();
    EXPECT_TRUE(chosen == AbilityType::WoodenWand || chosen == AbilityType::SteelSword) << Abilities::NameOf(chosen);
    EXPECT_EQ(save->GetAbilityLevel(chosen), 0);
    AbilityType other = chosen == AbilityType::WoodenWand ? AbilityType::SteelSword : AbilityType::WoodenWand;
    EXPECT_NE(engine::GameObject::Find("Ability " + Abilities::NameOf(chosen)), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Ability " + Abilities::NameOf(other)), nullptr);
}

}  // namespace
}  // namespace Halcyon::testing
