/*
 * Builds small timelines in memory and checks how GetAssets and GetClips filter them by two types
 * at once, that of the track and that of the clip's asset. GetAssets returns the assets
 * themselves, GetClips the timeline clips around them with their start and duration. Both read the
 * timeline set on the director and return an empty list when there is none or nothing matches.
 */
#include "game/foundation/extensions/toolkit_extensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Halcyon::Extensions {
namespace {

using namespace ToolkitExtensions;

// The two track kinds have no content of their own; they differ only in type, which is what the
// filter goes by.
struct WaveTrack : engine::TrackAsset {};
struct BossTrack : engine::TrackAsset {};
struct Wave : engine::ClipAsset {
    // Tells the waves apart, so the test can check their order as well as their number.
    int id;
    explicit Wave(int i) : id(i) {}
    std::unique_ptr<engine::TimelineClipState> CreateState(engine::TrackAsset&, engine::TimelineClip&) override {
        return nullptr;
    }
};
struct Boss : engine::ClipAsset {
    std::unique_ptr<engine::TimelineClipState> CreateState(engine::TrackAsset&, engine::TimelineClip&) override {
        return nullptr;
    }
};

// Appends a track of the given kind, with every clip 10 long. The list is taken by value and its
// assets are moved on into the clips; since unique_ptr cannot be copied, callers must hand the
// list over with std::move.
template <class Track>
void AddTrack(engine::TimelineAsset& timeline, std::vector<std::pair<double, std::unique_ptr<engine::ClipAsset>>> clips) {
    auto track = std::make_unique<Track>();
    for (auto& [start, asset] : clips) track->clips.push_back({start, 10, std::move(asset)});
    timeline.tracks.push_back(std::move(track));
}

class ToolkitExtensionsTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
    engine::PlayableDirector& director_ = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
};

TEST_F(ToolkitExtensionsTest, CollectsTheClipsOfOneKindOnTracksOfOneKindInTimelineOrder) {
    auto timeline = std::make_shared<engine::TimelineAsset>();
    std::vector<std::pair<double, std::unique_ptr<engine::ClipAsset>>> first, bosses, second;
    first.emplace_back(0, std::make_unique<Wave>(1));
    first.emplace_back(10, std::make_unique<Boss>());  // a boss clip on a wave track does not count
    first.emplace_back(20, std::make_unique<Wave>(2));
    bosses.emplace_back(30, std::make_unique<Boss>());
    bosses.emplace_back(40, std::make_unique<Wave>(99));  // nor a wave on a boss track
    second.emplace_back(5, std::make_unique<Wave>(3));
    // A clip without an asset must be left out of the result, as the loop below dereferences each
    // pointer it gets.
    second.emplace_back(15, nullptr);
    AddTrack<WaveTrack>(*timeline, std::move(first));
    AddTrack<BossTrack>(*timeline, std::move(bosses));
    AddTrack<WaveTrack>(*timeline, std::move(second));
    director_.SetTimeline(timeline);

    std::vector<int> ids;
    for (Wave* wave : GetAssets<WaveTrack, Wave>(director_)) ids.push_back(wave->id);
    // The order is track by track, not by start time: wave 3 starts at 5, before wave 2 at 20, yet
    // comes last because its track was added last.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    std::vector<engine::TimelineClip*> bossClips = GetClips<BossTrack, Boss>(director_);
    ASSERT_EQ(bossClips.size(), 1u);
    EXPECT_EQ(bossClips[0]->start, 30);
    EXPECT_EQ(bossClips[0]->duration, 10);
}

TEST_F(ToolkitExtensionsTest, NoSuchTracksOrNoTimelineGiveEmptyLists) {
    // The director has not been given a timeline yet.
    EXPECT_TRUE((GetAssets<WaveTrack, Wave>(director_).empty()));
    auto timeline = std::make_shared<engine::TimelineAsset>();
    std::vector<std::pair<double, std::unique_ptr<engine::ClipAsset>>> waves;
    waves.emplace_back(0, std::make_unique<Wave>(1));
    AddTrack<WaveTrack>(*timeline, std::move(waves));
    director_.SetTimeline(timeline);
    EXPECT_TRUE((GetAssets<BossTrack, Boss>(director_).empty()));
    // The timeline does hold a Wave, but on a WaveTrack, so the track type alone must rule it out.
    EXPECT_TRUE((GetClips<BossTrack, Wave>(director_).empty()));
}

}  // namespace
}  // namespace Halcyon::Extensions
