#pragma once
// "Fence Sandbox": a development scene of the boss fights' building blocks on the first stage's
// field. A stand-in for the player (a character sprite with the player's trigger) wanders inside
// a round fence and then a box fence, each closing around it in turn, while straight embers and
// snaking wisps fly at it from the fence's border and warning circles grow on the ground (one of
// them trailing the walker) before bursting into a ring of embers. A shot that reaches the walker
// vanishes and flashes it red. For judging the look and the rules by eye and by screenshot:
//   halcyon --headless --scene "Fence Sandbox" --frames 200 --screenshot fence.png

namespace engine {
class SceneManager;
}

namespace Halcyon::Content {

inline constexpr const char* kFenceSandboxScene = "Fence Sandbox";
void RegisterFenceSandboxScene(engine::SceneManager& scenes);

}  // namespace Halcyon::Content
