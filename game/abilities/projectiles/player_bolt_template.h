#pragma once
// "Player Bolt": the straight magic bolt of the player's ranged attacks. A small trigger on the
// player-projectile layer moved by placement (a kinematic body that never falls), a cyan trail,
// and the bolt's look on a child turned along the flight; the look is the sprite whose leaving
// the view ends the shot.

#include "engine/core/prefab.h"

namespace Halcyon::Abilities {

inline constexpr const char* kPlayerBoltTemplate = "Player Bolt";

engine::Prefab BuildPlayerBoltTemplate();

}  // namespace Halcyon::Abilities
