// The boss clip's fight in the real "Game" scene on the first stage's timeline, whose first boss
// clip (the crab's, 270 s, with a chest) is reached from a continued run two seconds before it.
// The test gives the crab and the mask templates of its own, a plain EnemyBehavior that stands
// where it lands and is hurt only by the test, so the clip's timings and the bar can be read
// exactly; the shipped crab's own fight is crab_behavior_test's.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bossfight/bossfight_data.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/ui/hud/bossfight_healthbar_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/stage_field_manager.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::testing {
namespace {

using Bossfight::BossType;
using Timeline::Bossfight::Boss;

struct Dropped {
    Drop::DropType type;
    engine::Vector2 at;
};

class BossFightTest : public StageRunTest {
protected:
    static constexpr double kClipStart = 270;  // the first stage's crab

    // While the test runs, the catalogue's crab and mask name templates of the test's own; the
    // shipped entries come back at the end, for the other tests.
    void SetUp() override {
        StageRunTest::SetUp();
        shipped_ = Catalogues::Get().bossfights;
        engine::PrefabRegistry& templates = Catalogues::Get().templates;
        for (Bossfight::BossfightData& entry : Catalogues::Get().bossfights.bossfights) {
            if (entry.bossType != BossType::Crab && entry.bossType != BossType::Mask) continue;
            entry.bossTemplate = "Test " + entry.bossTemplate;
            if (!templates.Contains(entry.bossTemplate))
                templates.Register(engine::Prefab(entry.bossTemplate, [](engine::GameObject& o) {
                    o.AddComponent<Enemy::EnemyBehavior>().hp = 40;
                }));
        }
    }
    void TearDown() override {
        StageRunTest::TearDown();
        Catalogues::Get().bossfights = shipped_;
    }

    // A run continued at `time`, its drops written down and `abilitiesLeft` answering for chests.
    // A continued run at `time`; the weapon choice it opens is answered when `takeWeapon`.
    void StartAt(double time, bool abilitiesLeft = true, bool takeWeapon = true) {
        StartRun(0, 0, float(time), takeWeapon);
        CatchDrops(abilitiesLeft);
    }
    // A new run from `time` (before the clip) without the player's attacks.
    void StartUnarmedAt(double time) {
        StartUnarmedRun(0, 0, float(time));
        CatchDrops(true);
    }
    void CatchDrops(bool abilitiesLeft) {
        Spawner().dropManager.Drop = [this](Drop::DropType type, engine::Vector2 at) { drops_.push_back({type, at}); };
        Spawner().dropManager.CheckDropCooldown = {};
        Spawner().hasAvailableAbilities = [abilitiesLeft] { return abilitiesLeft; };
    }

    static Enemy::EnemiesSpawner& Spawner() { return *StageController::EnemiesSpawner(); }
    static UI::GameScreenBehavior& Screen() { return *StageController::GameScreen(); }
    static UI::BossfightHealthbarBehavior& Bar() { return *Screen().bossfightHealthbar; }
    static bool WarningShown() { return Screen().bossfightWarning->gameObject().activeSelf(); }
    static BossFenceBehavior* Fence() { return StageController::FieldManager()->Fence(); }
    static Enemy::EnemyBehavior* LiveBoss() {
        Enemy::EnemyBehavior* boss = Bar().Boss();
        return boss && boss->IsAlive() ? boss : nullptr;
    }
    // Frames until the clip has started (its warning shows); the director's time then.
    double UntilWarning() {
        for (int i = 0; i < 600 && !WarningShown(); ++i) Frames(1);
        EXPECT_TRUE(WarningShown()) << "no warning by " << Director().time();
        return Director().time();
    }
    int DropsOf(Drop::DropType type) const {
        int n = 0;
        for (const Dropped& d : drops_) n += d.type == type;
        return n;
    }

