#pragma once
// "Render Sandbox": a self-running scene for developing the renderer. It shows the starter
// sprites on a tiled ground, the overlay tint at alpha 0, 0.5 and 1 and pulsing, the dissolve
// at 0, 0.35 and 0.65 and cycling, a walking, turning hero with an animator, bolts on trails
// orbiting it, two particle effects, and a nine-slice panel with a button. It loads the game's
// sprite atlas if nothing has yet.

namespace engine {

class SceneManager;

inline constexpr const char* kSandboxScene = "Render Sandbox";
void RegisterSandboxScene(SceneManager& scenes);

}  // namespace engine
