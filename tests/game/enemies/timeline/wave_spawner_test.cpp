// Waves played by the sequencer into the run's real spawner: the enemies they place, the clip's
// override on each, and the maintain wave's count kept through deaths and the cap.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "game/enemies/timeline/maintain_wave.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace Halcyon::testing {
namespace {

using Enemy::EnemyBehavior;
using Enemy::EnemyType;

const std::string kNoOverride = R"({"useDamageOverride": false, "damageOverride": 1, "useHPOverride": false,
    "hpOverride": 1, "useSpeedOverride": false, "speedOverride": 1, "useDropOverride": false, "dropOverride": []})";
const std::string kFiftyHealth = R"({"useDamageOverride": false, "damageOverride": 1, "useHPOverride": true,
    "hpOverride": 50, "useSpeedOverride": false, "speedOverride": 1, "useDropOverride": false, "dropOverride": []})";

std::string Track(const char* kind, const std::string& clip) {
    return std::string(R"({"type": "WaveTrack", "enemyType": ")") + kind + R"(", "clips": [)" + clip + "]}";
}
std::string Wave(const char* type, double start, double duration, const std::string& fields,
                 const std::string& override = kNoOverride) {
    return std::string(R"({"type": ")") + type + R"(", "start": )" + std::to_string(start) + R"(, "duration": )" +
           std::to_string(duration) + R"(, "circularSpawn": false, "waveOverride": )" + override + ", " + fields + "}";
}

class WaveSpawnerTest : public EnemyFixture {
protected:
    void SetUp() override { engine::Random::InitState(11); }

    // Plays the tracks from stage time 0, as the run does: pools first, then the first frame.
    void PlayWaves(const std::string& tracks) {
        // Kept, as the stage catalogue keeps the shipped timelines: enemies point at their clip's
        // override for as long as they live.
        timeline_ = Catalogues::Timelines().Parse(R"({"tracks": [)" + tracks + "]}", "waves.json");
        director_->SetTimeline(timeline_);
        StageController::instance->enemiesSpawner = spawner_;
        spawner_->Init(*director_);
        director_->Play();
        Frames(1);
    }
    int Alive(EnemyType type) { return spawner_->AliveByType()[type]; }
    void KillSome(EnemyType type, int n) {
        for (EnemyBehavior* e : spawner_->GetEnemiesInRadius(PlayerPosition(), 1000))
            if (n > 0 && e->Data()->Type() == type) {
                e->Kill();
                --n;
            }
    }

    std::shared_ptr<engine::TimelineAsset> timeline_;
};

TEST_F(WaveSpawnerTest, BurstsAndAContinuousWavePlaceTheirKindWithTheClipsOverride) {
    PlayWaves(Track("Bat", Wave("BurstWave", 0, 2, R"("enemiesCount": 5, "burstCount": 2)", kFiftyHealth)) + "," +
              Track("Slime", Wave("ContinuousWave", 0, 10, R"("continuousSpawnPerSecond": 3)")));
    EXPECT_EQ(spawner_->AliveCount(), 0) << "stage time 0: nothing is past yet";
    Frames(1);
    EXPECT_EQ(Alive(EnemyType::Bat), 5);
    EXPECT_EQ(Alive(EnemyType::Slime), 1);
    Frames(60);  // to 1.02 s
    EXPECT_EQ(Alive(EnemyType::Bat), 10);
    EXPECT_EQ(Alive(EnemyType::Slime), 4) << "due at 0, 1/3, 2/3 and 1 s";
    const auto* burst = dynamic_cast<const Timeline::WaveAsset*>(director_->timeline()->tracks[0]->clips[0].asset.get());
    for (EnemyBehavior* e : spawner_->GetEnemiesInRadius(PlayerPosition(), 1000)) {
        if (e->Data()->Type() != EnemyType::Bat) continue;
        EXPECT_EQ(e->WaveOverride(), &burst->waveOverride);
        EXPECT_EQ(e->MaxHP(), 50);
    }
}

TEST_F(WaveSpawnerTest, AMaintainWaveReplacesItsDeadUntilItEndsAndCountsPlacesTheCapRefused) {
    PlayWaves(Track("Slime", Wave("MaintainWave", 0, 1, R"("enemiesCount": 6)")) + "," +
              Track("Bat", Wave("MaintainWave", 0, 30, R"("enemiesCount": 1)")));
    EXPECT_EQ(Alive(EnemyType::Slime), 6);
    KillSome(EnemyType::Slime, 2);
    EXPECT_EQ(Alive(EnemyType::Slime), 4) << "the dead leave at once";
    Frames(1);
    EXPECT_EQ(Alive(EnemyType::Slime), 6) << "the two replaced on the next frame";
    Frames(60);  // past the clip's end at 1 s
    KillSome(EnemyType::Slime, 3);
    Frames(2);
    EXPECT_EQ(Alive(EnemyType::Slime), 3) << "nothing comes back after the end";

    // At the cap, the top-up is counted as placed: the wave waits for deaths of its own.
    KillSome(EnemyType::Bat, 1);
    spawner_->enemiesCap = spawner_->AliveCount();  // no room for the replacement
    Frames(1);
    EXPECT_EQ(Alive(EnemyType::Bat), 0);
    spawner_->enemiesCap = 500;
    Frames(1);
    EXPECT_EQ(Alive(EnemyType::Bat), 0) << "the refused replacement is not asked again";
}

// The director may take another timeline while enemies of the old one live; their deaths must
// not reach the maintain waves whose states went with it.
TEST_F(WaveSpawnerTest, DeathsAfterTheWavesTimelineIsReplacedReachNoOne) {
    PlayWaves(Track("Slime", Wave("MaintainWave", 0, 30, R"("enemiesCount": 3)")));
    ASSERT_EQ(Alive(EnemyType::Slime), 3);
    director_->SetTimeline(Catalogues::Timelines().Parse(R"({"tracks": []})", "empty.json"));
    KillSome(EnemyType::Slime, 3);
    Frames(1);
    EXPECT_EQ(spawner_->AliveCount(), 0);
}

}  // namespace
}  // namespace Halcyon::testing
