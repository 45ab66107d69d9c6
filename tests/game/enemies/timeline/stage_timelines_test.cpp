// The shipped stage timelines, one case per stage: how long a stage lasts, the room its waves
// leave the bosses, and the shape of its crowd (a quiet start, a denser middle, an overwhelming
// end, plain kinds first and specials as rare spikes), from what the clips ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/type_registry.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline.h"
#include "game/content/catalogues.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/enemies/timeline/burst_wave.h"
#include "game/enemies/timeline/camera_track.h"
#include "game/enemies/timeline/continuous_wave.h"
#include "game/enemies/timeline/maintain_wave.h"

namespace Halcyon::Timeline {
namespace {

// One shipped stage as a test parameter. The index is its place in stages.json and is what the
// fixture looks the stage up by; the name labels the case and guards against the two lists going
// out of step.
struct Stage {
    int index;
    std::string name;
};
// Found by gtest through the type's namespace. Without it a failing case would print the raw bytes
// of the struct instead of the stage's name.
void PrintTo(const Stage& s, std::ostream* out) { *out << s.name; }

// Runs while gtest registers the parameterised cases, before SetUpTestSuite, so it has to set the
// assets path itself and reads the stage list directly instead of through Catalogues.
std::vector<Stage> ShippedStages() {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    StagesDatabase stages;
    engine::LoadDesignData("stages.json", stages);
    std::vector<Stage> out;
    // The size before the push is the index, so the stages count 0, 1, 2 in file order.
    for (const StageData& s : stages.stages) out.push_back({int(out.size()), s.displayName});
    return out;
}

// Gtest accepts only letters, digits and underscores in a case name, and the names must be unique
// and not empty. Dropping the rest turns "Old Mill 2" into "OldMill2", so two stages that differ
// only in spaces or punctuation would clash.
std::string CaseName(const ::testing::TestParamInfo<Stage>& info) {
    std::string out;
    for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out;
}

// A wave clip together with the kind its track gives it. The pointers borrow from the timeline,
// and asset is null when a clip on a wave track is not a wave.
struct Wave {
    const engine::TimelineClip* clip;
    const WaveAsset* asset;
    Enemy::EnemyType type;
};

// How many enemies the clip asks for in [from, to) of stage time, ignoring the cap: a maintain
// wave counts its first fill, as its top-ups only replace the dead.
double Asked(const Wave& w, double from, double to) {
    double start = w.clip->start, end = w.clip->end();
    // The seconds of overlap times the rate: a clip from 20 to 80 s at 0.5 a second, asked over
    // [0, 30), gives 10 * 0.5 = 5. The max with zero covers a clip wholly outside the window,
    // whose overlap would be negative.
    if (auto* continuous = dynamic_cast<const ContinuousWave*>(w.asset))
        return std::max(0.0, std::min(to, end) - std::max(from, start)) * continuous->continuousSpawnPerSecond;
    if (auto* burst = dynamic_cast<const BurstWave*>(w.asset)) {
        double asked = 0;
        for (int i = 0; i < burst->burstCount; ++i) {
            // Bursts are spread evenly from the clip's start, with none at its end: 4 bursts in a
            // 20 s clip starting at 10 fall at 10, 15, 20 and 25 s, so [0, 20) holds two of them.
            double at = start + w.clip->duration / burst->burstCount * i;
            if (at >= from && at < to) asked += burst->enemiesCount;
        }
        return asked;
    }
    auto* maintain = dynamic_cast<const MaintainWave*>(w.asset);
    return maintain && start >= from && start < to ? maintain->enemiesCount : 0;
}

bool Starts(Enemy::EnemyType type, const char* prefix) {
    return std::string(Enemy::NameOf(type)).rfind(prefix, 0) == 0;
}

class StageTimelineTest : public ::testing::TestWithParam<Stage> {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        // The catalogues are shared by the whole process, so they are loaded just once, whichever
        // stage or suite comes first.
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    void SetUp() override {
        const StageData& stage = Catalogues::Get().stages.GetStage(GetParam().index);
        // The index was counted from a separate read of the file. A mismatch stops the case here,
        // before its limits are applied to the wrong stage.
        ASSERT_EQ(stage.DisplayName(), GetParam().name);
        timeline_ = stage.Timeline().get();
        for (auto& track : timeline_->tracks) {
            auto* waves = dynamic_cast<const WaveTrack*>(track.get());
            for (const engine::TimelineClip& clip : track->clips) {
                if (waves) waves_.push_back({&clip, dynamic_cast<const WaveAsset*>(clip.asset.get()), waves->enemyType});
                // Bosses and zooms are recognised by the clip's asset, whatever track holds them.
                // The stored addresses point into the track's clip list, so the timeline must not
                // be edited during a case.
                if (dynamic_cast<const Bossfight::Boss*>(clip.asset.get())) bosses_.push_back(&clip);
                if (dynamic_cast<const CameraControl*>(clip.asset.get())) zooms_.push_back(&clip);
            }
        }
    }
    // Scales the count to a minute so that windows of different length compare: 520 enemies over
    // 260 s are 120 a minute. The window must not be empty, as its length is the divisor.
    double AskedPerMinute(double from, double to) const {
        double asked = 0;
        for (const Wave& w : waves_) asked += Asked(w, from, to);
        return asked / (to - from) * 60;
    }

