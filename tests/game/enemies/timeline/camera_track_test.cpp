#include "game/enemies/timeline/camera_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/timeline/playable_director.h"
#include "game/flow/stage_controller.h"
#include "game/world/camera_manager.h"

namespace Halcyon::Timeline {
namespace {

using Halcyon::Easing::EasingType;

class CameraTrackTest : public ::testing::Test {
protected:
    CameraTrackTest() {
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        camera_ = &object.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(5);
        CameraManager& manager = object.AddComponent<CameraManager>();
        // The run's directory, holding only its camera: the clips reach the camera through it.
        engine::GameObject& run = engine::GameObject::Create("Stage Controller");
        run.SetActive(false);
        StageController::instance = &run.AddComponent<StageController>();
        StageController::instance->cameraManager = &manager;
    }
    ~CameraTrackTest() override { StageController::instance = nullptr; }

    // One zoom clip from 0 to `duration`, then a quiet second so the timeline goes on playing.
    void Play(float target, EasingType easing, double duration = 2) {
        auto timeline = std::make_shared<engine::TimelineAsset>();
        auto track = std::make_unique<CameraTrack>();
        auto clip = std::make_unique<CameraControl>();
        clip->targetCameraSize = target;
        clip->easingType = easing;
        track->clips.push_back({0, duration, std::move(clip)});
        auto rest = std::make_unique<CameraControl>();
        rest->targetCameraSize = target;
        track->clips.push_back({duration + 10, 1, std::move(rest)});
        timeline->tracks.push_back(std::move(track));
        director_.SetTimeline(timeline);
        director_.Play();
    }
    // The half height after each frame.
    std::vector<float> Sizes(int frames, double dt = 0.05) {
        std::vector<float> sizes;
        for (int i = 0; i < frames; ++i) {
            runtime_.Step(dt);
            sizes.push_back(CameraManager::HalfHeight());
        }
        return sizes;
    }

    engine::Runtime runtime_;
    engine::Camera* camera_ = nullptr;
    engine::PlayableDirector& director_ = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
};

TEST_F(CameraTrackTest, EasesFromTheStartSizeAndClipsOvershootToTheRange) {
    struct Case {
        const char* what;
        float target;
        EasingType easing;
        bool reachesTargetEarly;  // the overshoot clipped at the target before the end
        bool holdsStartLate;      // the undershoot clipped at the start after the start frame
    } cases[] = {
        {"zoom out, BackOut overshoots past the target", 8, EasingType::BackOut, true, false},
        {"zoom out, BackIn first pulls below the start", 8, EasingType::BackIn, false, true},
        {"zoom in, BackOut overshoots below the target", 3, EasingType::BackOut, true, false},
        {"zoom in, ElasticOut rings around the target", 3, EasingType::ElasticOut, true, false},
        {"zoom out, BackInOut both ways", 8, EasingType::BackInOut, true, true},
    };
    for (const Case& c : cases) {
        camera_->SetOrthographicSize(5);
        Play(c.target, c.easing);
        std::vector<float> sizes = Sizes(39);  // clip time 0 to 1.9 s of 2 s
        float low = std::min(5.0f, c.target), high = std::max(5.0f, c.target);
        for (float size : sizes) {
            EXPECT_GE(size, low) << c.what;
            EXPECT_LE(size, high) << c.what;
        }
        EXPECT_EQ(sizes.front(), 5) << c.what << ": clip time 0";
        bool atTarget = std::count(sizes.begin(), sizes.end() - 1, c.target) > 0;
        bool atStartLater = std::count(sizes.begin() + 1, sizes.end(), 5.0f) > 0;
        EXPECT_EQ(atTarget, c.reachesTargetEarly) << c.what;
        EXPECT_EQ(atStartLater, c.holdsStartLate) << c.what;
    }
}

TEST_F(CameraTrackTest, ALinearZoomIsHalfwayAtHalfTimeAndAResumeStartsFromTheSizeReached) {
    Play(9, EasingType::Linear, 4);
    std::vector<float> sizes = Sizes(21, 0.1);  // clip time 0 to 2 s
    EXPECT_FLOAT_EQ(sizes.back(), 7);
    director_.Pause();
    camera_->SetOrthographicSize(6);  // something else moved the camera meanwhile
    director_.Resume();
    sizes = Sizes(10, 0.1);  // 2.1 to 3.0 s: from 6 toward 9, 3/4 of the way at 3 s
    EXPECT_FLOAT_EQ(sizes.back(), 8.25f);
}

TEST_F(CameraTrackTest, AClipEndedLeavesTheLastSizeItSetAndNoCameraIsHarmless) {
    Play(8, EasingType::QuadOut, 1);
    Sizes(25);  // past the clip's end at 1 s
    float last = CameraManager::HalfHeight();
    EXPECT_GT(last, 7.9f);
    EXPECT_LE(last, 8);
    engine::Object::Destroy(&camera_->gameObject());
    runtime_.Step(0.05);  // destruction happens at the end of a frame
    Play(2, EasingType::Linear, 1);
    EXPECT_NO_FATAL_FAILURE(Sizes(5));
}

}  // namespace
}  // namespace Halcyon::Timeline
