/*
 * Carries one mine from throw to removal with two coroutines joined by a trigger. Spawn starts
 * Flight, which moves and grows the mine and arms its collider on landing; the player's touch then
 * starts Fuse, which bursts it and schedules Clear. The flags landed_ and isShaking gate the
 * touch, so a mine in the air or already shaking ignores it. running_ holds the latest coroutine,
 * which Spawn and Clear stop first.
 */
#include "game/bossfight/queen_wasp/honey_mine_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/string_hash.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int LAND_HASH = engine::Animator::StringToHash("Land");
const int SHAKE_HASH = engine::Animator::StringToHash("Shake");
constexpr std::int32_t HONEY_BURST_HASH = Save::StringHash("Honey Burst");

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
}  // namespace

void HoneyMineBehavior::Spawn(Vector2 position, Vector2 direction, Vector2 landing) {
    StopCoroutine(running_);
    isShaking = landed_ = false;
    if (engine::Collider2D* c = mineCollider.get()) c->SetEnabled(false);
    if (engine::GameObject* blob = blobObject.get()) blob->SetActive(true);
    if (engine::Animator* a = animator.get()) a->Rebind();
    // With position (2, 0) and direction (1, 0) the flight starts at (1.7, 0) and bends around the
    // control point (3, 0).
    Vector2 start = position - direction * kBackOff;
    transform().SetPosition({start.x, start.y, transform().position().z});
    transform().SetLocalScale({0.1f, 0.1f, 1});
    running_ = StartCoroutine(Flight(start, position + direction, landing));
}

engine::Coroutine HoneyMineBehavior::Flight(Vector2 start, Vector2 control, Vector2 landing) {
    double began = engine::Time::time();
    for (;;) {
        float elapsed = float(engine::Time::time() - began);
        float grow = std::min(elapsed / kGrowTime, 1.0f);
        float s = 0.1f + 0.9f * grow;
        transform().SetLocalScale({s, s, 1});
        float t = std::clamp(movementCurve.Evaluate(std::min(elapsed / kFlightTime, 1.0f)), 0.0f, 1.0f);
        // Three nested blends make a quadratic curve. Halfway (t = 0.5) the mine is at a quarter
        // start, half control, quarter landing: from (1.7, 0) by (3, 0) to (0, 4) that is (1.925,
        // 1).
        Vector2 at = Lerp(Lerp(start, control, t), Lerp(control, landing, t), t);
        transform().SetPosition({at.x, at.y, transform().position().z});
        // Tested after the move, so the last pass runs with both ratios capped at 1 and the mine
        // ends at full size.
        if (elapsed >= std::max(kGrowTime, kFlightTime)) break;
        co_await engine::NextFrame();
    }
    landed_ = true;
    if (engine::Animator* a = animator.get()) a->SetTrigger(LAND_HASH);
    // landed_ is already true here, so a touch reported once the collider is on passes the check
    // in OnTriggerEnter2D.
    if (engine::Collider2D* c = mineCollider.get()) c->SetEnabled(true);
}

void HoneyMineBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isShaking || !landed_ || !other.GetComponent<PlayerBehavior>()) return;
    isShaking = true;
    if (engine::Animator* a = animator.get()) a->SetTrigger(SHAKE_HASH);
    running_ = StartCoroutine(Fuse());
}

engine::Coroutine HoneyMineBehavior::Fuse() {
    co_await engine::WaitSeconds(timeTillExplosion);
    if (engine::ParticleSystem* p = explosionParticle.get()) p->Play();
    if (engine::GameObject* blob = blobObject.get()) blob->SetActive(false);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(HONEY_BURST_HASH);
    PlayerBehavior* player = PlayerBehavior::Player();
    Vector2 at(transform().position());
    if (player && Vector2::Distance(Vector2(player->transform().position()), at) < damageRadius) player->TakeDamage(Damage);
    engine::Ref<HoneyMineBehavior> self(*this);
    lingerDelay_ = Easing::EasingManager::DoAfter(kLingerAfterBurst, [self] {
        if (!self) return;
        // Clear runs before the event, so listeners get a mine that is already inactive.
        self->Clear();
        self->onExploded.Invoke(*self);
    });
}

void HoneyMineBehavior::Clear() {
    StopCoroutine(running_);
    Easing::EasingExtensions::StopIfExists(lingerDelay_);
    if (engine::Collider2D* c = mineCollider.get()) c->SetEnabled(false);
    gameObject().SetActive(false);
    if (engine::GameObject* blob = blobObject.get()) blob->SetActive(true);
    isShaking = landed_ = false;
}

}  // namespace Halcyon::Bossfight
