#pragma once
// Where the active abilities send what they throw. Every random direction is drawn from the
// gameplay stream (it changes the run); a direction too short to point anywhere (under 1e-5)
// is the zero vector, never a blown-up rounding error.

#include "engine/core/vector_math.h"

namespace Halcyon::Abilities::LaunchDirections {

// The unit vector along v, or zero when v is shorter than 1e-5.
engine::Vector2 Normalized(engine::Vector2 v);
// A uniform point inside the unit circle, normalised.
engine::Vector2 RandomInCircle();
// A uniform point on the unit sphere seen from above (its x and y), normalised: directions
// near the sphere's rim are likelier than a flat circle's, so throws spread toward the sides.
engine::Vector2 RandomOnSphere();
// Toward the centre of the live enemy closest to `from`; with none, RandomInCircle.
engine::Vector2 TowardClosestEnemy(engine::Vector2 from);
// The up vector (0, 1) turned about z counter-clockwise by that many degrees.
engine::Vector2 TurnedUp(float degrees);
// The rotation about z, in degrees, that turns the local up axis onto the direction (0 for none).
float UpFacingDegrees(engine::Vector2 direction);

}  // namespace Halcyon::Abilities::LaunchDirections