    std::vector<Dropped> drops_;
    Bossfight::BossfightDatabase shipped_;
};

// The opening with the clip's default timings, measured from the frame the warning shows.
TEST_F(BossFightTest, TheOpeningPausesTheClockClearsTheFieldRaisesTheFenceAndLandsTheBoss) {
    StartUnarmedAt(kClipStart - 2);  // the stragglers below stay until the fight clears them
    double clipStart = UntilWarning();
    EXPECT_NEAR(clipStart, kClipStart, kFrame * 1.5);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Playing) << "the clock runs through the warning";
    EXPECT_EQ(Fence(), nullptr);

    // The stage's waves pause before its boss; a few stragglers for the fight to clear.
    for (float x : {-3.0f, -2.0f, 2.0f, 3.0f})
        ASSERT_NE(Spawner().Spawn(Enemy::EnemyType::Bat, PlayerPosition() + engine::Vector2{x, -2}), nullptr);
    Seconds(1.9);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Playing);
    const int aliveBefore = Spawner().AliveCount(), killsBefore = Spawner().EnemiesDiedCounter();
    ASSERT_EQ(aliveBefore, 4);

    // 2 s: the clock stops; one frame later the field is empty and the fence stands.
    for (int i = 0; i < 600 && Director().state() == engine::PlayableDirector::State::Playing; ++i) Frames(1);
    const double pausedAt = Director().time();
    EXPECT_NEAR(pausedAt, clipStart + 2, kFrame * 1.5);
    Frames(2);
    EXPECT_EQ(Spawner().AliveCount(), 0);
    EXPECT_EQ(Spawner().EnemiesDiedCounter(), killsBefore + aliveBefore) << "every enemy counts as a kill";
    EXPECT_TRUE(drops_.empty()) << "the clearing drops nothing";
    ASSERT_NE(Fence(), nullptr);
    EXPECT_FALSE(Bar().gameObject().activeSelf()) << "the bar waits 0.3 s after the fence";

    Seconds(0.35);
    ASSERT_TRUE(Bar().gameObject().activeSelf());
    EXPECT_EQ(Bar().bossNameLabel->text(), Catalogues::Get().bossfights.GetBossfight(BossType::Crab)->DisplayName());
    EXPECT_FLOAT_EQ(Bar().Progress(), 1);
    EXPECT_EQ(LiveBoss(), nullptr) << "the bar is full before the boss exists";

    // 5 s: the boss lands at the arena's centre; the clock still stands.
    Seconds(2.4);
    EXPECT_EQ(LiveBoss(), nullptr) << "landed before the circle's stay ended";
    Seconds(0.4);
    Enemy::EnemyBehavior* boss = LiveBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_NEAR(boss->Position().x, Fence()->Center().x, 1e-4);
    EXPECT_NEAR(boss->Position().y, Fence()->Center().y, 1e-4);
    EXPECT_TRUE(boss->ShouldSpawnChestOnDeath) << "the clip asks for a chest";
    Seconds(3);
    EXPECT_DOUBLE_EQ(Director().time(), pausedAt) << "the clock stands for the whole fight";
}

// Damage moves the bar, which empties from the right; the death ends the fight where it began.
struct DeathCase {
    const char* name;
    bool abilitiesLeft;
    int chests;
};

class BossDeathTest : public BossFightTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(BossDeathTest, DropsItsLootTakesTheFenceDownAndResumesTheClock) {
    const DeathCase& c = GetParam();
    StartAt(kClipStart - 1, c.abilitiesLeft);
    double clipStart = UntilWarning();
    Seconds(5.2);
    Enemy::EnemyBehavior* boss = LiveBoss();
    ASSERT_NE(boss, nullptr);
    const double pausedAt = Director().time();
    EXPECT_NEAR(pausedAt, clipStart + 2, kFrame * 1.5);

