/*
 * Runs the enemies spawner inside the shared fixture and checks its cap, pool sizes, waves, drops,
 * bombs, deaths, placement, distance queries and walking. A test asks the spawner for enemies,
 * hurts, kills or moves them, lets frames pass where something takes time, and then reads the list
 * of live enemies, the death counter or the drops the fixture recorded. The list is in spawn order
 * and loses an enemy the moment it dies, so Enemies().back() right after a spawn is the newcomer.
 * A second suite takes each kind of the shipped catalogue through one whole life.
 */
#include "game/enemies/enemies_spawner.h"

#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/random.h"
#include "engine/data/design_data.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/flow/stage_save.h"
#include "game/foundation/pool/pool_component.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace Halcyon::testing {
namespace {

using Drop::DropType;
using Enemy::EnemyBehavior;
using Enemy::EnemyType;
using engine::Vector2;

// A boss as the boss clips bring one: a fresh object, not from a pool, with no catalogue entry.
EnemyBehavior& MakeBoss() {
    engine::GameObject& boss = engine::GameObject::Create("Boss");
    auto& behavior = boss.AddComponent<EnemyBehavior>();
    behavior.hp = 1000;
    return behavior;
}

// Sets the flag along with the table, as the one switches on the other. Health, damage and speed
// keep the defaults of WaveOverride.
Timeline::WaveOverride DropsOnly(std::vector<Enemy::EnemyDropData> table) {
    Timeline::WaveOverride o;
    o.useDropOverride = true;
    o.dropOverride = std::move(table);
    return o;
}

class EnemiesSpawnerTest : public EnemyFixture {
protected:
    void SetUp() override {
        // A fixed seed makes the drop chances and random places repeat from run to run, so a
        // measured share does not pass one day and fail the next.
        engine::Random::InitState(7);
        spawner_->Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{{EnemyType::Bat, 12}});
    }
    // Needs room under the cap, since Spawn answers null there and the pointer is dereferenced.
    // The check is EXPECT because an ASSERT cannot be used in a function that returns a value.
    EnemyBehavior& At(Vector2 p, EnemyType type = EnemyType::Bat) {
        EnemyBehavior* e = spawner_->Spawn(type, p);
        EXPECT_NE(e, nullptr);
        return *e;
    }
};

// The cap.

TEST_F(EnemiesSpawnerTest, AtTheCapABurstSpawnsNothingAndABossStillComes) {
    spawner_->enemiesCap = 500;
    spawner_->Spawn(EnemyType::Bat, nullptr, false, 520);
    ASSERT_EQ(spawner_->AliveCount(), 500) << "a wave stops at the cap";
    spawner_->Spawn(EnemyType::Slime, nullptr, false, 20);
    EXPECT_EQ(spawner_->AliveCount(), 500);
    EXPECT_EQ(spawner_->Spawn(EnemyType::Bat, Vector2{1, 1}), nullptr) << "a single spawn answers null";
    EnemyBehavior& boss = MakeBoss();
    // A boss goes past the cap but is counted among the living: 500 enemies and the boss make 501.
    EXPECT_EQ(spawner_->SpawnBoss(boss, {0, 3}), &boss);
    EXPECT_EQ(spawner_->AliveCount(), 501);
    EXPECT_TRUE(boss.IsAlive());
}

TEST_F(EnemiesSpawnerTest, PoolsAreSizedFromTheWavesAndMadeOnDemandForOthers) {
    ASSERT_NE(spawner_->GetPool(EnemyType::Bat), nullptr);
    EXPECT_EQ(spawner_->GetPool(EnemyType::Bat)->entities().size(), 12u);
    // No wave in SetUp asked for Eye, so it has no pool until the first spawn makes one with 10
    // entries.
    EXPECT_EQ(spawner_->GetPool(EnemyType::Eye), nullptr);
    At({1, 0}, EnemyType::Eye);
    ASSERT_NE(spawner_->GetPool(EnemyType::Eye), nullptr);
    EXPECT_EQ(spawner_->GetPool(EnemyType::Eye)->entities().size(), 10u);

    Enemy::EnemiesSpawner& other = engine::GameObject::Create("Other").AddComponent<Enemy::EnemiesSpawner>();
    other.database = spawner_->database;
    // Demands for one kind are not added up: 5 and 30 slimes give 30, not 35. The result is kept
    // between 1 and 100, so 400 wasps give 100, while -3 and 0 give 1.
    other.Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{
        {EnemyType::Slime, 5}, {EnemyType::Slime, 30}, {EnemyType::Wasp, 400}, {EnemyType::Hand, -3}, {EnemyType::Eye, 0}});
    EXPECT_EQ(other.GetPool(EnemyType::Slime)->entities().size(), 30u) << "the largest wave";
    EXPECT_EQ(other.GetPool(EnemyType::Wasp)->entities().size(), 100u) << "at most 100 up front";
    EXPECT_EQ(other.GetPool(EnemyType::Hand)->entities().size(), 1u) << "a negative count gives one";
    EXPECT_EQ(other.GetPool(EnemyType::Eye)->entities().size(), 1u);
}

