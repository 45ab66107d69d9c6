/*
 * Runs the life of one pooled earth spike: hidden under a warning circle, out of the ground, then
 * sunk and switched off. Spawn starts the circle, whose callback calls Emerge; Emerge starts a
 * timed Hide, and the sink clip's OnHidden event ends it. isHiding marks the sinking, and
 * warningCircle is set only after Spawn has found a circle, so Hide can tell an announced spike
 * from a standing one. The object must be active and in place before Spawn.
 */
#include "game/bossfight/crab/earth_spike_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/pool/pools_manager.h"

namespace Halcyon::Bossfight {

namespace {
constexpr const char* kOnHiddenEvent = "OnHidden";
const int HIDE_HASH = engine::Animator::StringToHash("Hide");
}  // namespace

void EarthSpikeBehavior::Awake() {
    SimpleEnemyProjectileBehavior::Awake();
    if (engine::Animator* a = animator.get())
        animationEvents_ = a->onAnimationEvent.Subscribe([this](const engine::AnimationEvent& e) { OnAnimationEvent(e); });
}

void EarthSpikeBehavior::OnAnimationEvent(const engine::AnimationEvent& e) {
    if (e.name == kOnHiddenEvent) OnHidden();
}

void EarthSpikeBehavior::SetShown(bool shown) {
    if (engine::SpriteRenderer* v = visuals.get()) v->SetEnabled(shown);
    if (engine::Collider2D* c = spikeCollider.get()) c->SetEnabled(shown);
}

// False while the circle still announces the spike, as the collider stays off until Emerge.
bool EarthSpikeBehavior::IsStanding() const {
    const engine::Collider2D* c = spikeCollider.get();
    return gameObject().activeSelf() && c && c->enabled() && !isHiding;
}

void EarthSpikeBehavior::Spawn(float standFor) {
    SetShown(false);
    isHiding = false;
    Lifetime = standFor;
    Easing::EasingExtensions::StopIfExists(lifetimeDelay);
    Pool::PoolsManager* pools = StageController::PoolsManager();
    WarningCircleBehavior* circle = pools ? pools->GetEntity<WarningCircleBehavior>(kWarningCirclePool) : nullptr;
    if (!circle) {  // nothing to announce it with: it comes out at once rather than never
        Emerge();
        return;
    }
    warningCircle = *circle;
    engine::Vector3 at = transform().position();
    circle->transform().SetPosition({at.x, at.y, circle->transform().position().z});
    // The callback can outlive the spike, so it holds a Ref and tests it before use.
    engine::Ref<EarthSpikeBehavior> self(*this);
    circle->Play(kCircleSize, kCircleGrowth, kCircleStay, [self] {
        if (!self) return;
        self->warningCircle = {};
        self->Emerge();
    });
}

void EarthSpikeBehavior::Emerge() {
    // A circle's callback that arrives after the spike was put away must not bring it out.
    if (isHiding || !gameObject().activeSelf()) return;
    SetShown(true);
    // Returns to Rise; a reused spike's animator would otherwise still be in Hide.
    if (engine::Animator* a = animator.get()) a->Rebind();
    if (engine::ParticleSystem* p = particle.get()) p->Play();
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(EARTH_SPIKE_HASH);
    // Zero or less means it stands until Hide or Clear is called.
    if (Lifetime <= 0) return;
    engine::Ref<EarthSpikeBehavior> self(*this);
    lifetimeDelay = Easing::EasingManager::DoAfter(Lifetime, [self] {
        if (self) self->Hide();
    });
}

void EarthSpikeBehavior::Hide() {
    if (isHiding || !gameObject().activeSelf()) return;
    isHiding = true;
    Easing::EasingExtensions::StopIfExists(lifetimeDelay);
    if (WarningCircleBehavior* circle = warningCircle.get()) {  // still announced: nothing to sink
        warningCircle = {};
        circle->gameObject().SetActive(false);
        return OnHidden();
    }
    if (engine::Collider2D* c = spikeCollider.get()) c->SetEnabled(false);  // sinking, it no longer hurts
    if (engine::Animator* a = animator.get()) a->SetTrigger(HIDE_HASH);
    else OnHidden();
}

void EarthSpikeBehavior::OnHidden() {
    // Ignores an event with no Hide behind it, so onHidden is raised at most once per Hide.
    if (!isHiding) return;
    isHiding = false;
    onHidden.Invoke(*this);
    gameObject().SetActive(false);
}

// Unlike Hide, this ends the spike at once and does not raise onHidden, so the caller must forget
// the spike itself. Switching the object off runs OnDisable, which stops the timer.
void EarthSpikeBehavior::Clear() {
    if (WarningCircleBehavior* circle = warningCircle.get()) circle->gameObject().SetActive(false);
    warningCircle = {};
    isHiding = false;
    gameObject().SetActive(false);
}

void EarthSpikeBehavior::OnDisable() {
    SimpleEnemyProjectileBehavior::OnDisable();
    Easing::EasingExtensions::StopIfExists(lifetimeDelay);
}

}  // namespace Halcyon::Bossfight
