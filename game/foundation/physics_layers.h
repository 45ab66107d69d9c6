#pragma once
// The game's physics layers, in one place so that templates and queries agree on them.

#include "engine/physics/physics_2d.h"

namespace Halcyon::Layers {

inline constexpr int kPlayer = 6;
inline constexpr int kEnemy = 8;
inline constexpr int kPlayerProjectile = 9;
inline constexpr int kEnemyProjectile = 10;

// The player's projectiles meet enemies and nothing else: not the player they leave from, not
// one another. The enemies' projectiles meet the player alone. Set on the physics world of every
// scene that fires them; calling it again is harmless.
inline void SetUpLayerCollisions() {
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kPlayerProjectile, layer, layer != kEnemy);
        engine::Physics2D::IgnoreLayerCollision(kEnemyProjectile, layer, layer != kPlayer);
    }
}

}  // namespace Halcyon::Layers