// The stage timeline's waves: they size the pools and ask the spawner for their enemies.
TEST_F(EnemiesSpawnerTest, TheTimelinesWavesSizeThePoolsAndAskForTheirEnemies) {
    // With every use flag false the numbers beside them are not applied, and the enemies keep
    // their kind's own values.
    const std::string none = R"("waveOverride": {"useDamageOverride": false, "damageOverride": 1, "useHPOverride": false,
        "hpOverride": 1, "useSpeedOverride": false, "speedOverride": 1, "useDropOverride": false, "dropOverride": []})";
    const std::string fifty = R"("waveOverride": {"useDamageOverride": false, "damageOverride": 1, "useHPOverride": true,
        "hpOverride": 50, "useSpeedOverride": false, "speedOverride": 1, "useDropOverride": false, "dropOverride": []})";
    // Builds one clip. Each starts at 0, so that all waves are under way in the first frames, and
    // the last argument carries the fields that belong to that type of clip.
    auto clip = [](const char* type, double duration, const std::string& override, const std::string& fields) {
        return std::string(R"({"type": ")") + type + R"(", "start": 0, "duration": )" + std::to_string(duration) +
               ", " + override + R"(, "circularSpawn": false, )" + fields + "}";
    };
    std::string text = R"({"tracks": [
        {"type": "WaveTrack", "name": "Wasps", "enemyType": "Wasp", "clips": [)" +
                       clip("BurstWave", 10, none, R"("enemiesCount": 10, "burstCount": 2)") + ", " +
                       clip("BurstWave", 10, none, R"("enemiesCount": 5, "burstCount": 1)") + R"(]},
        {"type": "WaveTrack", "name": "Slimes", "enemyType": "Slime", "clips": [)" +
                       clip("ContinuousWave", 60, none, R"("continuousSpawnPerSecond": 1)") + R"(]},
        {"type": "WaveTrack", "name": "Eyes", "enemyType": "Eye", "clips": [)" +
                       clip("MaintainWave", 60, fifty, R"("enemiesCount": 4)") + R"(]},
        {"type": "WaveTrack", "name": "Hands", "enemyType": "Hand", "clips": []}]})";
    auto& director = engine::GameObject::Create("Waves").AddComponent<engine::PlayableDirector>();
    // The timeline has to be on the director before Init, which takes the pool sizes from its
    // waves.
    director.SetTimeline(Catalogues::Timelines().Parse(text, "waves.json"));
    controller_->enemiesSpawner = spawner_;
    spawner_->Init(director);
    struct Pooled {
        EnemyType type;
        size_t size;
    };
    for (Pooled p : {Pooled{EnemyType::Wasp, 12}, Pooled{EnemyType::Slime, 30}, Pooled{EnemyType::Eye, 4},
                     Pooled{EnemyType::Hand, 1}}) {
        ASSERT_NE(spawner_->GetPool(p.type), nullptr) << Enemy::NameOf(p.type);
        EXPECT_EQ(spawner_->GetPool(p.type)->entities().size(), p.size) << Enemy::NameOf(p.type);
    }

    director.Play();
    // Three frames are enough for the first burst of both Wasp clips, 10 + 5 = 15, and too few for
    // the second burst of the first clip. Fifteen is more than the 12 the pool was made with, so a
    // pool's first size does not limit a wave.
    Frames(3);
    std::map<EnemyType, int> alive = spawner_->AliveByType();
    EXPECT_EQ(alive[EnemyType::Wasp], 15) << "both bursts' first";
    EXPECT_EQ(alive[EnemyType::Slime], 1);
    EXPECT_EQ(alive[EnemyType::Eye], 4);
    for (const auto& e : spawner_->Enemies())
        if (e->Data()->Type() == EnemyType::Eye) EXPECT_FLOAT_EQ(e->MaxHP(), 50) << "the wave's override";

    int killed = 0;
    // Walks over a copy, because Kill takes the enemy out of the spawner's list at once and would
    // upset a loop over the list itself.
    for (const auto& e : std::vector<engine::Ref<EnemyBehavior>>(spawner_->Enemies()))
        if (e->Data()->Type() == EnemyType::Eye && killed < 2) {
            e->Kill();
            ++killed;
        }
    EXPECT_EQ(spawner_->AliveByType()[EnemyType::Eye], 2);
    Frames(1);
    EXPECT_EQ(spawner_->AliveByType()[EnemyType::Eye], 4) << "the maintained wave tops up";
}

