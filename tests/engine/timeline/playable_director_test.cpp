/*
 * Steps a PlayableDirector through a Runtime and compares the start, frame and stop calls that its
 * clips receive. The recording states append each call to g_events, and Take hands over that log
 * and empties it, so an expectation covers only what happened since the last Take. MakeTimeline
 * lays clip a over 0 to 0.5 s and clip b over 0.5 to 1 s. With the default frame of 0.25 s each
 * clip spans two frames.
 */
#include "engine/timeline/playable_director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Global because the director creates the states itself; SetUp clears it so that no test sees
// another's events.
std::vector<std::string> g_events;

struct RecordingState : TimelineClipState {
    std::string id;
    explicit RecordingState(std::string i) : id(std::move(i)) {}
    void OnClipStart() override { g_events.push_back(id + " start"); }
    // Times are logged in hundredths of a second. Adding 0.5 before the cast rounds, so 0.25 of
    // 0.5 gives "25/50" even if the sum of the frame times falls a hair short.
    void OnClipFrame(double local, double duration) override {
        g_events.push_back(id + " frame " + std::to_string(int(local * 100 + 0.5)) + "/" +
                           std::to_string(int(duration * 100 + 0.5)));
    }
    void OnClipStop() override { g_events.push_back(id + " stop"); }
};

struct RecordingClip : ClipAsset {
    std::string id;
    explicit RecordingClip(std::string i) : id(std::move(i)) {}
    std::unique_ptr<TimelineClipState> CreateState(TrackAsset&, TimelineClip&) override {
        return std::make_unique<RecordingState>(id);
    }
};

struct TaggedTrack : TrackAsset {
    int tag = 0;
};

std::shared_ptr<TimelineAsset> MakeTimeline() {
    auto timeline = std::make_shared<TimelineAsset>();
    auto track = std::make_unique<TaggedTrack>();
    track->clips.push_back({0.0, 0.5, std::make_unique<RecordingClip>("a")});
    track->clips.push_back({0.5, 0.5, std::make_unique<RecordingClip>("b")});
    timeline->tracks.push_back(std::move(track));
    return timeline;
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    void Frame(double dt = 0.25) { runtime_.Step(dt); }
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }

    // Declared before director_, so the runtime already exists when the game object is created.
    Runtime runtime_;
    PlayableDirector& director_ = GameObject::Create("director").AddComponent<PlayableDirector>();
};

using Events = std::vector<std::string>;

TEST_F(DirectorTest, PlaysClipsWithLocalTimeAndStopsAtTheEnd) {
    int stops = 0;
    Subscription counting = director_.stopped.Subscribe([&](PlayableDirector&) { ++stops; });
    director_.SetTimeline(MakeTimeline());
    EXPECT_DOUBLE_EQ(director_.duration(), 1.0);
    director_.Play();
    Frame();  // the first frame plays time 0 itself
    EXPECT_EQ(Take(), (Events{"a start", "a frame 0/50"}));
    // These frames play 0.25 and 0.5. At 0.5 clip a has ended and b begins, so a clip's end is not
    // part of it.
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Events{"a frame 25/50", "a stop", "b start", "b frame 0/50"}));
    // These frames reach 0.75 and 1.0. At 1.0 b is stopped without a last frame call, and the time
    // returns to 0.
    Frame();
    Frame();
    EXPECT_EQ(Take(), (Events{"b frame 25/50", "b stop"}));
    EXPECT_EQ(director_.state(), PlayableDirector::State::Stopped);
    EXPECT_EQ(director_.time(), 0);
    EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, ResumeStartsActiveClipsAgainAndPausedTimeStandsStill) {
    director_.SetTimeline(MakeTimeline());
    director_.Play();
    Frame();
    Take();
    director_.Pause();
    // Pause stops the running clip at once, with no frame in between.
    EXPECT_EQ(Take(), (Events{"a stop"}));
    Frame();
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_DOUBLE_EQ(director_.time(), 0);
    director_.Resume();
    Frame();
    // Unlike the first frame after Play, the first one after Resume advances the time, from 0 to
    // 0.25.
    EXPECT_EQ(Take(), (Events{"a start", "a frame 25/50"}));
}

TEST_F(DirectorTest, StartsFromAPositionedTimeAndFollowsGameTime) {
    director_.SetTimeline(MakeTimeline());
    director_.SetTime(0.75);
    director_.Play();
    Frame();
    EXPECT_EQ(Take(), (Events{"b start", "b frame 25/50"}));
    // At normal speed the next frame would reach 1.0 and end the timeline.
    Time::SetTimeScale(0);
    Frame();
    EXPECT_DOUBLE_EQ(director_.time(), 0.75) << "the timeline runs on game time";
}

TEST_F(DirectorTest, AClipThatPausesTheDirectorEndsTheEvaluation) {
    // Calls back into the director while it is still evaluating its clips.
    struct Pauser : TimelineClipState {
        PlayableDirector* director;
        void OnClipStart() override { director->Pause(); }
    };
    struct PauserClip : ClipAsset {
        PlayableDirector* director;
        std::unique_ptr<TimelineClipState> CreateState(TrackAsset&, TimelineClip&) override {
            auto s = std::make_unique<Pauser>();
            s->director = director;
            return s;
        }
    };
    auto timeline = MakeTimeline();
    auto pauseClip = std::make_unique<PauserClip>();
    pauseClip->director = &director_;
    auto track = std::make_unique<TaggedTrack>();
    track->clips.push_back({0.0, 1.0, std::move(pauseClip)});
    // Goes in front so that it is evaluated before the track with clip a, which would otherwise
    // have logged its start already.
    timeline->tracks.insert(timeline->tracks.begin(), std::move(track));
    director_.SetTimeline(timeline);
    director_.Play();
    Frame();
    EXPECT_EQ(director_.state(), PlayableDirector::State::Paused);
    EXPECT_TRUE(Take().empty()) << "clips after the pausing one are not started";
}

TEST_F(DirectorTest, ClipStatesAreReachableByTrackAndClip) {
    director_.SetTimeline(MakeTimeline());
    // The indices are track, then clip. The states exist before Play, and a track index past the
    // end gives null.
    EXPECT_EQ(static_cast<RecordingState*>(director_.GetClipState(0, 1))->id, "b");
    EXPECT_EQ(director_.GetClipState(1, 0), nullptr);
}

}  // namespace
}  // namespace engine
