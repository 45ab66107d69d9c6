#pragma once
// The templates of what the lightning abilities put on the field, registered with the game's
// templates:
//   "Lightning Strike"  the amulet's strike: a pale blue bolt from above the view onto the target,
//                       a glow on the ground and a spray of sparks (lightning_strikes.h)
//   "Thunder Strike"    the thunder ring's: the same in violet and gold, broader
//   "Ball Lightning"    a crackling ball shot straight out of a thunder strike: piercing, with a
//                       short trail, ended by its lifetime or by leaving the view
// The strikes carry no collider: they hurt through their ability, where they land.

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kLightningStrikeTemplate = "Lightning Strike";
inline constexpr const char* kThunderStrikeTemplate = "Thunder Strike";
inline constexpr const char* kBallLightningTemplate = "Ball Lightning";

void RegisterLightningTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
