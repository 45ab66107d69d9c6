/*
 * Runs the mask boss's fight as one coroutine and owns the two pools that its hands and shots come
 * from. Fight places the hands itself, but a charge only turns the animation on, and that
 * animation's events call WaveAttack for the rings. Hands and shots alike pass through Track,
 * which lists them until their onFinished drops them. Awake has to build the pools before Play
 * starts the coroutine, and Die empties the list before the pools go.
 */
#include "game/bossfight/mask/mask_behavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/bossfight/boss_arena.h"
#include "game/bossfight/mask/mask_hand_behavior.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/boss_fence_behavior.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int IS_CHARGING_HASH = engine::Animator::StringToHash("Is Charging");

float StageEnemyDamage() {
    const StageData* stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : 1;
}

Vector2 Unit(Vector2 v) { return v.magnitude() < 1e-5f ? Vector2{1, 0} : v.normalized(); }

// A border point the arena accepts: drawn on the fence's border and, where the field refuses it,
// pulled towards the centre a hundredth at a time.
std::optional<Vector2> AcceptedBorderPoint(const BossFenceBehavior& fence) {
    Vector2 a = fence.GetRandomPointOnBorder(EnemyMaskBehavior::kBorderOffset);
    if (BossArena::Accepts(a)) return a;
    // Stops at 99 hundredths, so the centre itself is not tried; from 5 units out each step moves
    // 0.05.
    for (int j = 1; j < 100; ++j) {
        Vector2 at = a + (fence.Center() - a) * (float(j) / 100);
        if (BossArena::Accepts(at)) return at;
    }
    return std::nullopt;
}
}  // namespace

// Defined here, where PoolComponent is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
EnemyMaskBehavior::EnemyMaskBehavior() = default;
EnemyMaskBehavior::~EnemyMaskBehavior() = default;

void EnemyMaskBehavior::Awake() {
    EnemyBehavior::Awake();
    // Room for three full rings, 36 shots at 12 per wave; the max keeps the size above zero when
    // no shots are set.
    if (projectileTemplate)
        projectilePool = std::make_unique<Pool::PoolComponent<SimpleEnemyProjectileBehavior>>(
            kProjectilePool, projectileTemplate, 3 * std::max(1, projectilesPerWave));
    else engine::Log::Error("EnemyMaskBehavior '" + gameObject().name() + "': no projectile template; its charges fire nothing");
    if (handTemplate)
        handPool = std::make_unique<Pool::PoolComponent<EnemyMaskHandBehavior>>(kHandPool, handTemplate, kHandPoolSize);
    else engine::Log::Error("EnemyMaskBehavior '" + gameObject().name() + "': no hand template; it summons no hands");
}

void EnemyMaskBehavior::Play() {
    EnemyBehavior::Play();
    // A second Play would otherwise leave two sequences running side by side.
    StopCoroutine(attack_);
    if (version == 1 || version == 2) attack_ = StartCoroutine(Fight());
}

engine::Coroutine EnemyMaskBehavior::Fight() {
    if (!IsAlive()) co_return;
    co_await engine::WaitSeconds(attackCooldown);
    for (;;) {
        IsMoving = false;
        for (int i = 0; i < handCount; ++i) {
            PlaceHand();
            // The pause follows the last hand too, so three hands at 0.7 hold the mask still for
            // 2.1 seconds.
            co_await engine::WaitSeconds(timeBetweenHands);
        }
        IsMoving = true;
        co_await engine::WaitSeconds(attackCooldown);

        IsMoving = false;
        SetCharging(true);
        co_await engine::WaitSeconds(attackCooldown);
        SetCharging(false);
        IsMoving = true;
        if (!IsAlive()) co_return;
        co_await engine::WaitSeconds(attackCooldown);
    }
}

bool EnemyMaskBehavior::PlaceHand() {
    if (!handPool || !IsAlive()) return false;
    if (version == 1) return PlaceHandAround();
    if (version == 2) return PlaceHandAcross();
    return false;
}

bool EnemyMaskBehavior::PlaceHandAround() {
    Vector2 p = StageFieldManager::PlayerPosition();
    for (int attempt = 0; attempt < kHandStartAttempts; ++attempt) {
        Vector2 d = Unit(engine::Random::gameplay().insideUnitCircle());
        // The start lies 2 units from the player and the destination is its mirror image, which
        // makes a 4-unit sweep. Only the start is tested against the arena; the far end may lie
        // outside it.
        Vector2 start = p + d * kHandReach;
        if (!BossArena::Accepts(start, kHandMargin)) continue;
        LaunchHand(start, p + Unit(p - start) * kHandReach, kAroundSpeed, Easing::EasingType::SineInOut);
        return true;
    }
    return false;
}

