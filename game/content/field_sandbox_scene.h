#pragma once
// "Field Sandbox 1" .. "Field Sandbox N": development scenes, one per stage, that show a stage's
// field and camera without the player or the run. A stand-in walker (a character sprite) tours
// the field in a widening square, turning where the field stops it, so the tiling and the walls
// can be watched and screenshotted; the characters' line-up stands at the start, upright and
// defeated.

#include <string>

namespace engine {
class SceneManager;
}

namespace Halcyon::Content {

// One for each shipped stage; a scene whose stage the catalogue lacks logs an error and stays empty.
inline constexpr int kFieldSandboxScenes = 5;
std::string FieldSandboxSceneName(int stageId);
void RegisterFieldSandboxScenes(engine::SceneManager& scenes);

}  // namespace Halcyon::Content
