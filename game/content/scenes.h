#pragma once
// The game's three scenes, built from the catalogues: "Main Menu" (the process-wide services and
// the lobby), "Loading Screen" (shown over a switch) and "Game" (the stage run). Scene objects
// carry the names their fields have, so tools and scripts can find them (`playButton`).

namespace engine {
class SceneManager;
}

namespace Halcyon::Content {

// The catalogues must be loaded (Catalogues::Load) before a scene is built.
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace Halcyon::Content
