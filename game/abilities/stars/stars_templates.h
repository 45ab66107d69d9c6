#pragma once
// The templates of the star abilities' stars, registered with the game's templates:
//   "Shooting Star"  a spinning gold star with a short trail and glints, a trigger on the
//                    player-projectile layer (kinematic)
//   "Void Star"      a larger violet star with a dark heart, a longer trail and motes of the void
// Both carry a ShootingStarProjectile; they knock back what they hit.

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kShootingStarTemplate = "Shooting Star";
inline constexpr const char* kVoidStarTemplate = "Void Star";

void RegisterStarsTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
