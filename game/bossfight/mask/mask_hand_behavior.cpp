/*
 * Moves one hand through rise, sweep and sink, with IsAppearing and IsHiding admitting the end of
 * rise and sink only once. Init starts the rise, OnAppeared the tween, the tween's finish calls
 * Hide, and OnHidden disables the hand. With no animator, Init and Hide call the next stage
 * directly.
 */
#include "game/bossfight/mask/mask_hand_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/foundation/easing/easing_extensions.h"

namespace Halcyon::Bossfight {

namespace {
const int HIDE_HASH = engine::Animator::StringToHash("Hide");
}

void EnemyMaskHandBehavior::Init(engine::Vector2 destination, float sweepSpeed, Easing::EasingType sweepEasing) {
    // A second Init during a sweep must not leave the old tween pulling at the transform.
    Easing::EasingExtensions::StopIfExists(sweep);
    engine::Vector2 from(transform().position());
    Destination = {destination.x, destination.y, 0};
    easing = sweepEasing;
    SimpleEnemyProjectileBehavior::Init(from, destination - from);
    // The floor of 0.01 avoids dividing by zero; 4 units at speed 5 take 0.8 seconds.
    Duration = engine::Vector2::Distance(from, destination) / std::max(sweepSpeed, 0.01f);
    IsAppearing = true;
    IsHiding = false;
    engine::Vector3 scale = transform().localScale();
    float facing = destination.x < from.x ? -1.0f : 1.0f;
    // Taking abs first keeps a reused hand from flipping twice.
    transform().SetLocalScale({std::abs(scale.x) * facing, scale.y, scale.z});
    if (engine::ParticleSystem* p = riseParticle.get()) p->Play();
    if (engine::Animator* a = animator.get()) a->Rebind();
    else OnAppeared();
}

void EnemyMaskHandBehavior::OnAppeared() {
    if (!IsAppearing || !IsActive()) return;
    IsAppearing = false;
    // The callback holds a Ref instead of this, so a destroyed hand is skipped.
    engine::Ref<EnemyMaskHandBehavior> self(*this);
    sweep = Easing::EasingExtensions::DoPosition(transform(), Destination, Duration).SetEasing(easing).SetOnFinish([self] {
        if (self) self->Hide();
    });
}

void EnemyMaskHandBehavior::Hide() {
    if (!IsActive()) return;
    IsHiding = true;
    if (engine::Animator* a = animator.get()) a->SetTrigger(HIDE_HASH);
    else OnHidden();
}

void EnemyMaskHandBehavior::OnHidden() {
    if (!IsHiding) return;
    IsHiding = false;
    Disable();
}

void EnemyMaskHandBehavior::OnDisable() {
    SimpleEnemyProjectileBehavior::OnDisable();
    Easing::EasingExtensions::StopIfExists(sweep);
    IsAppearing = IsHiding = false;
}

}  // namespace Halcyon::Bossfight
