#pragma once
// The "Game" scene: one stage run. The sequencer, the pools, the camera that follows the player,
// the stage's field, the player with its health bar and death overlays, the in-run screen with
// the floating stick, and the run controller that wires them, built as an authored scene would
// have them.

#include <memory>

namespace engine {
class Scene;
}

namespace Halcyon {
class PresetData;
}

namespace Halcyon::Content {

void BuildGame(engine::Scene& scene);
// The preset every later run of the process starts with (--preset); none by default.
void SetTestingPreset(std::shared_ptr<const PresetData> preset);
// Development, until the weapons exist (--dev-fire): every later run's player carries a
// development turret that fires bolts at the closest enemy. Off by default.
void SetDevelopmentFire(bool on);

}  // namespace Halcyon::Content