std::optional<std::pair<Vector2, Vector2>> EnemyMaskBehavior::FindBorderPair() const {
    BossFenceBehavior* fence = BossArena::Fence();
    if (!fence) return std::nullopt;
    for (int attempt = 0; attempt < kBorderPairAttempts; ++attempt) {
        std::optional<Vector2> a = AcceptedBorderPoint(*fence), b = AcceptedBorderPoint(*fence);
        // Both axes must differ by 2, so the points are at least 2.83 apart and the sweep never
        // runs parallel to an axis.
        if (a && b && std::abs(a->x - b->x) >= kBorderSpread && std::abs(a->y - b->y) >= kBorderSpread)
            return std::pair{*a, *b};
    }
    return std::nullopt;
}

bool EnemyMaskBehavior::PlaceHandAcross() {
    auto pair = FindBorderPair();
    if (!pair) return false;
    auto [a, b] = *pair;
    // From (-3, -2) to (1, 1) the unit direction is (0.8, 0.6), so the hand stops at (1.8, 1.6).
    LaunchHand(a, b + Unit(b - a), kAcrossSpeed, Easing::EasingType::Linear);
    return true;
}

void EnemyMaskBehavior::LaunchHand(Vector2 start, Vector2 destination, float sweepSpeed, Easing::EasingType easing) {
    EnemyMaskHandBehavior* hand = handPool->GetEntity();
    if (!hand) return;
    // Position comes before Init, which reads the transform as the sweep's start and works out
    // direction and duration from it.
    hand->transform().SetPosition({start.x, start.y, 0});
    hand->Damage = handDamage * StageEnemyDamage();
    hand->Init(destination, sweepSpeed, easing);
    Track(*hand);
    PlaySound(MASK_HAND_HASH);
}

void EnemyMaskBehavior::WaveAttack() {
    if (!projectilePool || !IsAlive() || projectilesPerWave <= 0) return;
    Vector2 from = Position();
    Vector2 aim = Unit(PlayerBehavior::CenterPosition() - from);
    // Twelve shots give 30 degrees; shot 0 keeps the aim unturned.
    float spacing = 360.0f / float(projectilesPerWave);
    for (int i = 0; i < projectilesPerWave; ++i) {
        SimpleEnemyProjectileBehavior* shot = projectilePool->GetEntity();
        if (!shot) break;
        shot->Init(from, Vector2::Rotate(aim, spacing * float(i)));
        shot->Damage = GetDamage();
        Track(*shot);
    }
    PlaySound(MASK_WAVE_HASH);
}

// The subscription is stored beside the shot, so erasing the entry also ends the callback that
// captured this mask.
void EnemyMaskBehavior::Track(SimpleEnemyProjectileBehavior& shot) {
    projectiles.push_back({engine::Ref<SimpleEnemyProjectileBehavior>(shot),
                           shot.onFinished.Subscribe([this](SimpleEnemyProjectileBehavior& s) { Finished(s); })});
}

// Ends its own subscription while the shot's event is being raised, which the event allows; gone
// entries (a pool destroyed under them) go too.
void EnemyMaskBehavior::Finished(SimpleEnemyProjectileBehavior& shot) {
    std::erase_if(projectiles, [&shot](const Live& live) { return !live.shot || live.shot.get() == &shot; });
}

std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> EnemyMaskBehavior::Projectiles() const {
    std::vector<engine::Ref<SimpleEnemyProjectileBehavior>> out;
    for (const Live& live : projectiles)
        if (live.shot) out.push_back(live.shot);
    return out;
}

void EnemyMaskBehavior::Die(bool flash) {
    EnemyBehavior::Die(flash);
    StopCoroutine(attack_);
    SetCharging(false);
    // The list is moved aside and each subscription ended before Disable, so no shot's onFinished
    // can call Finished and erase entries while the list is walked.
    std::vector<Live> live = std::move(projectiles);
    projectiles.clear();
    for (Live& entry : live) {
        entry.finished.End();
        if (SimpleEnemyProjectileBehavior* shot = entry.shot.get()) shot->Disable();
    }
    DestroyPools();
}

// A dead mask's dissolve ends by deactivating it; a boss is never reused, so it goes.
void EnemyMaskBehavior::OnDisable() {
    // Only a death counts: a living mask that is merely switched off stays, and so does one whose
    // maximum health is still zero. An object already being destroyed isn't destroyed twice.
    if (!IsAlive() && MaxHP() > 0 && !gameObject().isDestroying()) engine::Object::Destroy(&gameObject());
}

void EnemyMaskBehavior::OnDestroy() {
    EnemyBehavior::OnDestroy();
    DestroyPools();
}

void EnemyMaskBehavior::DestroyPools() {
    // Reached from both Die and OnDestroy with the pointers still set, so a pool's Destroy may be
    // called twice.
    if (projectilePool) projectilePool->Destroy();
    if (handPool) handPool->Destroy();
}

void EnemyMaskBehavior::SetCharging(bool on) {
    isCharging = on;
    if (engine::Animator* a = animator.get()) a->SetBool(IS_CHARGING_HASH, on);
    if (engine::ParticleSystem* p = chargeParticle.get()) on ? p->Play() : p->Stop();
}

void EnemyMaskBehavior::PlaySound(std::int32_t hash) {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(hash);
}

}  // namespace Halcyon::Bossfight
