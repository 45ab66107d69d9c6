#pragma once
// "Core Demo": the engine core at work without any game rules. A spawner coroutine makes a crowd
// of wanderers from a prefab in bursts; each walks to random points on its own coroutine, faces
// the way it goes, and dissolves away after a random lifetime, so objects are made and destroyed
// all the time. A camera over a dark floor shows them. Used by the headless determinism check
// (its crowd depends on the seed) and for development.

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kCoreDemoScene = "Core Demo";
void RegisterCoreDemoScene(engine::SceneManager& scenes);
}  // namespace app
