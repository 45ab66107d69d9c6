/*
 * Checks what a coin pays, which drop catalogues are refused, and what pickups do once they lie on
 * the field of a running stage. The run tests share one pattern: a pickup is placed through the
 * drop manager, frames pass while it flies to the player and is collected, and then the player,
 * the gold, the experience or the effect pools are read. Several of those results sit in static
 * state, such as the coin leftover, the developer XP factor and the particle pools, so tests reset
 * it or wait for it to settle before relying on it.
 */
#include "game/flow/drops/drop_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/design_data.h"
#include "engine/render/particle_system.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/flow/currency_save.h"
#include "game/flow/drops/drop_data.h"
#include "game/flow/drops/pickup_behaviors.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::Drop {
namespace {

using engine::Vector3;

// The payout is amount x (1 + 0.25 x stage id) x gold multiplier plus the leftover, cut to a whole
// number, and the cut part is kept. On stage id 1 that gives 1.25, 1.5, 1.75 and then 2.0, so the
// fourth coin pays 2 and leaves nothing.
TEST(CoinPayoutTest, FractionsOfGoldCarryOverToTheNextCoin) {
    struct Case {
        int amount, stageId;
        float goldMultiplier;
        std::vector<int> payouts;  // of consecutive coins, from no leftover
        float leftover;
    };
    for (const Case& c : {Case{1, 1, 1, {1, 1, 1, 2}, 0},       // 1.25 each: 0.75 left after three
                          Case{1, 0, 1.5f, {1, 2, 1, 2}, 0},    // 1.5 each
                          Case{4, 2, 1, {6, 6}, 0},             // 4 x 1.5
                          Case{1, 0, 0.3f, {0, 0, 0, 1}, 0.2f}}) {  // a small multiplier still pays in the end
        // The leftover is static and outlives each case, so it is cleared before every row and
        // once more after the loop; otherwise a fraction from here would raise a later coin's
        // payout.
        CoinDropBehavior::leftoverDifference = 0;
        std::vector<int> paid;
        for (size_t i = 0; i < c.payouts.size(); ++i)
            paid.push_back(CoinDropBehavior::Payout(c.amount, c.stageId, c.goldMultiplier));
        EXPECT_EQ(paid, c.payouts) << c.amount << " on stage " << c.stageId << " x" << c.goldMultiplier;
        EXPECT_NEAR(CoinDropBehavior::leftoverDifference, c.leftover, 1e-5);
    }
    CoinDropBehavior::leftoverDifference = 0;
}

TEST(DropDatabaseTest, EveryKindNeedsAnEntryAndCooldownsMayNotBeNegative) {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    std::string text = engine::detail::ReadDesignFile("drops.json");
    struct Case {
        std::string from, to, path;
    };
    // Each row breaks one value of the shipped text. Turning the Chest entry into a second Coin
    // leaves the number of entries unchanged, so a plain count would not notice it; the error has
    // to point at the row by its index.
    for (const Case& c : {Case{R"("dropType": "Chest")", R"("dropType": "Coin")", "gems[8].dropType"},
                          Case{R"("dropCooldown": 45)", R"("dropCooldown": -1)", "gems[6].dropCooldown"}}) {
        std::string broken = text;
        size_t at = broken.find(c.from);
        // Guards the replace below, which would throw on npos, and tells a reader that the shipped
        // file no longer contains the text the case edits.
        ASSERT_NE(at, std::string::npos) << c.from;
        broken.replace(at, c.from.size(), c.to);
        DropDatabase data;
        // Stands outside the try on purpose: the broken text must still parse, and the refusal has
        // to come from Validate.
        engine::ReadDesignData(broken, "drops.json", data);
        try {
            data.Validate("data/drops.json");
            ADD_FAILURE() << c.to << " was accepted";
        } catch (const engine::DesignDataError& error) {
            EXPECT_EQ(error.path(), c.path) << error.what();
        }
    }
}

TEST(DropDatabaseTest, ACatalogueWithoutChestsIsRefused) {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    DropDatabase data;
    data.Load();
    // With the row gone there is no index to report, so the test looks for the name of the missing
    // kind in the message instead of comparing a path.
    std::erase_if(data.gems, [](const DropData& d) { return d.DropType() == DropType::Chest; });
    try {
        data.Validate("data/drops.json");
        ADD_FAILURE() << "a catalogue without chests was accepted";
    } catch (const engine::DesignDataError& error) {
        EXPECT_NE(std::string(error.what()).find("Chest"), std::string::npos) << error.what();
    }
}

// The real run: pickups placed by the drop manager around a player who stands at the field's
// middle, collected by the run's own frames.
// Unarmed, so only the cases' own pickups lie on the field.
class PickupRunTest : public testing::StageRunTest {
protected:
    void SetUp() override {
        StageRunTest::SetUp();
        StartUnarmedRun();
        Player().transform().SetPosition({0, 0, 0});
        drops_ = StageController::DropManager();
        ASSERT_TRUE(drops_);
    }
    // Drop appends to the list, so the new pickup is its last entry. The pointer is still used
    // after collection, when the pickup has left the list: a collected object is deactivated and
    // kept for reuse, not destroyed. The same object may therefore come back as a later drop.
    DropBehavior* Place(DropType type, Vector3 at) {
        drops_->Drop(type, at);
        return drops_->dropList().back().get();
    }
    // Compares addresses only. False means the pickup has left the list, which happens when it
    // starts flying to the player, before it is collected.
    bool Lying(const DropBehavior* drop) const {
        const auto& list = drops_->dropList();
        return std::any_of(list.begin(), list.end(), [drop](const auto& d) { return d.get() == drop; });
    }
    // The factor is static and would stay at 0 for the following tests after NoLevelUps.
    void TearDown() override {
        ExperienceManager::developerXPMultiplier = 1;
        StageRunTest::TearDown();
    }
    // The gems give nothing: a level-up's choice would freeze the run in the middle of the case.
    static void NoLevelUps() { ExperienceManager::developerXPMultiplier = 0; }
    static ExperienceManager& Experience() { return *StageController::ExperienceManager(); }
    // All the experience of the run so far, the levels gained included.
    static double TotalExperience() {
        // XP() holds only what was gained since the last level-up, so the requirements already
        // paid are added back. At level 2 with 3 XP the total is GetXP(0) + GetXP(1) + 3, and a
        // level-up between two readings does not disturb their difference.
        double total = Experience().XP();
        for (int level = 0; level < Experience().Level(); ++level) total += Catalogues::Get().experience.GetXP(level);
        return total;
    }

