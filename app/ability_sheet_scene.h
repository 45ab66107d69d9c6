#pragma once
// "Ability Sheet": every ability of the catalogue with its icon at the level-up card's size
// (128 reference pixels) and at 64, its title below, in catalogue order on the field's ground;
// an ability whose classes are not built yet is marked so.
//   halcyon --headless --scene "Ability Sheet" --frames 3 --screenshot abilities.png

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kAbilitySheetScene = "Ability Sheet";
void RegisterAbilitySheetScene(engine::SceneManager& scenes);
}  // namespace app
