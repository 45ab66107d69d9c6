#pragma once
// Where the weapons strike: from the player's centre toward the closest live enemy's centre, as a
// unit vector; straight up (0, 1) when no enemy is alive, so a weapon never stops firing; and the
// zero vector when that enemy stands within 1e-5 of the centre (a bolt then stays where it left,
// a slash keeps the rotation 0).

#include "engine/core/vector_math.h"

namespace Halcyon::Abilities {

engine::Vector2 WeaponAim(engine::Vector2 from);

// The rotation about z, in degrees from the +x axis, that turns +x onto the aim (0 for none).
float AimDegrees(engine::Vector2 aim);

}  // namespace Halcyon::Abilities
