/*
 * Runs one hole from opening to closing: it hurts a player who overlaps its trigger, fires a ring
 * of pooled shots when charged, and is then hidden or cleared. One coroutine times the damage and
 * another the charge, and both handles are dropped when the object is disabled. Shots in flight
 * are listed with their finished subscriptions, so a shot that ends leaves the list and Clear can
 * disable the rest. isHiding is true from Hide until OnHidden, and blocks new charges meanwhile.
 */
#include "game/bossfight/void/void_black_hole_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/save/string_hash.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int HIDE_HASH = engine::Animator::StringToHash("Hide");
constexpr std::int32_t VOID_RING_HASH = Save::StringHash("Void Ring");

float StageEnemyDamage() {
    // With no stage the factor is 1, so a shot keeps its plain projectileDamage.
    const StageData* stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : 1;
}
}  // namespace

engine::Rect VoidBlackHoleBehavior::Area() const {
    if (const engine::SpriteRenderer* sprite = spriteRenderer.get()) return sprite->bounds();
    Vector2 at(transform().position());
    return {at.x, at.y, 0, 0};
}

std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> VoidBlackHoleBehavior::Projectiles() const {
    std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> out;
    for (const InFlight& f : projectiles)
        if (f.projectile) out.push_back(f.projectile);
    return out;
}

void VoidBlackHoleBehavior::Open() {
    isHiding = false;
    if (engine::Animator* a = animator.get()) a->Rebind();
}

bool VoidBlackHoleBehavior::IsPlayer(engine::Collider2D& other) { return other.GetComponent<PlayerBehavior>() != nullptr; }

void VoidBlackHoleBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayer(other)) return;
    // The old loop is stopped first, so a second enter without an exit can't leave two loops
    // hurting the player at once.
    StopCoroutine(damage_);
    damage_ = StartCoroutine(DamageSequence());
}

void VoidBlackHoleBehavior::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsPlayer(other)) StopCoroutine(damage_);
}

engine::Coroutine VoidBlackHoleBehavior::DamageSequence() {
    for (;;) {
        co_await engine::WaitSeconds(kDamageInterval);
        if (PlayerBehavior* player = PlayerBehavior::Player()) player->TakeDamage(Damage);
    }
}

void VoidBlackHoleBehavior::Charge(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool) {
    if (isHiding || !gameObject().activeInHierarchy()) return;
    // A call during the glow replaces the pending charge, so two quick calls fire one ring, timed
    // from the second.
    StopCoroutine(charge_);
    charge_ = StartCoroutine(ChargeSequence(pool));
}

engine::Coroutine VoidBlackHoleBehavior::ChargeSequence(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool) {
    if (engine::ParticleSystem* p = chargeParticle.get()) p->Play();
    co_await engine::WaitSeconds(kChargeTime);
    Fire(pool);
}

void VoidBlackHoleBehavior::Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>& pool) {
    Vector2 from(transform().position());
    // With 12 divisions the shots stand 30 degrees apart; max keeps a setting of 0 from dividing
    // by zero. The loop below runs projectileWaves times, so fewer waves than divisions leave a
    // gap in the ring.
    float step = 360.0f / float(std::max(1, projectilePerWave));
    for (int i = 0; i < projectileWaves; ++i) {
        SimpleEnemyProjectileBehavior* shot = pool.GetEntity();
        // When the pool gives no shot the ring ends here without its sound; shots already fired
        // fly on.
        if (!shot) return;
        engine::Ref<VoidBlackHoleBehavior> self(*this);
        projectiles.push_back({*shot, shot->onFinished.Subscribe([self](SimpleEnemyProjectileBehavior& s) {
                                   if (self) self->OnProjectileFinished(s);
                               })});
        shot->Damage = projectileDamage * StageEnemyDamage();
        shot->Init(from, Vector2::Rotate({0, 1}, step * float(i)));
    }
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(VOID_RING_HASH);
}

void VoidBlackHoleBehavior::OnProjectileFinished(SimpleEnemyProjectileBehavior& projectile) {
    std::erase_if(projectiles, [&projectile](const InFlight& f) { return f.projectile.get() == &projectile || !f.projectile; });
}

void VoidBlackHoleBehavior::Hide() {
    if (isHiding || !gameObject().activeSelf()) return;
    // Set before the branch below, because OnHidden returns at once unless isHiding is true.
    isHiding = true;
    if (engine::Animator* a = animator.get()) a->SetTrigger(HIDE_HASH);
    else OnHidden();
}

void VoidBlackHoleBehavior::OnHidden() {
    // A Hidden event that arrives after Open or Clear has reset the flag is ignored, so a reopened
    // hole isn't switched off by its earlier closing.
    if (!isHiding) return;
    isHiding = false;
    gameObject().SetActive(false);
}

void VoidBlackHoleBehavior::Clear() {
    // Moved out first: disabling a shot raises its finished event, which edits the list.
    std::vector<InFlight> flying = std::move(projectiles);
    projectiles.clear();
    for (InFlight& f : flying) {
        // Dropping the subscription first keeps Disable from calling back into
        // OnProjectileFinished.
        f.finished = {};
        if (SimpleEnemyProjectileBehavior* shot = f.projectile.get(); shot && shot->IsActive()) shot->Disable();
    }
    isHiding = false;
    gameObject().SetActive(false);
}

void VoidBlackHoleBehavior::OnDisable() {
    // Coroutines end with the object; the handles are only forgotten.
    damage_ = {};
    charge_ = {};
    if (engine::ParticleSystem* p = chargeParticle.get()) p->Stop();
}

}  // namespace Halcyon::Bossfight
