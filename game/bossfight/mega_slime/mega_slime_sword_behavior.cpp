/*
 * Carries one sword through its throw as a chain of tweens and waits. Init starts the rise, whose
 * end starts Attack; Attack waits out the trail, starts the fall and then waits for the end, while
 * the fall's own tween calls Land. The collider is on only from Land until the hurt window closes.
 * Swords are reused, so Init, Clear and OnDisable between them have to leave nothing running from
 * an earlier throw.
 */
#include "game/bossfight/mega_slime/mega_slime_sword_behavior.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/warning_circle_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/pool/pools_manager.h"
#include "game/foundation/save/string_hash.h"
#include "game/world/camera_manager.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Bossfight {

namespace {
const int IS_FLYING_DOWN_HASH = engine::Animator::StringToHash("Is Flying Down");
constexpr std::int32_t SWORD_LAND_HASH = Save::StringHash("Mega Slime Sword");
}  // namespace

bool EnemyMegaSlimeProjectileBehavior::IsHurting() const {
    const engine::Collider2D* c = projectileCollider.get();
    return gameObject().activeSelf() && c && c->enabled();
}

void EnemyMegaSlimeProjectileBehavior::SetVisualsShown(bool shown) {
    if (engine::GameObject* v = visuals.get()) v->SetActive(shown);
}

void EnemyMegaSlimeProjectileBehavior::SetCollider(bool on) {
    if (engine::Collider2D* c = projectileCollider.get()) c->SetEnabled(on);
}

void EnemyMegaSlimeProjectileBehavior::Init(engine::Vector2 position, engine::Vector2 direction) {
    SimpleEnemyProjectileBehavior::Init(position, direction);
    // The rise must not hurt, whatever state the last throw left the collider in.
    SetCollider(false);
    SetVisualsShown(true);
    if (engine::Animator* a = animator.get()) {
        a->SetBool(IS_FLYING_DOWN_HASH, false);
        // Starts the animator over in its first state, since no transition leads back there from a
        // landed sword.
        a->Rebind();
    }
    // A rise or an attack left from an earlier throw would otherwise move or hide the sword in the
    // middle of this one.
    Easing::EasingExtensions::StopIfExists(tween);
    StopCoroutine(attack_);
    engine::Vector3 top{position.x, CameraManager::TopBound() + kAboveView, 0};
    // The callback holds a Ref rather than a bare pointer, so it can tell when the sword is gone
    // and do nothing.
    engine::Ref<EnemyMegaSlimeProjectileBehavior> self(*this);
    tween = Easing::EasingExtensions::DoPosition(transform(), top, kRise).SetEasing(Easing::EasingType::SineIn).SetOnFinish([self] {
        if (!self) return;
        self->SetVisualsShown(false);
        self->attack_ = self->StartCoroutine(self->Attack());
    });
}

engine::Coroutine EnemyMegaSlimeProjectileBehavior::Attack() {
    Pool::PoolsManager* pools = StageController::PoolsManager();
    WarningCircleBehavior* circle = pools ? pools->GetEntity<WarningCircleBehavior>(kWarningCirclePool) : nullptr;
    PlayerBehavior* player = PlayerBehavior::Player();
    // This is the target if no circle can be had: the sword then falls where the player stood as
    // the trail began.
    engine::Vector2 mark(player ? player->transform().position() : transform().position());
    if (circle) {
        warningCircle = *circle;
        circle->transform().SetPosition({mark.x, mark.y, circle->transform().position().z});
        circle->Play(kCircleSize, kCircleGrowth, kCircleStay, {});
        if (player) circle->Follow(player->transform(), {}, followDrag * engine::Time::deltaTime());
    }
    co_await engine::WaitSeconds(kTrail);

    // The circle lags behind the player, so the target is read from the circle once it has
    // stopped; the sword lands where the mark was shown, not where the player is now.
    if (WarningCircleBehavior* c = warningCircle.get()) {
        c->StopFollowing();
        mark = engine::Vector2(c->transform().position());
    }
    // The top of the view is read again because the camera may have moved during the trail.
    transform().SetPosition({mark.x, CameraManager::TopBound() + kAboveView, 0});
    SetVisualsShown(true);
    if (engine::Animator* a = animator.get()) a->SetBool(IS_FLYING_DOWN_HASH, true);
    engine::Ref<EnemyMegaSlimeProjectileBehavior> self(*this);
    tween = Easing::EasingExtensions::DoPosition(transform(), {mark.x, mark.y, 0}, dropTime).SetOnFinish([self] {
        if (self) self->Land();
    });
    // This wait runs alongside the fall. With dropTime 0.5 the 2 s split into 0.5 s falling, 0.3 s
    // hurting and 1.2 s stuck and harmless; dropTime has to stay well below 2 s for the landing to
    // happen at all.
    co_await engine::WaitSeconds(kFallToEnd);

    isActive = false;
    gameObject().SetActive(false);
    if (onFinished) onFinished(*this);
}

void EnemyMegaSlimeProjectileBehavior::Land() {
    // Clearing the flag is what moves the animator from the falling pose to the stuck one.
    if (engine::Animator* a = animator.get()) a->SetBool(IS_FLYING_DOWN_HASH, false);
    SetCollider(true);
    if (engine::ParticleSystem* p = hitParticle.get()) p->Play();
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(SWORD_LAND_HASH);
    if (WarningCircleBehavior* c = warningCircle.get()) c->gameObject().SetActive(false);
    warningCircle = {};
    engine::Ref<EnemyMegaSlimeProjectileBehavior> self(*this);
    hurtWindow = Easing::EasingManager::DoAfter(kHurtWindow, [self] {
        if (self) self->SetCollider(false);
    });
}

void EnemyMegaSlimeProjectileBehavior::Clear() {
    // Attack goes first so that it can't resume and start a new fall. The hurt window and the
    // collider are left to OnDisable, which the deactivation below sets off.
    StopCoroutine(attack_);
    if (WarningCircleBehavior* c = warningCircle.get()) c->gameObject().SetActive(false);
    warningCircle = {};
    Easing::EasingExtensions::StopIfExists(tween);
    isActive = false;
    gameObject().SetActive(false);
}

void EnemyMegaSlimeProjectileBehavior::OnDisable() {
    SimpleEnemyProjectileBehavior::OnDisable();
    Easing::EasingExtensions::StopIfExists(tween);
    // A timer left running could switch off the collider during a later throw of the same sword.
    Easing::EasingExtensions::StopIfExists(hurtWindow);
    SetCollider(false);
}

}  // namespace Halcyon::Bossfight