// Drops.

TEST_F(EnemiesSpawnerTest, GemChancesCountAThirdAndOtherDropsInFull) {
    // Each chance is 100, so the share shows the factor alone: a coin falls at each of the 1200
    // kills, a gem at about 400 of them.
    struct Case {
        DropType type;
        double expectedShare;
    } cases[] = {{DropType::SmallGem, 0.3333}, {DropType::LargeGem, 0.3333}, {DropType::Coin, 1}, {DropType::Chest, 1}};
    constexpr int kKills = 1200;
    for (const Case& c : cases) {
        drops_.clear();
        Timeline::WaveOverride table = DropsOnly({{c.type, 100}});
        for (int i = 0; i < kKills; ++i) {
            spawner_->Spawn(EnemyType::Bat, &table);
            spawner_->Enemies().back()->Kill();
            // A killed bat goes back to its pool after some frames of dissolving, so a frame for
            // each kill lets the same bats serve again through the loop.
            Frames(1);
        }
        double share = double(DropsOf(c.type)) / kKills;
        // The tolerance of 0.04 is 48 kills either way. For a true third over 1200 kills the
        // standard deviation is about 0.0136, so the tolerance is nearly three of them wide.
        EXPECT_NEAR(share, c.expectedShare, 0.04) << int(c.type);
        EXPECT_EQ(int(drops_.size()), DropsOf(c.type));
    }
}

TEST_F(EnemiesSpawnerTest, ADropOverrideReplacesTheWholeTableAndZeroChancesNeverDrop) {
    // The zero entry stands between two sure ones, which shows that it is passed over without
    // ending the roll and that drops come in the order of the table.
    Timeline::WaveOverride table = DropsOnly({{DropType::Magnet, 100}, {DropType::Bomb, 0}, {DropType::Food, 100}});
    spawner_->Spawn(EnemyType::Bat, &table);
    spawner_->Enemies().back()->TakeDamage(1e6f);
    ASSERT_EQ(drops_.size(), 2u) << "the bat's own gem and coin are gone";
    EXPECT_EQ(drops_[0].type, DropType::Magnet);
    EXPECT_EQ(drops_[1].type, DropType::Food);
}

TEST_F(EnemiesSpawnerTest, ADropCooldownHoldsBackThatDropOnly) {
    // True lets the drop fall and false holds it back. Both chances are 100, so only this answer
    // can keep the coin away.
    spawner_->dropManager.CheckDropCooldown = [](DropType type) { return type != DropType::Coin; };
    Timeline::WaveOverride table = DropsOnly({{DropType::Coin, 100}, {DropType::Food, 100}});
    spawner_->Spawn(EnemyType::Bat, &table);
    spawner_->Enemies().back()->Kill();
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].type, DropType::Food);
}

TEST_F(EnemiesSpawnerTest, DropsLandNearTheEnemy) {
    Timeline::WaveOverride table = DropsOnly({{DropType::Coin, 100}});
    for (int i = 0; i < 50; ++i) {
        spawner_->Spawn(EnemyType::Bat, &table);
        EnemyBehavior& e = *spawner_->Enemies().back();
        Vector2 at = e.Position();
        e.Kill();
        ASSERT_FALSE(drops_.empty());
        EXPECT_LE(Vector2::Distance(drops_.back().position, at), 0.2f + 1e-5f);
    }
}

