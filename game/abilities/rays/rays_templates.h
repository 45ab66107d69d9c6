#pragma once
// The templates of the rays, registered with the game's templates:
//   "Sun Ray"      a shaft of sunlight falling slantwise onto a hot spot, shimmering, with embers
//                  rising off the spot; no collider (it burns through its own ticks)
//   "Eclipse Ray"  a dark moon with a silver corona and a pale trail, a trigger on the
//                  player-projectile layer (kinematic)

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kSunRayTemplate = "Sun Ray";
inline constexpr const char* kEclipseRayTemplate = "Eclipse Ray";

void RegisterRaysTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
