/*
 * Flies one boomerang in a straight line with a position easing whose curve decides how far out it
 * is at each moment. Spawn starts the easing from the current position, while Update only turns
 * the look. A flight ends in the easing's finish callback, which raises the event, or in Disable,
 * which does not.
 */
#include "game/abilities/boomerang/boomerang_projectile_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "game/abilities/player_multipliers.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"

namespace Halcyon::Abilities {

void BoomerangProjectileBehavior::Spawn(engine::Vector3 direction) {
    ProjectileBehavior::Init();
    float size = Size * PlayerMultipliers::Size();
    transform().SetLocalScale({size, size, size});
    // With a unit direction, a distance of 4, a size factor of 1.5 and a duration factor of 1, the
    // far point is 6 units away.
    engine::Vector3 target =
        transform().position() + direction * (ProjectileTravelDistance * PlayerMultipliers::Size() * PlayerMultipliers::Duration());
    // A reused boomerang has just been moved to the player, and old trail points would draw a
    // streak from its last flight.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    movementCoroutine = Easing::EasingExtensions::DoPosition(transform(), target, ProjectileLifetime / PlayerMultipliers::ProjectileSpeed())
                            .SetEasingCurve(trajectiory)
                            .SetOnFinish([this] {
                                // Switched off before the event, so listeners find it already
                                // inactive.
                                gameObject().SetActive(false);
                                onBoomerangFinished.Invoke(*this);
                            });
    KickBack = false;
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(BOOMERANG_THROW_HASH);
}

void BoomerangProjectileBehavior::Disable() {
    Easing::EasingExtensions::StopIfExists(movementCoroutine);
    gameObject().SetActive(false);
}

void BoomerangProjectileBehavior::Update() {
    if (engine::Transform* look = spinner.get()) look->SetLocalRotation(look->localRotation() + spinSpeed * engine::Time::deltaTime());
}

}  // namespace Halcyon::Abilities