TEST_F(EnemiesSpawnerTest, OnAClosedFieldADropOffTheFieldComesPartWayToThePlayerOrStaysWhereItFell) {
    StageFieldManager& field = StartField(StageType::Rect, Layout(4, 4, {}));  // -2 .. 2 both ways
    Frames(1);
    Timeline::WaveOverride table = DropsOnly({{DropType::Coin, 100}});
    // A wave spawn on a closed field picks a place on the field, so the bat is moved to the wanted
    // spot just before it dies.
    auto dieAt = [&](Vector2 at) {
        spawner_->Spawn(EnemyType::Bat, &table);
        EnemyBehavior& e = *spawner_->Enemies().back();
        e.Place(at);
        e.Kill();
    };
    // Half a unit past the edge at 2. The drop has to be valid on the field and still beyond 1.5,
    // so it must land in the last half unit before the edge.
    dieAt({2.5f, 0});  // just off the field's right edge
    ASSERT_EQ(drops_.size(), 1u);
    Vector2 placed = drops_[0].position;
    EXPECT_TRUE(field.ValidatePosition(placed, {0, 0}, true)) << placed.x << ", " << placed.y;
    EXPECT_GT(placed.x, 1.5f) << "only as far in as it takes";
    EXPECT_LT(std::fabs(placed.y), 0.2f) << "on the way to the player";

    // Between the bat at 30 and the player at 40 no point lies on the field, so nothing part-way
    // can be accepted and the drop stays within 0.2 of the bat.
    MovePlayer({40, 0});  // every part-way point is off the field too
    Frames(1);
    dieAt({30, 0});
    ASSERT_EQ(drops_.size(), 2u);
    EXPECT_LE(Vector2::Distance(drops_[1].position, {30, 0}), 0.2f + 1e-5f) << "the last candidate";
}

// Bombs.

TEST_F(EnemiesSpawnerTest, ABombKillsAtExactlyTheEnemysHealthWithItsDropsAndSparesBosses) {
    Timeline::WaveOverride table = DropsOnly({{DropType::Coin, 100}});
    // Copied before table gets a health of its own, so the two overrides share the drop table and
    // differ in health: 10.001 here and exactly 10 further down.
    Timeline::WaveOverride tougher = table;
    tougher.useHPOverride = true;
    tougher.hpOverride = 10.001f;
    // The spawn order is survivor, boss, exact, so once the bomb has taken the last one the list
    // must read survivor and then boss.
    spawner_->Spawn(EnemyType::Bat, &tougher);
    EnemyBehavior& survivor = *spawner_->Enemies().back();
    EnemyBehavior& boss = MakeBoss();
    spawner_->SpawnBoss(boss, {0, 2});
    table.useHPOverride = true;
    table.hpOverride = 10;
    spawner_->Spawn(EnemyType::Bat, &table);
    EnemyBehavior& exact = *spawner_->Enemies().back();
    int died = 0;
    engine::Subscription s = exact.onEnemyDied.Subscribe([&](EnemyBehavior&) { ++died; });

    // 10 - 10 leaves 0, which is dead; 10.001 - 10 leaves about 0.001, which is alive. The boss is
    // not touched at all.
    spawner_->DealDamageToAllEnemies(10);
    EXPECT_FALSE(exact.IsAlive());
    EXPECT_EQ(died, 1) << "other listeners still hear the death";
    EXPECT_EQ(DropsOf(DropType::Coin), 1) << "its drop, from the wave's table";
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_NEAR(survivor.HP(), 0.001f, 1e-4f);
    EXPECT_FLOAT_EQ(boss.HP(), 1000);
    ASSERT_EQ(spawner_->AliveCount(), 2);
    EXPECT_EQ(spawner_->Enemies()[0].get(), &survivor) << "survivors keep their order";
    EXPECT_EQ(spawner_->Enemies()[1].get(), &boss);
    EXPECT_EQ(spawner_->EnemiesDiedCounter(), 1);
}

TEST_F(EnemiesSpawnerTest, KillingEveryEnemyCountsThemAllWithoutDropsAndEmptiesTheList) {
    int callbacks = 0;
    // The four bats carry a callback and the boss does not, hence five deaths in the counter but
    // four callbacks.
    for (int i = 0; i < 4; ++i) spawner_->Spawn(EnemyType::Bat, {float(i), 2}, [&](EnemyBehavior&) { ++callbacks; });
    spawner_->SpawnBoss(MakeBoss(), {0, 4});
    spawner_->KillEveryEnemy();
    EXPECT_EQ(spawner_->AliveCount(), 0);
    EXPECT_EQ(spawner_->EnemiesDiedCounter(), 5);
    EXPECT_TRUE(drops_.empty());
    EXPECT_EQ(callbacks, 4) << "the spawner's callers still hear each death";
}

