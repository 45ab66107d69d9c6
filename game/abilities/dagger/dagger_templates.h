#pragma once
// The templates of the daggers, registered with the game's templates:
//   "Flying Dagger"  a steel dagger on a dynamic body that falls (the one kind of body in the game
//                    the world's gravity pulls on), with a little drag, a trigger along the blade,
//                    its look turned along the flight and a short trail
//   "Twin Dagger"    a gold-hilted dagger shot straight: fast, short-lived, piercing, its sprite
//                    ending it when it leaves the view
// Both are on the player-projectile layer; their hits knock back.

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kFlyingDaggerTemplate = "Flying Dagger";
inline constexpr const char* kTwinDaggerTemplate = "Twin Dagger";

// The toss's body: pulled by the world's gravity (0, -9.81) times this, slowed by the drag.
inline constexpr float kDaggerGravityScale = 1.4f;
inline constexpr float kDaggerDrag = 0.4f;

void RegisterDaggerTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
