#pragma once
// The camera clips of a stage timeline: each eases the run camera's half height from what it is
// when the clip starts (or resumes) to the clip's target over the clip's length. Curves that
// overshoot (Back, Elastic) are clipped to the range between the two sizes, so the view never
// zooms past the target nor back beyond where it started.

#include <memory>
#include <string>

#include "engine/serialization/record_text.h"
#include "engine/timeline/timeline.h"
#include "game/foundation/easing/easing_type.h"

namespace Halcyon::Timeline {

class CameraControl : public engine::ClipAsset {
public:
    float targetCameraSize = 10;  // the half height to reach, above 0
    Easing::EasingType easingType = Easing::EasingType::Linear;

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const override;
    std::unique_ptr<engine::TimelineClipState> CreateState(engine::TrackAsset& track, engine::TimelineClip& clip) override;
};

class CameraTrack : public engine::TrackAsset {
public:
    void Fields(engine::FieldVisitor&) {}
};

class CameraControlBehavior : public engine::TimelineClipState {
public:
    explicit CameraControlBehavior(const CameraControl& clip)
        : TargetCameraSize(clip.targetCameraSize), Easing(clip.easingType) {}

    float TargetCameraSize;
    Halcyon::Easing::EasingType Easing;
    float startCameraSize = 0;

    void OnClipStart() override;
    void OnClipFrame(double localTime, double duration) override;
};

}  // namespace Halcyon::Timeline