// Deaths, kills and pools.

TEST_F(EnemiesSpawnerTest, ADeathLeavesTheListAtOnceCallsBackOnceAndTheDissolveReturnsItToItsPool) {
    int callbacks = 0;
    EnemyBehavior* e = spawner_->Spawn(EnemyType::Bat, {2, 2}, [&](EnemyBehavior&) { ++callbacks; });
    ASSERT_NE(e, nullptr);
    e->TakeDamage(1e6f);
    e->TakeDamage(1e6f);  // the same frame: ignored
    EXPECT_EQ(spawner_->AliveCount(), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(spawner_->EnemiesDiedCounter(), 1);
    EXPECT_TRUE(e->gameObject().activeSelf()) << "still dissolving";
    Frames(40);
    EXPECT_FALSE(e->gameObject().activeSelf()) << "back in its pool";
    // The pool was made with twelve bats, so others are idle too, and still the one just returned
    // is handed out. This spawn passes no callback, so the count stays at 1 only if the first
    // life's callback was dropped.
    EXPECT_EQ(spawner_->Spawn(EnemyType::Bat, {0, 2}), e) << "and handed out again";
    EXPECT_EQ(callbacks, 1) << "a callback belongs to one life";
    e->Kill();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(EnemiesSpawnerTest, AResumedRunShowsItsSavedKillsAndAFreshOneStartsAtZero) {
    struct Case {
        bool reset;
        int saved, shown;
    };
    for (Case c : {Case{false, 42, 42}, Case{true, 42, 0}}) {
        Enemy::EnemiesSpawner& s = engine::GameObject::Create("Run").AddComponent<Enemy::EnemiesSpawner>();
        s.database = spawner_->database;
        auto record = std::make_shared<StageSave>();  // as the lobby leaves it
        record->ResetStageData = c.reset;
        record->EnemiesKilled = c.saved;
        // Init reads the record, so it must be in place first. A saved 42 goes on to 43 at the
        // next kill; with the reset flag the count starts at 0 and goes to 1.
        s.stageSave = record;
        StageSave& save = *record;
        s.Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{});
        EXPECT_EQ(s.EnemiesDiedCounter(), c.shown);
        s.Spawn(EnemyType::Bat, Vector2{3, 3})->Kill();
        EXPECT_EQ(s.EnemiesDiedCounter(), c.shown + 1);
        EXPECT_EQ(save.EnemiesKilled, c.shown + 1) << "written at every kill";
    }
}

// Placement.

TEST_F(EnemiesSpawnerTest, WaveEnemiesArriveJustOutsideTheViewOrOnTheRing) {
    spawner_->Spawn(EnemyType::Bat, nullptr, false, 30);
    for (const auto& e : spawner_->Enemies()) {
        Vector2 p = e->Position();
        bool outside = p.x < CameraManager::LeftBound() || p.x > CameraManager::RightBound() ||
                       p.y < CameraManager::BottomBound() || p.y > CameraManager::TopBound();
        EXPECT_TRUE(outside) << p.x << ", " << p.y;
    }
    spawner_->KillEveryEnemy();
    MovePlayer({1, -2});
    spawner_->Spawn(EnemyType::Bat, nullptr, true, 30);
    // The ring runs around the player at 1.05 times the half diagonal of the view, so even the
    // corners lie inside it. With a half height of 3 and a half width of 4 the half diagonal is 5
    // and the ring 5.25.
    float h = CameraManager::HalfHeight(), w = CameraManager::HalfWidth();
    for (const auto& e : spawner_->Enemies())
        EXPECT_NEAR(Vector2::Distance(e->Position(), {1, -2}), std::sqrt(h * h + w * w) * 1.05f, 1e-3f);
}

TEST_F(EnemiesSpawnerTest, OnAClosedFieldRejectedPlacesFallBackPartWayThenToTheBorder) {
    StageFieldManager& field = StartField(StageType::Rect, Layout(4, 4, {}));  // -2 .. 2 both ways
    Frames(1);
    spawner_->Spawn(EnemyType::Bat, nullptr, false, 20);
    for (const auto& e : spawner_->Enemies()) {
        Vector2 p = e->Position();
        EXPECT_TRUE(field.ValidatePosition(p, {0, 0}, true)) << p.x << ", " << p.y;
        EXPECT_LE(std::fabs(p.x), CameraManager::RightBound()) << "part-way towards the player, inside the view";
    }
    spawner_->KillEveryEnemy();

    MovePlayer({40, 0});  // the view and every part-way point are far off the field
    Frames(1);
    spawner_->Spawn(EnemyType::Bat, nullptr, false, 10);
    for (const auto& e : spawner_->Enemies()) {
        Vector2 p = e->Position();
        EXPECT_TRUE(std::fabs(std::fabs(p.x) - 2) < 1e-4f || std::fabs(std::fabs(p.y) - 2) < 1e-4f)
            << "on the border: " << p.x << ", " << p.y;
    }
}

// Spatial questions.

TEST_F(EnemiesSpawnerTest, TheClosestEnemyOfTwoAtOneDistanceIsTheEarlierSpawned) {
    EXPECT_EQ(spawner_->GetClosestEnemy({0, 0}), nullptr);
    // All three stand 3 away from the origin, so only the spawn order separates them; 0.01 to
    // either side is enough to break the tie between left and right.
    EnemyBehavior& right = At({3, 0});
    EnemyBehavior& left = At({-3, 0});
    EnemyBehavior& up = At({0, 3});
    EXPECT_EQ(spawner_->GetClosestEnemy({0, 0}), &right);
    EXPECT_EQ(spawner_->GetClosestEnemy({0.01f, 0}), &right);
    EXPECT_EQ(spawner_->GetClosestEnemy({-0.01f, 0}), &left);
    right.Kill();
    EXPECT_EQ(spawner_->GetClosestEnemy({0, 0}), &left);
    std::vector<EnemyBehavior*> around = spawner_->GetEnemiesInRadius({0, 0}, 3);
    EXPECT_EQ(around, (std::vector<EnemyBehavior*>{&left, &up})) << "the edge counts; in spawn order";
    EXPECT_TRUE(spawner_->GetEnemiesInRadius({0, 0}, 2.99f).empty());
}

// The grid answers as the scan does, ties included, while the crowd walks, is pushed and dies.
TEST_F(EnemiesSpawnerTest, TheGridAnswersExactlyAsTheScan) {
    engine::RandomStream random(99);
    for (int i = 0; i < 400; ++i) {
        // Whole and half units only: many enemies share a spot or a distance.
        Vector2 p{float(random.Range(-16, 17)) / 2, float(random.Range(-16, 17)) / 2};
        At(p, i % 3 ? EnemyType::Bat : EnemyType::Slime);
    }
    spawner_->SpawnBoss(MakeBoss(), {0.5f, 0.5f});
    // Puts the same question twice: a threshold no crowd can reach forces the scan, and 0 forces
    // the grid. Pointers are compared, and the radius lists in order, so the grid must also settle
    // ties and sort as the scan does.
    auto compare = [&](const char* when) {
        for (int q = 0; q < 200; ++q) {
            // Reaches about 12 from the origin, while the enemies were placed within about 8, so
            // questions from outside the crowd come up as well.
            Vector2 p{float(random.Range(-24, 25)) / 2, float(random.Range(-24, 25)) / 2};
            float r = float(random.Range(0, 12)) / 2;
            spawner_->indexThreshold = INT_MAX;
            EnemyBehavior* scanned = spawner_->GetClosestEnemy(p);
            std::vector<EnemyBehavior*> scannedAround = spawner_->GetEnemiesInRadius(p, r);
            spawner_->indexThreshold = 0;
            ASSERT_EQ(spawner_->GetClosestEnemy(p), scanned) << when << " at " << p.x << ", " << p.y;
            ASSERT_EQ(spawner_->GetEnemiesInRadius(p, r), scannedAround) << when << " r " << r;
        }
    };
    compare("placed");
    Frames(30);  // walking at the player, pushed apart by the crowd
    compare("walked");
    for (size_t i = 0; i < spawner_->Enemies().size(); i += 3) spawner_->Enemies()[i]->KickBack({0, 0, 0});
    Frames(3);
    compare("knocked back");
    // Each kill shortens the list at once. It begins at 401 with the boss and still has 302
    // entries before the last kill, so an index up to 300 stays in range.
    for (int i = 0; i < 100; ++i) spawner_->Enemies()[size_t(random.Range(0, 300))]->Kill();
    compare("after deaths");
}

TEST_F(EnemiesSpawnerTest, ARandomVisibleEnemyIsOneOnScreen) {
    EXPECT_EQ(spawner_->GetRandomVisibleEnemy(), nullptr);
    At({30, 30});
    EnemyBehavior& seen = At({1, 1});
    At({-30, 30});
    Frames(2);
    // The choice is random, so it is asked twenty times: if the two bats far off were not left
    // out, one of them would almost surely turn up.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(spawner_->GetRandomVisibleEnemy(), &seen);
}

// The tick.

TEST_F(EnemiesSpawnerTest, EveryLiveEnemyWalksAtThePlayerEachFrame) {
    MovePlayer({0, 0});
    EnemyBehavior& e = At({5, 0});
    // Sixty frames make a second, so the bat should cover its speed in units: at a speed of 1.5 it
    // would go from 5 to 3.5.
    float speed = e.Speed();
    Frames(60);
    EXPECT_NEAR(e.Position().x, 5 - speed, 0.05f) << "a second of walking, whatever the fixed steps";
    EXPECT_NEAR(e.Position().y, 0, 1e-4f);
    EXPECT_LT(e.transform().localScale().x, 0) << "facing left, the way it walks";
}

// Every kind of the shipped catalogue, one case each: it spawns from its pool, walks, takes a
// hit with its flash, dies by damage with its drops and its dissolve, and goes back to its pool.

struct Kind {
    int index;
    std::string name;
};
void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

std::vector<Kind> ShippedKinds() {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Enemy::EnemiesDatabase database;
    engine::LoadDesignData("enemies.json", database);
    std::vector<Kind> kinds;
    for (const Enemy::EnemyData& e : database.enemies) kinds.push_back({int(kinds.size()), Enemy::NameOf(e.Type())});
    return kinds;
}

// Does not inherit the SetUp of EnemiesSpawnerTest, so the test calls Init itself, with a pool for
// its own kind. The parameter interface is mixed in because the plain fixture brings none.
class EveryKindTest : public EnemyFixture, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKindTest, SpawnsTakesDamageDiesAndReturnsToItsPool) {
    const Enemy::EnemyData& row = spawner_->database->GetEnemyData(GetParam().index);
    ASSERT_EQ(Enemy::NameOf(row.Type()), GetParam().name);
    spawner_->Init(std::vector<Enemy::EnemiesSpawner::WaveDemand>{{row.Type(), 2}});
    spawner_->Spawn(row.Type(), nullptr, false, 1);
    ASSERT_EQ(spawner_->AliveCount(), 1);
    EnemyBehavior& enemy = *spawner_->Enemies()[0];
    EXPECT_EQ(enemy.Data(), &row);
    EXPECT_FLOAT_EQ(enemy.MaxHP(), row.Template().hp);
    Vector2 start = enemy.Position();
    Frames(20);
    EXPECT_LT(Vector2::Distance(enemy.Position(), PlayerPosition()), Vector2::Distance(start, PlayerPosition()))
        << "walks at the player";

