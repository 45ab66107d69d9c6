// The framework under every ability: creation from the record's template, the upgrade event on
// the shared record, and what cannot be created or started refused with a clear error.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/abilities/ability_classes.h"
#include "game/abilities/passive/damage_ability.h"
#include "game/content/catalogues.h"
#include "tests/game/abilities/passive_fixture.h"

namespace Halcyon {
namespace {

using Abilities::AbilityType;

class AbilityBehaviorTest : public testing::AbilityRunTest {
protected:
    const Abilities::AbilityData& Power() {
        return Record(AbilityType::Damage, R"([{"damageMultiplier": 1.5}, {"damageMultiplier": 2}, {"damageMultiplier": 3}])");
    }
};

TEST_F(AbilityBehaviorTest, EveryComponentMadeFromARecordFollowsItsUpgrade) {
    StartRun();
    const Abilities::AbilityData& record = Power();
    engine::Ref<Abilities::IAbilityBehavior> first = Create(record), second = Create(record);
    ASSERT_TRUE(first && second);
    EXPECT_NE(&first->gameObject(), &second->gameObject()) << "one copy of the template per acquisition";
    EXPECT_EQ(first->gameObject().transform().parent(), nullptr);
    record.Upgrade(2);
    for (const auto& ability : {first, second}) {
        auto* power = dynamic_cast<Abilities::DamageAbilityBehavior*>(ability.get());
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->LevelId(), 2);
        EXPECT_FLOAT_EQ(power->AbilityLevel().DamageMultiplier(), 3);
    }
}

// A scene unload destroys abilities without Clear: the record, which outlives the run, must not
// call into them afterwards. Nobody listening is no fault either.
TEST_F(AbilityBehaviorTest, AComponentDestroyedWithoutClearNoLongerHearsUpgrades) {
    StartRun();
    const Abilities::AbilityData& record = Power();
    engine::Ref<Abilities::IAbilityBehavior> ability = Create(record);
    const float damage = Player().Damage();
    engine::Object::Destroy(&ability->gameObject());
    Frames(1);
    ASSERT_FALSE(ability);
    record.Upgrade(1);
    EXPECT_FLOAT_EQ(Player().Damage(), damage) << "a dead component still set the damage";
}

TEST_F(AbilityBehaviorTest, AnAbilityPastItsLastLevelIsNotCreatedAndSaysWhy) {
    StartRun();
    struct Case {
        const Abilities::AbilityData* record;
        int level;
        const char* says;
    } cases[] = {
        {&Power(), 3, "The ability Damage has no level 3 (levels 0 to 2); it was not created"},
        {&Power(), -1, "The ability Damage has no level -1 (levels 0 to 2); it was not created"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.record, nullptr);
        engine::LogCapture log;
        EXPECT_FALSE(Abilities::CreateAbility(*c.record, c.level)) << c.says;
        EXPECT_TRUE(log.Contains(c.says, engine::LogLevel::Error)) << c.says;
    }
}

// Started with the record of another class, an ability stays without data and does nothing.
TEST_F(AbilityBehaviorTest, InitWithTheRecordOfAnotherClassLeavesItWithoutData) {
    StartRun();
    const float damage = Player().Damage();
    engine::LogCapture log;
    auto& power = engine::GameObject::Create("Power").AddComponent<Abilities::DamageAbilityBehavior>();
    power.Init(Record(AbilityType::XP, R"([{"xpMultiplier": 2}])"), 0);
    EXPECT_EQ(power.Data(), nullptr);
    EXPECT_EQ(power.AbilityType(), AbilityType::Damage);
    EXPECT_TRUE(log.Contains("The Damage ability was given the record of XP", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(Player().Damage(), damage);
    EXPECT_FLOAT_EQ(Player().XPMultiplier(), 1);
}

TEST(AbilityClassesTest, AClassRegisteredUnderAnotherTypeIsRefused) {
    Abilities::AbilityClasses classes;
    EXPECT_THROW(classes.Register<Abilities::DamageAbilityBehavior>(AbilityType::XP), std::logic_error);
    EXPECT_FALSE(classes.Contains(AbilityType::XP));
}

}  // namespace
}  // namespace Halcyon
