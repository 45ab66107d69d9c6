#pragma once
// The templates of what the fireball and the meteor put on the field, registered with the game's
// templates:
//   "Fireball"  a flame pointing along its flight with a trail and embers, a small trigger on the
//               player-projectile layer (kinematic, never falls), and its burst: a spray of
//               sparks and a swelling disc the size of the explosion
//   "Meteor"    a rock falling at a slant from the upper right with a long burning trail and no
//               collider (it hurts only where it lands), its burst and a scorch that fades

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kFireballTemplate = "Fireball";
inline constexpr const char* kMeteorTemplate = "Meteor";

// The meteor's fall, degrees its look is turned from upright: they come down from the upper right.
inline constexpr float kMeteorFallAngle = -28;

void RegisterThrownTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