    boss->TakeDamage(boss->MaxHP() * 0.75f);
    nlohmann::json dumped = nlohmann::json::parse(app::StateJson(runtime_))["boss"];
    EXPECT_EQ(dumped["type"], "Crab");
    EXPECT_EQ(dumped["variant"], 0);
    EXPECT_NEAR(dumped["hp"].get<double>(), boss->MaxHP() * 0.25, 1e-3);
    EXPECT_NEAR(dumped["maxHp"].get<double>(), boss->MaxHP(), 1e-3);
    EXPECT_NEAR(Bar().Progress(), 0.25f, 1e-5);
    engine::ui::RectMask2D& mask = *Bar().rectMask;
    float width = mask.GetComponent<engine::ui::RectTransform>()->rect().width;
    ASSERT_GT(width, 0);
    EXPECT_NEAR(mask.padding().right, 0.75f * width, 1e-3) << "three quarters hidden from the right";
    EXPECT_FLOAT_EQ(mask.padding().left, 0);

    engine::Vector2 at = boss->Position();
    boss->TakeDamage(boss->HP());
    EXPECT_EQ(DropsOf(Drop::DropType::Chest), c.chests);
    EXPECT_EQ(DropsOf(Drop::DropType::Magnet), 1);
    EXPECT_EQ(DropsOf(Drop::DropType::Food), 1);
    for (const Dropped& d : drops_) EXPECT_LE((d.at - at).magnitude(), 1.0f + 1e-4f);
    EXPECT_EQ(Fence(), nullptr) << "the fence comes down with the boss";
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Playing);
    EXPECT_TRUE(nlohmann::json::parse(app::StateJson(runtime_))["boss"].is_null());

    Seconds(1);
    EXPECT_NEAR(Director().time(), pausedAt + 1, kFrame * 2) << "the clock goes on from where it stopped";
    EXPECT_FALSE(Bar().gameObject().activeSelf()) << "the bar has faded out";
    EXPECT_FALSE(WarningShown()) << "the resume inside the clip does not start a second fight";
    EXPECT_FLOAT_EQ(Screen().topUI->alpha(), 1) << "the top bar is back";
    Seconds(305 - Director().time() + 1);  // the stage's next waves
    EXPECT_GT(Spawner().AliveCount(), 0) << "the waves spawn again";
}

// A boss slain against its fence leaves its loot inside the fence, where the player can reach it
// while it still stands.
TEST_F(BossFightTest, ABossSlainAtTheFenceLeavesItsLootInside) {
    StartAt(kClipStart - 1);
    UntilWarning();
    Seconds(5.2);
    Enemy::EnemyBehavior* boss = LiveBoss();
    ASSERT_NE(boss, nullptr);
    BossFenceBehavior* fence = Fence();
    ASSERT_NE(fence, nullptr);
    auto* ring = dynamic_cast<CircleFenceBehavior*>(fence);
    ASSERT_NE(ring, nullptr);
    boss->Place(fence->Center() + engine::Vector2{ring->Radius() - 0.05f, 0});
    boss->TakeDamage(boss->HP());
    ASSERT_EQ(drops_.size(), 3u);
    for (const Dropped& d : drops_) {
        EXPECT_TRUE(fence->ValidatePosition(d.at, {})) << "a drop at " << d.at.x << ", " << d.at.y;
        EXPECT_LE((d.at - boss->Position()).magnitude(), 1.0f + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Chest, BossDeathTest,
                         ::testing::Values(DeathCase{"AbilitiesLeftToOffer", true, 1}, DeathCase{"NothingLeftToOffer", false, 0}),
                         [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

// A run continued from inside the fight restarts it from the clip's start, warning included.
TEST_F(BossFightTest, ARunContinuedDuringTheFightFightsAgainFromTheClipsStart) {
    StartAt(kClipStart + 6, true, false);
    EXPECT_NEAR(Director().time(), kClipStart, kFrame * 1.5);
    EXPECT_NEAR(UntilWarning(), kClipStart, kFrame * 1.5);
    TakeOfferedWeapon();
    Seconds(5.2);
    ASSERT_NE(LiveBoss(), nullptr);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Paused);
}

// A boss whose class is not built yet is refused by name at its clip, and the run goes on.
TEST_F(BossFightTest, ABossWithoutItsClassIsRefusedByNameAndTheTimelinePlaysOn) {
    // Every shipped boss has its class now: the third stage's first, the queen wasp, names a
    // template nobody builds for the test.
    for (Bossfight::BossfightData& entry : Catalogues::Get().bossfights.bossfights)
        if (entry.bossType == BossType::QueenWasp) entry.bossTemplate = "Unbuilt Queen Wasp Boss";
    engine::LogCapture log;
    StartRun(2, 0, float(kClipStart - 1));
    Seconds(3);
    EXPECT_TRUE(log.Contains("The boss QueenWasp has no behaviour class yet (its template \"Unbuilt Queen Wasp Boss\" is not built); it was not spawned",
                             engine::LogLevel::Error));
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(Fence(), nullptr);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Playing);
    EXPECT_GT(Director().time(), kClipStart + 1);
}

}  // namespace
}  // namespace Halcyon::testing

