#include "game/abilities/boomerang/recoiler_projectile_behavior.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/abilities/projectiles/launch_directions.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

void RecoilerProjectileBehavior::Spawn(float startingAngle) {
    ProjectileBehavior::Init();
    float size = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    KickBack = false;
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    StopCoroutine(movementCoroutine);
    movementCoroutine = StartCoroutine(Movement(startingAngle));
}

engine::Coroutine RecoilerProjectileBehavior::Movement(float startingAngle) {
    float t = 0;
    float duration = ProjectileLifetime * PlayerMultipliers::Duration();
    origin_ = PlayerBehavior::CenterPosition();
    float reach = ProjectileTravelDistance * PlayerMultipliers::Size();
    radius_ = 0;
    co_await engine::NextFrame();
    for (;;) {
        float dt = engine::Time::deltaTime();
        t += dt;
        float angle = startingAngle + t * AngularSpeed * PlayerMultipliers::ProjectileSpeed();
        float radians = angle * std::numbers::pi_v<float> / 180;
        radius_ += (0.5f + 0.5f * std::fabs(std::cos(radians))) * dt * reach / duration;
        engine::Vector2 at = origin_ + LaunchDirections::TurnedUp(angle) * radius_;
        transform().SetPosition({at.x, at.y, 0});
        if (t >= duration) {
            gameObject().SetActive(false);
            onRecoilerFinished.Invoke(*this);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void RecoilerProjectileBehavior::Disable() {
    StopCoroutine(movementCoroutine);
    gameObject().SetActive(false);
}

void RecoilerProjectileBehavior::Update() {
    if (engine::Transform* look = spinner.get()) look->SetLocalRotation(look->localRotation() + spinSpeed * engine::Time::deltaTime());
}

}  // namespace Halcyon::Abilities
