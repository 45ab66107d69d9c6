#pragma once
// ShootingStarProjectile: a star that circles the player (star_orbit.h moves it). It hurts what
// it touches as any projectile does, with the knock-back its ability gives it.
//   Spawn()  swells from nothing to the player's size factor over 0.5 s (SineOut)
//   Hide()   shrinks to nothing over 0.5 s (SineIn), then goes back to its pool
//   Clear()  back to its pool at once, at full scale for its next use

#include "game/abilities/projectiles/projectile_behavior.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace Halcyon::Abilities {

class ShootingStarProjectile : public ProjectileBehavior {
public:
    static constexpr float kScaleSeconds = 0.5f;

    void Spawn();
    void Hide();
    void Clear();

    void OnDestroy() override;

private:
    Easing::IEasingCoroutine scaleEasing;
};

}  // namespace Halcyon::Abilities
