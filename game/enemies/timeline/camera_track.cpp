/*
 * Takes the camera's half height when the clip starts and on each frame sets it to a blend between
 * that and the target, weighted by the eased share of clip time gone.
 */
#include "game/enemies/timeline/camera_track.h"

#include <algorithm>

#include "engine/data/design_checks.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/easing/easing_functions.h"
#include "game/world/camera_manager.h"

namespace Halcyon::Timeline {

void CameraControl::Fields(engine::FieldVisitor& f) {
    f.Field("targetCameraSize", targetCameraSize);
    f.Field("easingType", easingType);
}

void CameraControl::Validate(const engine::DesignChecks& check, const std::string& path) const {
    check.Above(targetCameraSize, 0, path + ".targetCameraSize");
}

std::unique_ptr<engine::TimelineClipState> CameraControl::CreateState(engine::TrackAsset&, engine::TimelineClip&) {
    return std::make_unique<CameraControlBehavior>(*this);
}

void CameraControlBehavior::OnClipStart() { startCameraSize = CameraManager::HalfHeight(); }

void CameraControlBehavior::OnClipFrame(double localTime, double duration) {
    CameraManager* camera = StageController::CameraController();
    if (!camera) return;
    float eased = Halcyon::Easing::EasingFunctions::ApplyEasing(float(localTime / duration), Easing);
    // Blending from the stored start keeps frames independent of each other. From 5 to 10, an
    // eased 0.5 gives 7.5, and an overshoot of 1.1 is cut to 1 and gives 10.
    camera->SetSize(startCameraSize + std::clamp(eased, 0.0f, 1.0f) * (TargetCameraSize - startCameraSize));
}

}  // namespace Halcyon::Timeline
