// The passive abilities in a run: each stat ability hands the player its level's whole factor,
// upgrades replace it, a cleared one leaves it; the heals and the gold pay on every pick.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/time.h"
#include "game/abilities/passive/gold_endgame_ability.h"
#include "game/content/catalogues.h"
#include "game/flow/currency_save.h"
#include "game/flow/game_controller.h"
#include "tests/game/abilities/passive_fixture.h"

namespace Halcyon {
namespace {

using Abilities::AbilityType;

struct StatCase {
    AbilityType type;
    const char* field;
    float first, last;  // the level factors (a percent for the damage reduction)
    float (*stat)(const PlayerBehavior&);
    float (*expected)(float base, float factor);
};
void PrintTo(const StatCase& c, std::ostream* out) { *out << Abilities::NameOf(c.type); }

float Scaled(float base, float factor) { return base * factor; }
float Squared(float base, float factor) { return base * factor * factor; }  // a radius kept squared
float Spared(float base, float percent) { return base - percent / 100; }

const StatCase kStatCases[] = {
    {AbilityType::Magnet, "radiusMultiplier", 1.5f, 2.f, [](const PlayerBehavior& p) { return p.MagnetRadiusSqr(); }, Squared},
    {AbilityType::MoveSpeed, "speedMultiplier", 1.1f, 1.4f, [](const PlayerBehavior& p) { return p.Speed(); }, Scaled},
    {AbilityType::Damage, "damageMultiplier", 1.3f, 1.6f, [](const PlayerBehavior& p) { return p.Damage(); }, Scaled},
    {AbilityType::MaxHP, "maxHPMultiplier", 1.2f, 2.f, [](const PlayerBehavior& p) { return p.MaxHP(); }, Scaled},
    {AbilityType::XP, "xpMultiplier", 1.1f, 1.5f, [](const PlayerBehavior& p) { return p.XPMultiplier(); }, Scaled},
    {AbilityType::Cooldown, "cooldownMultiplier", 0.9f, 0.8f, [](const PlayerBehavior& p) { return p.CooldownMultiplier(); }, Scaled},
    {AbilityType::DamageReduction, "damageReductionPercent", 10, 30, [](const PlayerBehavior& p) { return p.DamageReductionMultiplier(); }, Spared},
    {AbilityType::ProjectileSpeed, "projectileSpeedMultiplier", 1.2f, 1.6f, [](const PlayerBehavior& p) { return p.ProjectileSpeedMultiplier(); }, Scaled},
    {AbilityType::Size, "sizeMultiplier", 1.1f, 1.5f, [](const PlayerBehavior& p) { return p.SizeMultiplier(); }, Scaled},
    {AbilityType::Duration, "durationMultiplier", 1.15f, 1.8f, [](const PlayerBehavior& p) { return p.DurationMultiplier(); }, Scaled},
    {AbilityType::IncreasedGold, "goldMultiplier", 1.2f, 2.f, [](const PlayerBehavior& p) { return p.GoldMultiplier(); }, Scaled},
};

std::string Number(float v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

class PassiveAbilityTest : public testing::AbilityRunTest {};

class StatAbilityTest : public testing::AbilityRunTest, public ::testing::WithParamInterface<StatCase> {
protected:
    std::string Levels() const {
        const StatCase& c = GetParam();
        return std::string(R"([{")") + c.field + R"(": )" + Number(c.first) + R"(}, {")" + c.field + R"(": )" + Number(c.last) + "}]";
    }
};

// Acquired at its first level, upgraded to its last (1.3 then 1.6 leaves 1.6, not 1.3 x 1.6),
// cleared by an evolution: the stat keeps its last value for the rest of the run.
TEST_P(StatAbilityTest, SetsTheStatToTheLevelsWholeFactorAndKeepsItWhenCleared) {
    const StatCase& c = GetParam();
    StartRun();
    const float base = c.stat(Player());
    const Abilities::AbilityData& record = Record(c.type, Levels());
    engine::Ref<Abilities::IAbilityBehavior> ability = Create(record);
    ASSERT_TRUE(ability);
    EXPECT_NEAR(c.stat(Player()), c.expected(base, c.first), 1e-4f) << "on acquisition";
    record.Upgrade(1);
    EXPECT_NEAR(c.stat(Player()), c.expected(base, c.last), 1e-4f) << "after the upgrade";
    ability->Clear();
    Frames(1);
    EXPECT_FALSE(ability);
    EXPECT_NEAR(c.stat(Player()), c.expected(base, c.last), 1e-4f) << "after it was cleared";
}

// A continued run re-acquires its saved abilities at their saved levels: the stat comes back
// from the player's base at once, without passing through the lower levels.
TEST_P(StatAbilityTest, AnAbilityAcquiredAtItsLastLevelSetsTheLastFactor) {
    const StatCase& c = GetParam();
    StartRun();
    const float base = c.stat(Player());
    ASSERT_TRUE(Create(Record(c.type, Levels()), 1));
    EXPECT_NEAR(c.stat(Player()), c.expected(base, c.last), 1e-4f);
}

// The shipped tables: the first pick is felt (5 % or more), and no upgrade weakens the stat.
TEST_P(StatAbilityTest, TheShippedLevelsAreFeltAtOnceAndImproveAtEveryUpgrade) {
    const StatCase& c = GetParam();
    StartRun();
    const float base = c.stat(Player());
    const bool lowerIsBetter = c.expected(base, c.last) < c.expected(base, c.first);
    auto gain = [&](float from, float to) { return (lowerIsBetter ? from - to : to - from) / from; };
    const Abilities::AbilityData* record = Catalogues::Get().abilities.GetAbility(c.type);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(Create(*record));
    float previous = c.stat(Player());
    EXPECT_GE(gain(base, previous), 0.05f) << "level 0";
    for (int level = 1; level < record->LevelsCount(); ++level) {
        record->Upgrade(level);
        EXPECT_GT(gain(previous, c.stat(Player())), 0) << "level " << level;
        previous = c.stat(Player());
    }
}

INSTANTIATE_TEST_SUITE_P(Passives, StatAbilityTest, ::testing::ValuesIn(kStatCases),
                         [](const ::testing::TestParamInfo<StatCase>& info) { return Abilities::NameOf(info.param.type); });

// With the authored cooldown factor 1, a level of 0.8 makes every wait 0.8 as long: 25 % more shots.
TEST_F(PassiveAbilityTest, ACooldownLevelOfPointEightShortensEveryCooldownByAFifth) {
    StartRun();
    ASSERT_FLOAT_EQ(Player().CooldownMultiplier(), 1);
    Create(Record(AbilityType::Cooldown, R"([{"cooldownMultiplier": 0.8}])"));
    EXPECT_FLOAT_EQ(Player().CooldownMultiplier(), 0.8f);
    EXPECT_NEAR(1 / Player().CooldownMultiplier(), 1.25f, 1e-5f);
}

// Regeneration: the first heal at once, then one every cooldown x the player's cooldown factor.
class RestoreHPTest : public testing::AbilityRunTest {
protected:
    float Percent() const { return Player().HP() / Player().MaxHP() * 100; }
};

TEST_F(RestoreHPTest, ACooldownOfZeroHealsAgainAtEveryFrame) {
    StartRun();
    HurtTo(0.5f);
    Create(Record(AbilityType::RestoreHP, R"([{"restoredHPPercent": 1, "cooldown": 0}])"));
    EXPECT_NEAR(Percent(), 51, 1e-3f) << "the first heal comes at once";
    Frames(3);
    EXPECT_NEAR(Percent(), 54, 1e-3f);
}

TEST_F(RestoreHPTest, HealsEveryCooldownTimesTheCooldownFactorAndStandsStillWhileFrozen) {
    StartRun();
    Create(Record(AbilityType::Cooldown, R"([{"cooldownMultiplier": 0.5}])"));
    HurtTo(0.5f);
    Create(Record(AbilityType::RestoreHP, R"([{"restoredHPPercent": 4, "cooldown": 2}])"));
    EXPECT_NEAR(Percent(), 54, 1e-3f);
    Seconds(0.9);
    EXPECT_NEAR(Percent(), 54, 1e-3f) << "healed before 2 s x 0.5";
    Seconds(0.2);
    EXPECT_NEAR(Percent(), 58, 1e-3f);
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_NEAR(Percent(), 58, 1e-3f) << "healed while the game was frozen";
}

TEST_F(RestoreHPTest, AnUpgradeCountsFromTheNextHealWithoutRestartingTheLoop) {
    StartRun();
    HurtTo(0.2f);
    const Abilities::AbilityData& record =
        Record(AbilityType::RestoreHP, R"([{"restoredHPPercent": 2, "cooldown": 1}, {"restoredHPPercent": 10, "cooldown": 1}])");
    Create(record);
    EXPECT_NEAR(Percent(), 22, 1e-3f);
    Seconds(0.5);
    record.Upgrade(1);
    EXPECT_NEAR(Percent(), 22, 1e-3f) << "the upgrade healed at once";
    Seconds(0.6);
    EXPECT_NEAR(Percent(), 32, 1e-3f) << "the next heal, on the first loop's beat, heals the new level's share";
}

// An endgame pick of an owned one raises its upgrade with the same level: each pick heals again.
TEST_F(PassiveAbilityTest, PickingHealingThreeTimesHealsThreeTimes) {
    StartRun();
    HurtTo(0.1f);
    const Abilities::AbilityData& record = Record(AbilityType::HealEndgame, R"([{"healPersentage": 20}])");
    Create(record);
    record.Upgrade(0);
    record.Upgrade(0);
    EXPECT_NEAR(Player().HP() / Player().MaxHP(), 0.7f, 1e-4f);
}

TEST(GoldEndgamePayoutTest, RoundsTheFactoredAmountToTheNearestCoinAndHalvesToEven) {
    struct Case {
        int amount;
        float multiplier;
        int paid;
    } cases[] = {{40, 1.25f, 50}, {5, 1.5f, 8}, {3, 1.5f, 4}, {40, 1, 40}, {7, 1.1f, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(Abilities::GoldEndgameAbilityBehavior::Payout(c.amount, c.multiplier), c.paid) << c.amount << " x " << c.multiplier;
}

TEST_F(PassiveAbilityTest, GoldPouchPaysTheRunsGoldOnEveryPickAtThePlayersGoldFactor) {
    StartRun();
    Player().RecalculateGoldMultiplier(1.25f);
    const int before = GameController::TempGold().Amount(), bank = GameController::Gold().Amount();
    const Abilities::AbilityData& record = Record(AbilityType::GoldEndgame, R"([{"goldAmount": 40}])");
    Create(record);
    EXPECT_EQ(GameController::TempGold().Amount(), before + 50);
    record.Upgrade(0);
    EXPECT_EQ(GameController::TempGold().Amount(), before + 100);
    EXPECT_EQ(GameController::Gold().Amount(), bank) << "paid into the bank instead of the run";
}

}  // namespace
}  // namespace Halcyon
