#pragma once
// "Core Demo": a self-running scene that exercises the engine core without any game content:
// a spawner makes wanderers from a prefab, each walks to random points on coroutines and
// leaves after a random lifetime. Used by headless smoke runs and for development.

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kCoreDemoScene = "Core Demo";
void RegisterCoreDemoScene(engine::SceneManager& scenes);
}  // namespace app