    // Remembered before the hit: the flash gives the renderer a private copy, and getting this
    // same pointer back shows that the copy is no longer in use.
    std::shared_ptr<engine::Material> shared = enemy.spriteRenderer->sharedMaterial();
    enemy.TakeDamage(enemy.MaxHP() / 2);
    EXPECT_FLOAT_EQ(enemy.HP(), enemy.MaxHP() / 2);
    EXPECT_NE(enemy.spriteRenderer->sharedMaterial(), shared) << "flashing on its private copy";
    Frames(10);
    EXPECT_EQ(enemy.spriteRenderer->sharedMaterial(), shared) << "the flash is over";
    enemy.TakeDamage(enemy.MaxHP());
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(spawner_->AliveCount(), 0);
    EXPECT_EQ(spawner_->EnemiesDiedCounter(), 1);
    Frames(40);
    EXPECT_FALSE(enemy.gameObject().activeSelf()) << "dissolved back into its pool";
    auto pooled = spawner_->GetPool(row.Type())->entities();
    EXPECT_NE(std::find(pooled.begin(), pooled.end(), engine::Ref<EnemyBehavior>(&enemy)), pooled.end());
}

// The kind names go in unfiltered, so each must consist of letters, digits and underscores, as
// Mutated_Bat does, and be unique, or GoogleTest refuses the case.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryKindTest, ::testing::ValuesIn(ShippedKinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return info.param.name; });

}  // namespace
}  // namespace Halcyon::testing