    DropManager* drops_ = nullptr;
};

TEST_F(PickupRunTest, APickupAtExactlyTheMagnetRadiusIsCollectedAndOneJustBeyondStays) {
    float radius = std::sqrt(Player().MagnetRadiusSqr());
    // The square root may round; if squaring it did not give back the same float, the pickup would
    // lie slightly inside or outside the edge and the test would prove nothing.
    ASSERT_EQ(radius * radius, Player().MagnetRadiusSqr()) << "the case needs an exact radius";
    DropBehavior* edge = Place(DropType::Food, {radius, 0, 0});
    DropBehavior* beyond = Place(DropType::Food, {-radius * 1.02f, 0, 0});
    Frames(6);  // every pickup looked at twice
    // Leaving the list and being collected are two steps: after six frames the pickup is already
    // on its way, but it is only deactivated on arrival, which the longer wait below covers.
    EXPECT_FALSE(Lying(edge));
    EXPECT_TRUE(Lying(beyond));
    Seconds(0.4);
    EXPECT_FALSE(edge->gameObject().activeSelf()) << "collected on arrival";
    EXPECT_TRUE(beyond->gameObject().activeSelf());
    EXPECT_EQ(beyond->transform().position().x, -radius * 1.02f);
}

TEST_F(PickupRunTest, AGemGivesItsExperienceOverAThirdTimesTheXPMultiplier) {
    for (float multiplier : {1.0f, 1.5f}) {
        Player().RecalculateXPMuliplier(multiplier);
        double before = TotalExperience();
        Place(DropType::SmallGem, {0.2f, 0, 0});
        Seconds(0.5);
        // 1 / 0.3333 is 3.0003, and 4.50045 with the 1.5 multiplier. The tolerance of 1e-4 is
        // narrow enough to tell these from a plain 3 and 4.5. NoLevelUps can't be used here, as it
        // would turn the gain itself into 0.
        EXPECT_NEAR(TotalExperience() - before, 1 / 0.3333 * multiplier, 1e-4) << multiplier;
    }
}

TEST_F(PickupRunTest, FoodHealsButNeverPastTheMaximum) {
    struct Case {
        float damage, hpAfter;
    };
    // Food restores 30 of the 100 points here: 50 damage leaves 50 and ends at 80, while 10 damage
    // leaves 90, and 120 is cut to 100.
    for (Case c : {Case{10, 100}, Case{50, 80}}) {
        Player().Heal(1000);
        ASSERT_EQ(Player().HP(), Player().MaxHP());
        ASSERT_EQ(Player().MaxHP(), 100) << "the cases are written for the first character";
        Seconds(1.5);  // past the last hit's invincibility
        Player().TakeDamage(c.damage);
        ASSERT_EQ(Player().HP(), 100 - c.damage) << "the blow did not land";
        Place(DropType::Food, {0.1f, 0, 0});
        Seconds(0.5);
        EXPECT_EQ(Player().HP(), c.hpAfter) << c.damage;
    }
}

TEST_F(PickupRunTest, ACoinPaysRunGoldWithTheStageFactor) {
    // A fraction left by an earlier coin could add a fourth piece of gold to the three expected.
    CoinDropBehavior::leftoverDifference = 0;
    int before = GameController::TempGold().Amount();
    for (int i = 0; i < 3; ++i) Place(DropType::Coin, {0.1f * float(i), 0.1f, 0});
    Seconds(0.5);
    EXPECT_EQ(GameController::TempGold().Amount() - before, 3) << "stage 1 pays a whole coin each";
}

TEST_F(PickupRunTest, AMagnetPullsEveryMagneticPickupTenAFrameAndLeavesTheRest) {
    NoLevelUps();
    std::vector<DropBehavior*> gems;
    for (int i = 0; i < 25; ++i) {
        // Steps of 0.25 radians end at 6, short of a full turn, so no two gems share a place. All
        // lie 6 units from the player, so they fly equally far and their arrivals show in which
        // batch they set off.
        float angle = float(i) * 0.25f;
        gems.push_back(Place(DropType::SmallGem, {6 * std::cos(angle), 6 * std::sin(angle), 0}));
    }
    DropBehavior* food = Place(DropType::Food, {0, -6, 0});
    DropBehavior* bomb = Place(DropType::Bomb, {0, 6, 0});
    drops_->PickUpAllDrop();
    EXPECT_EQ(drops_->dropList().size(), 2u) << "the magnetic ones leave the list at once";
    std::vector<int> collectedPerFrame;
    int collected = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        int now = int(std::count_if(gems.begin(), gems.end(), [](DropBehavior* g) { return !g->gameObject().activeSelf(); }));
        // Frames without an arrival are skipped, so the list holds the size of each batch and not
        // the length of the flight.
        if (now != collected) collectedPerFrame.push_back(now - collected);
        collected = now;
    }
    EXPECT_EQ(collectedPerFrame, (std::vector<int>{10, 10, 5})) << "in three consecutive batches";
    EXPECT_TRUE(Lying(food));
    EXPECT_TRUE(Lying(bomb));
    EXPECT_EQ(food->transform().position(), (Vector3{0, -6, 0}));
}

