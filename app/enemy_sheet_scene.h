#pragma once
// "Enemy Sheet": every enemy sprite of the game's atlas on the field's ground, for judging the
// set side by side. Each kind shows at its size in the game (half height 5 units), playing its
// walking frames, and beside it still at 40 screen pixels across, the size it must read at. Kinds are grouped by the base kind they derive
// from (enemy_<kind>, enemy_mutated_<kind>, enemy_special_<kind>, ...).
//   halcyon --headless --scene "Enemy Sheet" --frames 3 --screenshot sheet.png

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kEnemySheetScene = "Enemy Sheet";
void RegisterEnemySheetScene(engine::SceneManager& scenes);
}  // namespace app
