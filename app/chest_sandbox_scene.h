#pragma once
// "Chest Sandbox": the chest window over an empty field, opening one chest after another (five
// abilities, then three, then one, round again) on abilities of the catalogue; each is taken
// with the window's own button or skipped by a tap. Nothing is granted and no gold is kept.
//   halcyon --headless --scene "Chest Sandbox" --frames 200 --screenshot chest.png

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kChestSandboxScene = "Chest Sandbox";
void RegisterChestSandboxScene(engine::SceneManager& scenes);
}  // namespace app
