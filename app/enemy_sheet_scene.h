#pragma once
// "Enemy Sheet": every enemy sprite of the game's atlas on the field's ground, for judging the
// set side by side. Each kind shows twice at its size in the game on a portrait phone (the first
// playing its walking frames) and once at 40 screen pixels across, the size it must still read at. Kinds are grouped by the base kind they derive
// from (enemy_<kind>, enemy_mutated_<kind>, enemy_special_<kind>, ...).
//   halcyon --headless --scene "Enemy Sheet" --frames 3 --screenshot sheet.png

namespace engine {
class SceneManager;
}

namespace app {
inline constexpr const char* kEnemySheetScene = "Enemy Sheet";
void RegisterEnemySheetScene(engine::SceneManager& scenes);
}  // namespace app
