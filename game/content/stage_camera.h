#pragma once
// The run's camera as a stage scene has it: an orthographic camera of half height 5 over the
// stage's darkness colour, following its target, with the light spot and the darkness riding on
// it (they sit on the target, since the camera keeps it centred). Shared by the "Game" scene and
// the field sandboxes, so both look alike. The stage's colours come with CameraManager::Init.

namespace engine {
class Transform;
}

namespace Halcyon {
class CameraManager;
class StageData;
}  // namespace Halcyon

namespace Halcyon::Content {

CameraManager& BuildStageCamera(const StageData& stage, engine::Transform& target);

}  // namespace Halcyon::Content
