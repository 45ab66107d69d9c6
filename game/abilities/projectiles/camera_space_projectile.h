#pragma once
// CameraSpaceProjectile: a projectile that flies straight and bounces like a ball in a box whose
// walls are, on each side, the nearer of the camera's edge and the stage field's border, so it
// never leaves the screen; its ability ends it. The ability places it and sets Direction and
// Speed before or during flight; the player's projectile speed multiplier is read every frame,
// so changing it speeds up projectiles already flying.
//
// Each frame: move; take the bounds once; on each axis, test the far side (camera edge, failing
// that the field's border) and else the near side; a side crossed while the projectile heads out
// turns that component of the direction, and whenever it lies beyond a side it is moved back
// inside along its (turned) direction by as much as it overshot. A projectile beyond a side
// whose direction has no component across it is moved straight back instead: along its
// direction it could never return.
//
// Subclasses give the bounds and may extend Update, calling this one.

#include "engine/core/vector_math.h"
#include "game/abilities/projectiles/projectile_behavior.h"

namespace Halcyon::Abilities {

class CameraSpaceProjectile : public ProjectileBehavior {
public:
    engine::Vector3 Direction{};
    float Speed = 0;  // world units per second, before the player's multiplier

    // The projectile's axis-aligned rectangle in world units.
    virtual engine::Rect GetBounds() const = 0;

    void Update() override;

private:
    void KeepInside();
};

}  // namespace Halcyon::Abilities