    const engine::TimelineAsset* timeline_ = nullptr;
    std::vector<Wave> waves_;
    std::vector<const engine::TimelineClip*> bosses_, zooms_;
};

TEST_P(StageTimelineTest, LastsTenToFifteenMinutesWithEveryWaveKindAndZooms) {
    EXPECT_GE(timeline_->duration(), 600);
    EXPECT_LE(timeline_->duration(), 900);
    auto has = [&](auto isKind) { return std::any_of(waves_.begin(), waves_.end(), isKind); };
    EXPECT_TRUE(has([](const Wave& w) { return dynamic_cast<const BurstWave*>(w.asset); }));
    EXPECT_TRUE(has([](const Wave& w) { return dynamic_cast<const ContinuousWave*>(w.asset); }));
    EXPECT_TRUE(has([](const Wave& w) { return dynamic_cast<const MaintainWave*>(w.asset); }));
    EXPECT_TRUE(has([](const Wave& w) { return w.asset && w.asset->circularSpawn; })) << "a ring around the player";
    ASSERT_GE(zooms_.size(), 2u);
    std::sort(zooms_.begin(), zooms_.end(), [](auto* a, auto* b) { return a->start < b->start; });
    // After the sort by start, comparing neighbours is enough to find an overlap. One zoom may
    // begin exactly when the one before it ends.
    for (size_t i = 0; i + 1 < zooms_.size(); ++i) EXPECT_LE(zooms_[i]->end(), zooms_[i + 1]->start) << "two zooms at once";
}

// The boss fights of a later change pause the timeline inside their clips; no wave plays there or
// in the five seconds around, and the last boss ends the stage.
TEST_P(StageTimelineTest, LeavesRoomAroundEveryBossAndEndsWithTheLast) {
    ASSERT_EQ(bosses_.size(), 3u);
    // An overlap test on the boss clip widened by 5 s on both sides. For a boss from 300 to 310 s,
    // a wave must end by 295 or start from 315; a gap of exactly 5 s passes.
    for (const engine::TimelineClip* boss : bosses_)
        for (const Wave& w : waves_)
            EXPECT_FALSE(w.clip->start < boss->end() + 5 && w.clip->end() > boss->start - 5)
                << Enemy::NameOf(w.type) << " wave at " << w.clip->start << " s beside the boss at " << boss->start << " s";
    double lastBossEnd = 0;
    for (const engine::TimelineClip* boss : bosses_) lastBossEnd = std::max(lastBossEnd, boss->end());
    EXPECT_EQ(lastBossEnd, timeline_->duration());
}

// Every fight of a stage is a boss that is built, each crowns a build-up (the minute before its
// room asks for more enemies than the minute two minutes earlier), and a stage never meets the
// same boss twice, whatever the variant.
TEST_P(StageTimelineTest, FightsThreeDifferentBuiltBossesAtTheTopsOfItsBuildUps) {
    std::vector<std::string> kinds;
    for (const engine::TimelineClip* clip : bosses_) {
        Halcyon::Bossfight::BossType type = static_cast<const Bossfight::Boss*>(clip->asset.get())->bossType;
        std::string name = Halcyon::Bossfight::NameOf(type);
        EXPECT_TRUE(Catalogues::BossClasses().Contains(type)) << name;
        EXPECT_GT(AskedPerMinute(clip->start - 65, clip->start - 5), AskedPerMinute(clip->start - 185, clip->start - 125))
            << name << " at " << clip->start << " s";
        kinds.push_back(name.substr(0, name.find('_')));
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end()) << "a boss fought twice in one stage";
}

TEST_P(StageTimelineTest, StartsQuietGrowsDenserAndEndsOverwhelming) {
    double firstSeconds = 0, firstHalfMinute = 0;
    for (const Wave& w : waves_) {
        firstSeconds += Asked(w, 0, 10);
        firstHalfMinute += Asked(w, 0, 30);
    }
    EXPECT_LE(firstSeconds, 6);
    EXPECT_GE(firstHalfMinute, 5);
    EXPECT_LE(firstHalfMinute, 25);
    // The windows last 150, 260 and 85 s, hence rates and not plain counts. With the factors
    // below, an opening of 40 a minute needs a middle above 80, and a middle of 80 would need an
    // end above 120.
    double opening = AskedPerMinute(30, 180), middle = AskedPerMinute(305, 565), end = AskedPerMinute(780, 865);
    EXPECT_LT(opening * 2, middle);
    EXPECT_LT(middle * 1.5, end);
}

TEST_P(StageTimelineTest, PlainKindsComeFirstAndSpecialsAreRareSpikes) {
    for (const Wave& w : waves_) {
        bool mutated = Starts(w.type, "Mutated_"), special = Starts(w.type, "Special_");
        if (mutated || special) EXPECT_GE(w.clip->start, 180) << Enemy::NameOf(w.type) << " in the first minutes";
        if (!special) continue;
        auto* burst = dynamic_cast<const BurstWave*>(w.asset);
        // Fatal because the next line reads through the pointer. The limit there is per clip, all
        // its bursts together: 2 bursts of 3 pass, 2 of 4 do not.
        ASSERT_NE(burst, nullptr) << Enemy::NameOf(w.type) << " only comes in bursts";
        EXPECT_LE(burst->enemiesCount * burst->burstCount, 6) << Enemy::NameOf(w.type);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageTimelineTest, ::testing::ValuesIn(ShippedStages()), CaseName);

}  // namespace
}  // namespace Halcyon::Timeline
