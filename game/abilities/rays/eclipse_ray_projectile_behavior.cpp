#include "game/abilities/rays/eclipse_ray_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/abilities/rays/ray_targets.h"

namespace Halcyon::Abilities {

void EclipseRayProjectileBehavior::Spawn(float startingAngle) {
    ProjectileBehavior::Init();
    float size = PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    KickBack = false;
    StopCoroutine(movementCoroutine);
    movementCoroutine = StartCoroutine(Spiral(startingAngle));
}

engine::Coroutine EclipseRayProjectileBehavior::Spiral(float startingAngle) {
    float t = 0;
    float duration = ProjectileLifetime * PlayerMultipliers::Duration();
    centre_ = PlayerPosition();
    float reach = InitialRadius * PlayerMultipliers::Size();
    float r = reach;
    for (;;) {
        float dt = engine::Time::deltaTime();
        t += dt;
        r -= dt * reach / duration;
        float degrees = startingAngle + t * AngularSpeed * PlayerMultipliers::ProjectileSpeed();
        engine::Vector2 p = centre_ + LaunchDirections::TurnedUp(degrees) * r;
        transform().SetPosition({p.x, p.y, 0});
        co_await engine::NextFrame();
        if (t >= duration) {
            gameObject().SetActive(false);
            onFinished.Invoke(*this);
            co_return;
        }
    }
}

void EclipseRayProjectileBehavior::Disable() {
    StopCoroutine(movementCoroutine);
    gameObject().SetActive(false);
}

}  // namespace Halcyon::Abilities