TEST_F(PickupRunTest, ABombKillsTheEnemiesItsDamageReachesAndTheirGemsDrop) {
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    spawner.KillEveryEnemy();
    Frames(1);
    std::vector<engine::Ref<Enemy::EnemyBehavior>> crowd;
    for (int i = 0; i < 4; ++i) crowd.emplace_back(spawner.Spawn(Enemy::EnemyType::Pumpkin, {3.0f + float(i), 3}));
    // Read after the field was cleared, so that only deaths from here on count towards the four.
    int kills = spawner.EnemiesDiedCounter();
    size_t lying = drops_->dropList().size();
    Place(DropType::Bomb, {0.1f, 0, 0});
    Seconds(0.5);
    // A reference that has become empty counts as dead too, in case the enemy object is gone by
    // now.
    for (const auto& enemy : crowd) EXPECT_FALSE(enemy && enemy->IsAlive());
    EXPECT_EQ(spawner.EnemiesDiedCounter() - kills, 4);
    // Drops are rolled by chance, so no exact number can be expected. The bomb is not part of the
    // count before it and has left the list by now.
    EXPECT_GE(drops_->dropList().size(), lying) << "the kills roll their drops into the field";
}

TEST_F(PickupRunTest, AChestAsksForTheChestWindowOnce) {
    int asked = 0;
    engine::Subscription chest = drops_->onChestPickedUp.Subscribe([&] { ++asked; });
    DropBehavior* drop = Place(DropType::Chest, {0.1f, 0, 0});
    Seconds(0.5);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(drop->gameObject().activeSelf());
}

// A coin's sparkle plays where it was collected and ends after its delay; the kind's two effects
// are shared by every coin of the run, and the pools go with the run's pickups.
TEST_F(PickupRunTest, ACollectedCoinPlaysItsEffectFromASharedPoolOfTwo) {
    // Returns -1 when the kind has no pool yet, to tell that apart from a pool with nothing
    // playing. It uses find because operator[] would insert an empty entry and spoil the later
    // checks on which pools exist.
    auto active = [] {
        auto pool = DropBehavior::particlePools.find(DropType::Coin);
        if (pool == DropBehavior::particlePools.end()) return -1;
        int n = 0;
        for (const auto& effect : pool->second->entities()) n += effect->gameObject().activeSelf();
        return n;
    };
    DropBehavior* coin = nullptr;
    // Four coins against a pool of two: the last ones can only play if finished effects are handed
    // out again.
    for (int i = 0; i < 4; ++i) {
        coin = Place(DropType::Coin, {0.1f, 0, 0});
        Seconds(0.4);
        EXPECT_EQ(active(), 1) << "coin " << i;
        // The effect began within the 0.4 s above, so a full delay counted from here is sure to
        // pass its end.
        Seconds(coin->particleDisableDelay);
        EXPECT_EQ(active(), 0) << "coin " << i;
    }
    EXPECT_EQ(DropBehavior::particlePools[DropType::Coin]->entities().size(), 2u);
    EXPECT_FALSE(DropBehavior::particlePools.contains(DropType::SmallGem)) << "gems carry no effect";
    // Destroying a single coin is enough to empty the static map of pools, those of other kinds
    // included.
    engine::Object::Destroy(&coin->gameObject());
    Frames(1);
    EXPECT_TRUE(DropBehavior::particlePools.empty());
}

