// The schedules of the three wave kinds, driven frame by frame through their run-time states and,
// for what the sequencer adds (long frames, pause and resume), through a playing director. The
// states' requests to the spawner are recorded instead of placed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/timeline/playable_director.h"
#include "game/enemies/timeline/burst_wave.h"
#include "game/enemies/timeline/continuous_wave.h"
#include "game/enemies/timeline/maintain_wave.h"

namespace Halcyon::Timeline {
namespace {

// What one frame asked of the spawner: one entry per request, in order.
using Requests = std::vector<int>;

// Puts a log in place of the spawner under a real wave state. The schedule being tested is the
// base class's own; only its outgoing requests are caught.
template <class Behavior>
class Recording : public Behavior {
public:
    using Behavior::Behavior;
    std::vector<Requests> frames;  // one per frame handled

    // The entry is opened before the base runs, so requests made during the frame land in it. A
    // frame that asks for nothing leaves an empty entry, which keeps the entries in step with the
    // frames played.
    void OnClipFrame(double localTime, double duration) override {
        frames.emplace_back();
        Behavior::OnClipFrame(localTime, duration);
    }

protected:
    void Record(int amount) {
        if (frames.empty()) frames.emplace_back();  // asked outside a frame
        frames.back().push_back(amount);
    }

private:
    // Replaces the base's virtual call and does not pass it on, so no enemy is placed and no
    // spawner is needed.
    void Spawn(int amount) override { Record(amount); }
};

// A maintain wave asks through SpawnCounted, so that call has to be caught too. The alive counter
// still moves with it replaced, because the base keeps that count outside the call.
class RecordingMaintain : public Recording<MaintainWaveBehavior> {
public:
    using Recording::Recording;

private:
    void SpawnCounted(int amount) override { Record(amount); }
};

// Clips whose states record; the sequencer builds them as it builds the shipped ones.
template <class Clip, class State>
class RecordingClip : public Clip {
public:
    // Mutable because CreateBehavior is const. The pointer does not own the state: it is null
    // until a timeline is set and must not be used once the states are discarded.
    mutable State* state = nullptr;  // the latest built

protected:
    std::unique_ptr<WaveBehavior> CreateBehavior() const override {
        auto made = std::make_unique<State>(*this);
        // Taken before the return hands ownership to the caller.
        state = made.get();
        return made;
    }
};
using RecordingBurst = RecordingClip<BurstWave, Recording<BurstWaveBehavior>>;
using RecordingContinuous = RecordingClip<ContinuousWave, Recording<ContinuousWaveBehavior>>;
using RecordingMaintainClip = RecordingClip<MaintainWave, RecordingMaintain>;

// Plays one state through its start and the given clip times.
template <class State>
std::vector<Requests> Play(State& state, double duration, const std::vector<double>& times) {
    // The start comes first because it lays out the schedule that the frames then use up. The
    // times are clip times and must rise.
    state.OnClipStart();
    for (double t : times) state.OnClipFrame(t, duration);
    return state.frames;
}

// Sets the clip's length by hand, as there is no track here to do it. Without it the state could
// not space the bursts.
BurstWave Burst(double duration, int burstCount, int enemiesCount) {
    BurstWave clip;
    clip.burstCount = burstCount;
    clip.enemiesCount = enemiesCount;
    clip.clipDuration = duration;
    return clip;
}

// A burst fires when the clip time is strictly greater than its own. Over 10 s, four bursts are
// due at 0, 2.5, 5 and 7.5, so the frame at 2.5 gives nothing and the one at 2.6 fires the second.
TEST(BurstWaveTest, FiresEachBurstOnTheFirstFramePastItsTime) {
    struct Case {
        const char* what;
        double duration;
        int burstCount, enemiesCount;
        std::vector<double> times;
        std::vector<Requests> expected;
    } cases[] = {
        {"four bursts over 10 s, a frame exactly on a burst's time waits for the next", 10, 4, 5,
         {0, 0.1, 2.5, 2.6, 4.9, 5.01, 7.5, 7.6, 9.99},
         {{}, {5}, {}, {5}, {}, {5}, {}, {5}, {}}},
        {"one burst fires on the first frame after the start and only then", 30, 1, 12,
         {0, 1.0 / 60, 2.0 / 60, 29.9}, {{}, {12}, {}, {}}},
        {"a long frame fires every burst it skipped, one request each", 10, 4, 5,
         {0, 0.1, 8}, {{}, {5}, {5, 5, 5}}},
        {"bursts not passed before the clip ends never fire", 10, 4, 3,
         {0.2, 7.4}, {{3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        // A named local, because the state keeps a pointer to the clip's override and the clip
        // must outlive it.
        BurstWave clip = Burst(c.duration, c.burstCount, c.enemiesCount);
        Recording<BurstWaveBehavior> state(clip);
        EXPECT_EQ(Play(state, c.duration, c.times), c.expected) << c.what;
    }
}

TEST(BurstWaveTest, StartLaysTheBurstsOutEvenlyFromZeroAndTheFramesUseThemUp) {
    BurstWave clip = Burst(10, 4, 5);
    Recording<BurstWaveBehavior> state(clip);
    EXPECT_EQ(state.EnemiesCount, 5) << "a burst's own count, not the pool's";
    state.OnClipStart();
    ASSERT_EQ(state.burstData.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(state.burstData[size_t(i)].time, 2.5f * float(i));
        EXPECT_EQ(state.burstData[size_t(i)].count, 5);
    }
    // A time of 5.5 is past 0, 2.5 and 5, so those three entries are removed and the one at 7.5
    // remains.
    state.OnClipFrame(5.5, 10);
    ASSERT_EQ(state.burstData.size(), 1u);
    EXPECT_FLOAT_EQ(state.burstData[0].time, 7.5f);
    state.OnClipStart();  // a resume: the whole list again
    EXPECT_EQ(state.burstData.size(), 4u);
}

// At two a second a spawn is due every 0.5 s from zero. The jump from 0.1 to 1.3 passes 0.5 and
// 1.0 and makes one request for 2, where a burst wave would make two requests. The frame at 1.4 is
// before 1.5, so it asks for nothing.
TEST(ContinuousWaveTest, SpawnsOnTheFirstFrameThenEverySpawnRateAndCatchesUpAfterALongFrame) {
    struct Case {
        const char* what;
        float perSecond;
        std::vector<double> times;
        std::vector<Requests> expected;
    } cases[] = {
        {"two a second: the first frame after the start, then due at 0.5 and 1.0 together", 2,
         {0, 0.1, 1.3, 1.4, 1.6}, {{}, {1}, {2}, {}, {1}}},
        {"a frame exactly on a due time waits for the next", 1, {0.5, 1.0, 1.01, 2.0, 2.5}, {{1}, {}, {1}, {}, {1}}},
        {"a slow rate spawns the first at once and the next a rate later", 0.1f, {0.01, 9.9, 10.1}, {{1}, {}, {1}}},
    };
    for (const Case& c : cases) {
        ContinuousWave clip;
        clip.continuousSpawnPerSecond = c.perSecond;
        Recording<ContinuousWaveBehavior> state(clip);
        EXPECT_EQ(Play(state, 60, c.times), c.expected) << c.what;
    }
}

TEST(ContinuousWaveTest, AHighRateOverALongClipSpawnsExactlyWhatIsDue) {
    ContinuousWave clip;
    clip.continuousSpawnPerSecond = 50;
    Recording<ContinuousWaveBehavior> state(clip);
    state.OnClipStart();
    int total = 0;
    for (int frame = 1; frame < 60 * 600; ++frame) {
        // The time is worked out from the frame number instead of being summed, so the test adds
        // no drift of its own. The clip's length of 900 s is longer than the time played, so its
        // end plays no part.
        state.OnClipFrame(frame / 60.0, 900);
        // The last entry belongs to the frame just handled, so each request is added once.
        for (int n : state.frames.back()) total += n;
    }
    // Due at 0, 0.02, ... 599.98, all passed by the last frame at 599.983 s: 30,000 of them.
    EXPECT_EQ(total, 30000);
}

TEST(MaintainWaveTest, TopsUpWhatDiedOnTheNextFrameAndCountsDeathsAfterTheEnd) {
    MaintainWave clip;
    clip.enemiesCount = 8;
    RecordingMaintain state(clip);
    EXPECT_EQ(state.keepAliveCount, -1) << "not started";
    state.OnClipStart();
    state.OnClipFrame(0, 60);
    // The counter goes up when the enemies are asked for, not when they appear; nothing is placed
    // in this test.
    EXPECT_EQ(state.aliveEnemiesCounter, 8);
    // Three deaths bring the count from 8 to 5, and the next frame asks for the missing 3 in one
    // request. The frame after that finds 8 again and asks for nothing.
    for (int i = 0; i < 3; ++i) state.OnEnemyDied();
    state.OnClipFrame(0.1, 60);
    state.OnClipFrame(0.2, 60);
    EXPECT_EQ(state.frames, (std::vector<Requests>{{8}, {3}, {}})) << "exactly the three replacements";
    // The clip has ended: deaths still count, nothing comes back.
    state.OnEnemyDied();
    state.OnEnemyDied();
    // The count was back at 8 after the top-up, so two deaths leave 6. No frame follows, and only
    // a frame can ask for replacements.
    EXPECT_EQ(state.aliveEnemiesCounter, 6);
}

// What the sequencer adds: the clip's own time, long frames and the restart on resume.
class WaveDirectorTest : public ::testing::Test {
protected:
    // The first call builds the timeline and its one wave track, and later calls add to the same
    // track, so all clips share one enemy kind. Clips have to be added before the timeline is
    // handed to the director, which is when their states are built.
    template <class Clip>
    Clip& AddClip(double start, double duration) {
        if (!track_) {
            timeline_ = std::make_shared<engine::TimelineAsset>();
            auto track = std::make_unique<WaveTrack>();
            track->enemyType = Enemy::EnemyType::Mutated_Bat;
            // Kept before the move, since the local pointer is empty afterwards. The track itself
            // does not move in memory.
            track_ = track.get();
            timeline_->tracks.push_back(std::move(track));
        }
        auto clip = std::make_unique<Clip>();
        // Moving the unique_ptr leaves the clip where it is, so this reference stays good even
        // when the clip list grows.
        Clip& made = *clip;
        track_->clips.push_back({start, duration, std::move(clip)});
        return made;
    }
    void Start() {
        director_.SetTimeline(timeline_);
        director_.Play();
        // Because this step plays time 0, the stage time after Frames(n) is n * 0.25 s. A quarter
        // second is exact in binary, so frames can land precisely on a due time.
        runtime_.Step(0.25);  // the first frame plays time 0
    }
    void Frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) runtime_.Step(dt);
    }
    static int Total(const std::vector<Requests>& frames) {
        int total = 0;
        for (const Requests& r : frames)
            for (int n : r) total += n;
        return total;
    }

    // Declared before director_, as members are initialised in order and the runtime has to exist
    // when the next line creates its game object.
    engine::Runtime runtime_;
    engine::PlayableDirector& director_ = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
    std::shared_ptr<engine::TimelineAsset> timeline_;
    WaveTrack* track_ = nullptr;
};

// Setting the timeline, without playing it, already gives the clips their kind and length and
// builds their states. Pool sizes can therefore be read before the first frame: 10 * 1.2 = 12 for
// the burst, and 60 s * 1 a second / 2 = 30 for the continuous wave.
TEST_F(WaveDirectorTest, TheTrackGivesItsKindAndEachClipItsLengthBeforeThePoolsAreSized) {
    auto& burst = AddClip<RecordingBurst>(0, 20);
    burst.enemiesCount = 10;
    auto& continuous = AddClip<RecordingContinuous>(20, 60);
    auto& maintain = AddClip<RecordingMaintainClip>(80, 5);
    maintain.enemiesCount = 7;
    director_.SetTimeline(timeline_);
    EXPECT_EQ(burst.EnemyType, Enemy::EnemyType::Mutated_Bat);
    EXPECT_EQ(continuous.EnemyType, Enemy::EnemyType::Mutated_Bat);
    EXPECT_EQ(burst.EnemiesCount(), 12) << "a fifth more than a burst of 10";
    EXPECT_EQ(continuous.EnemiesCount(), 30) << "half of 60 s at one a second";
    EXPECT_EQ(maintain.EnemiesCount(), 7);
    ASSERT_TRUE(burst.state && maintain.state);
    EXPECT_EQ(burst.state->EnemyType, Enemy::EnemyType::Mutated_Bat);
    EXPECT_EQ(burst.state->WaveOverride, &burst.waveOverride) << "the clip's one override, shared";
}

TEST_F(WaveDirectorTest, AClipStartingLateCountsItsOwnTime) {
    auto& burst = AddClip<RecordingBurst>(10, 10);
    burst.burstCount = 2;
    burst.enemiesCount = 4;
    Start();
    Frames(39);  // to 9.75 s: not yet playing
    // The state has existed since the timeline was set, but it gets no frames until its clip
    // starts.
    ASSERT_TRUE(burst.state);
    EXPECT_TRUE(burst.state->frames.empty());
    Frames(1);  // 10.0 s: clip time 0, nothing is past
    Frames(1);  // 10.25 s: the first burst
    EXPECT_EQ(burst.state->frames, (std::vector<Requests>{{}, {4}}));
    // The second burst is due at 5 s of clip time, which is 15 s of stage time. The frame exactly
    // there does not fire it; the one at 15.25 does.
    Frames(20);  // to 15.25 s: the second, just after 5 s of clip time
    EXPECT_EQ(Total(burst.state->frames), 8);
}

TEST_F(WaveDirectorTest, AResumeRestartsEveryActiveWavesSchedule) {
    auto& burst = AddClip<RecordingBurst>(0, 100);
    burst.burstCount = 4;  // at 0, 25, 50 and 75 s
    burst.enemiesCount = 5;
    auto& continuous = AddClip<RecordingContinuous>(0, 100);
    continuous.continuousSpawnPerSecond = 2;
    auto& maintain = AddClip<RecordingMaintainClip>(0, 100);
    maintain.enemiesCount = 6;
    auto& ended = AddClip<RecordingContinuous>(0, 10);  // over before the pause
    Start();
    Frames(4 * 30);  // to 30 s
    // At 30 s the bursts at 0 and 25 s have passed: 2 * 5 = 10.
    EXPECT_EQ(Total(burst.state->frames), 10);
    EXPECT_EQ(Total(continuous.state->frames), 60) << "due at 0, 0.5 ... 29.5";
    EXPECT_EQ(Total(maintain.state->frames), 6);
    int endedBefore = Total(ended.state->frames);

    director_.Pause();  // a boss fight
    // These steps take 10 s of running time, but the paused timeline stays at 30 s, so the first
    // frame after the resume is 30.25 s.
    Frames(40);
    director_.Resume();
    // Emptied so that the checks below see just what follows the resume. The ended wave is left
    // out because its total is compared with the one from before the pause.
    for (auto* s : {&burst.state->frames, &continuous.state->frames, &maintain.state->frames}) s->clear();
    Frames(1);  // 30.25 s
    EXPECT_EQ(burst.state->frames, (std::vector<Requests>{{5, 5}})) << "the bursts at 0 and 25 s again";
    // At two a second, 30.25 s is past the due times 0, 0.5 ... 30.0, which makes 61. The restart
    // forgot the 60 already asked for, so they come again.
    EXPECT_EQ(continuous.state->frames, (std::vector<Requests>{{61}})) << "all due up to 30.25 s at once";
    // No enemy died, so a new request for 6 means that the restart set the alive count back to
    // zero.
    EXPECT_EQ(maintain.state->frames, (std::vector<Requests>{{6}})) << "a full count on top of those alive";
    EXPECT_EQ(Total(ended.state->frames), endedBefore) << "a clip that had ended stays ended";
}

}  // namespace
}  // namespace Halcyon::Timeline