namespace Halcyon::testing {
namespace {

// Every boss's fence is the shape its catalogue entry names, raised by boss type.
TEST_F(BossFightTest, EachBossRaisesTheFenceItsEntryNames) {
    StartAt(10);
    StageFieldManager& field = *StageController::FieldManager();
    for (const Bossfight::BossfightData& entry : Catalogues::Get().bossfights.bossfights) {
        SCOPED_TRACE(Bossfight::NameOf(entry.BossType()));
        field.SpawnFence(entry.BossType(), {0, 1.5f});
        ASSERT_NE(Fence(), nullptr);
        EXPECT_EQ(Fence()->gameObject().name(), entry.FenceTemplate());
        field.RemoveFence();
        EXPECT_EQ(Fence(), nullptr);
    }
}

}  // namespace
}  // namespace Halcyon::testing

namespace Halcyon::testing {
namespace {

// The stage's next boss clip runs a fight of its own once the first is over: its warning, its
// boss's fence (the mask's box after the crab's ring) and its boss.
TEST_F(BossFightTest, ALaterBossClipRaisesItsOwnWarningFenceAndBoss) {
    const Bossfight::BossfightData* mask = Catalogues::Get().bossfights.GetBossfight(BossType::Mask);
    ASSERT_NE(mask, nullptr);
    StartAt(kClipStart - 1);
    UntilWarning();
    Seconds(2.1);
    ASSERT_NE(Fence(), nullptr);
    const std::string firstFence = Fence()->gameObject().name();
    Seconds(3.1);
    ASSERT_NE(LiveBoss(), nullptr);
    LiveBoss()->Kill();
    Frames(1);
    ASSERT_EQ(Director().state(), engine::PlayableDirector::State::Playing);

    Director().SetTime(568);  // the first stage's second boss clip starts at 570
    Frames(1);
    EXPECT_NEAR(UntilWarning(), 570, kFrame * 1.5);
    Seconds(2.1);
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Paused);
    ASSERT_NE(Fence(), nullptr);
    EXPECT_EQ(firstFence, "Round Boss Fence");
    EXPECT_EQ(Fence()->gameObject().name(), mask->FenceTemplate());
    Seconds(3.1);
    ASSERT_NE(LiveBoss(), nullptr);
    EXPECT_EQ(Bar().bossNameLabel->text(), mask->DisplayName());
}

// A player who dies in the fight ends the run; the timeline is not resumed behind the defeat.
TEST_F(BossFightTest, APlayerDyingInTheFightLeavesTheClockStopped) {
    StartAt(kClipStart - 1);
    UntilWarning();
    Seconds(5.2);
    ASSERT_NE(LiveBoss(), nullptr);
    const double pausedAt = Director().time();
    Player().TakeDamage(1e6f);
    Seconds(2);
    EXPECT_FALSE(Player().IsAlive());
    EXPECT_TRUE(StageController::instance->HasRunEnded());
    EXPECT_EQ(Director().state(), engine::PlayableDirector::State::Paused);
    EXPECT_DOUBLE_EQ(Director().time(), pausedAt);
}

}  // namespace
}  // namespace Halcyon::testing