// A magnet and a bomb reach the whole field, and their effect says so with a ring that closes in
// or runs out: it plays each time, from the effect reused out of the kind's pool.
TEST_F(PickupRunTest, AMagnetsAndABombsWaveRingPlaysAtEveryPickup) {
    for (DropType kind : {DropType::Magnet, DropType::Bomb}) {
        for (int pickup = 0; pickup < 2; ++pickup) {
            DropBehavior* drop = Place(kind, {0.1f, 0, 0});
            Seconds(0.3);  // the flight in
            ASSERT_FALSE(drop->gameObject().activeSelf()) << NameOf(kind);
            int rings = 0;
            for (const auto& effect : DropBehavior::particlePools.at(kind)->entities()) {
                engine::Transform* wave = effect->transform().Find("Wave");
                ASSERT_NE(wave, nullptr) << NameOf(kind);
                // Adds 1 for an effect that is both active and has its ring playing. The sum must
                // be exactly 1, so the other effects of the pool have to be idle.
                rings += effect->gameObject().activeSelf() && wave->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying();
            }
            EXPECT_EQ(rings, 1) << NameOf(kind) << " pickup " << pickup;
            // Lets this effect finish before the next pickup; otherwise its ring could be counted
            // together with the new one.
            Seconds(drop->particleDisableDelay);
        }
    }
}

// Collected pickups go back to their pool and the next drops reuse them: no object is made
// after the first hundred of a kind.
TEST_F(PickupRunTest, CollectedPickupsAreReusedWithoutMakingMore) {
    NoLevelUps();
    size_t made = drops_->transform().childCount();
    for (int round = 0; round < 3; ++round) {
        // Three rounds of 80 make 240 gems, far more than the hundred made in advance, though
        // never more than 80 at a time. The child count stays the same only if each round's gems
        // are back in the pool before the next.
        for (int i = 0; i < 80; ++i) Place(DropType::SmallGem, {0.01f * float(i), 0, 0});
        Seconds(0.6);
    }
    EXPECT_EQ(drops_->transform().childCount(), made);
}

TEST_F(PickupRunTest, ADropCooldownHoldsTheKindBackUntilItHasPassed) {
    const DropData& food = *Catalogues::Get().drops.GetGemData(DropType::Food);
    ASSERT_GT(food.DropCooldown(), 1) << "the case needs a kind with a cooldown";
    Seconds(food.DropCooldown() + 0.1);  // the run's start counts as a drop
    EXPECT_TRUE(drops_->CheckDropCooldown(DropType::Food));
    Place(DropType::Food, {5, 5, 0});
    EXPECT_FALSE(drops_->CheckDropCooldown(DropType::Food));
    EXPECT_TRUE(drops_->CheckDropCooldown(DropType::SmallGem)) << "a kind without a cooldown is always free";
    // Half a second before the cooldown ends the kind is still held back, and one second later it
    // is half a second past it. The assertion that the cooldown exceeds 1 keeps this wait
    // positive.
    Seconds(food.DropCooldown() - 0.5);
    EXPECT_FALSE(drops_->CheckDropCooldown(DropType::Food));
    Seconds(1);
    EXPECT_TRUE(drops_->CheckDropCooldown(DropType::Food));
}

// The spawner hands its drops to this run's drop manager.
TEST_F(PickupRunTest, AKilledEnemysGemLandsInTheDropList) {
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    size_t before = drops_->LyingByType()[DropType::SmallGem];
    // Which kill drops a gem is chance, hence thirty of them: at one in three, the odds of getting
    // none are about five in a million. Spawn may return null, and such a turn is skipped.
    for (int i = 0; i < 30; ++i)
        if (Enemy::EnemyBehavior* e = spawner.Spawn(Enemy::EnemyType::Pumpkin, {4, float(i) * 0.3f})) e->TakeDamage(1e6f);
    Frames(2);
    EXPECT_GT(drops_->LyingByType()[DropType::SmallGem], before) << "a third of thirty kills drop a gem";
}

}  // namespace
}  // namespace Halcyon::Drop
