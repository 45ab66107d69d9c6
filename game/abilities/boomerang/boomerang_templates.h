#pragma once
// The templates of what the boomerang and the recoiler throw, registered with the game's templates:
//   "Boomerang"       a wooden boomerang spinning on its own child, a circle trigger, a pale
//                     trail, splinters at hits, and its throw's shape: out fast, easing to a stop
//                     at the far point half-way through, and back gathering speed
//   "Recoiler Blade"  a three-armed steel and gold blade spinning fast, with a brighter trail
// Both are kinematic on the player-projectile layer and never fall.

#include "engine/core/animation_curve.h"
#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kBoomerangTemplate = "Boomerang";
inline constexpr const char* kRecoilerTemplate = "Recoiler Blade";

// The boomerang's throw: 0 at the start and the end, 1 at half-time.
engine::AnimationCurve BoomerangTrajectory();

void RegisterBoomerangTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
