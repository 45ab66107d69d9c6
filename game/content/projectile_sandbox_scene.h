#pragma once
// "Projectile Sandbox": a development scene for the player's projectiles until the weapons fire
// them. The player stands on the first stage's field between two development turrets; enemies of
// a few kinds keep walking in from a ring around it, and the turrets shoot bolts at the closest
// one, so hits, flashes, knock-backs and deaths can be watched and screenshotted:
//   halcyon --headless --scene "Projectile Sandbox" --frames 300 --screenshot bolts.png

namespace engine {
class SceneManager;
}

namespace Halcyon::Content {

inline constexpr const char* kProjectileSandboxScene = "Projectile Sandbox";
void RegisterProjectileSandboxScene(engine::SceneManager& scenes);

}  // namespace Halcyon::Content
