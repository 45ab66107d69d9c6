#pragma once
// The live game as one JSON object, for testers and the end-to-end checks (--dump-state FILE,
// the script command `dump FILE`):
//   {"scenes": [...], "timeScale": f,
//    "run": null | {"stageId": i, "time": f, "sequencerPlaying": b, "isPlaying": b},
//    "player": null | {"position": [x, y], "hp": f, "maxHp": f, "alive": b, "characterId": i}}
//    "windows": ["Pause" | "StageComplete" | "StageFailed" | "Chest", ...] (open now),
//    "runStats": null | {"timeSurvived", "kills", "gold", "level", "totalDamage", "revives",
//                        "bySource": [{"name", "damage", "kills"}, ...] (most damaging first)}
// Later parts of the game add their own members; the ones above keep their names and meaning.

#include <string>

namespace engine {
class Runtime;
}

namespace app {

std::string StateJson(engine::Runtime& runtime);
// An error text, empty on success.
std::string WriteState(engine::Runtime& runtime, const std::string& file);

}  // namespace app
