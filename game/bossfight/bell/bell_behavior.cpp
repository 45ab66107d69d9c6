/*
 * Drives the bell from one coroutine: Play starts Attacks, which awaits the three attacks one
 * after another, each taking shots from pools built in Awake. Shots pass through Track, which
 * records them and routes their onFinished to OnShotFinished, where an orb's end becomes an
 * explosion and its pending summon moves to the bell. Those three lists (shots, explosions,
 * summons) are what Die walks to clear the field, so anything launched without being recorded
 * there would outlive the bell. A pool without a template stays null, and its attack then passes
 * without firing.
 */
#include "game/bossfight/bell/bell_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/bossfight/bell/bell_projectile.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int IS_CHARGING_HASH = engine::Animator::StringToHash("Is Charging");

// The factor is read at the moment a shot is armed. With no stage it is 1, which leaves the
// attack's own damage unscaled: damage 2 stays 2, while a stage factor of 1.5 makes it 3.
float StageEnemyDamage() {
    const StageData* stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : 1;
}

// Returns null after logging when the template is not set, so users of these pools check the
// pointer before GetEntity.
template <class T>
std::unique_ptr<Pool::PoolComponent<T>> MakePool(const char* name, const engine::Prefab& prefab, int size,
                                                 const std::string& owner) {
    if (prefab) return std::make_unique<Pool::PoolComponent<T>>(name, prefab, size);
    engine::Log::Error("EnemyBellBehavior '" + owner + "': no template for its pool \"" + name + "\"; that attack fires nothing");
    return nullptr;
}
}  // namespace

// Defined here, where PoolComponent is a complete type; the header only forward-declares it, and
// its unique_ptr members could not be destroyed from there.
EnemyBellBehavior::EnemyBellBehavior() = default;
EnemyBellBehavior::~EnemyBellBehavior() = default;

// The pools take their templates here, so the prefab fields must be filled in before Awake runs.
void EnemyBellBehavior::Awake() {
    EnemyBehavior::Awake();
    const std::string& name = gameObject().name();
    thrownPool = MakePool<EnemyBellProjectile>("Bell Enemy Projectile", projectileTemplate, kThrownPoolSize, name);
    smallPool = MakePool<SimpleEnemyProjectileBehavior>("Bell Enemy Small Projectile", smallProjectileTemplate, kSmallPoolSize, name);
    spikePool = MakePool<SimpleEnemyProjectileBehavior>("Bell Enemy Spike Projectile", spikeTemplate, kSpikePoolSize, name);
    explosionPool = MakePool<engine::ParticleSystem>("Bell Enemy Projectile Explosion", explosionTemplate, kExplosionPoolSize, name);
}

void EnemyBellBehavior::Play() {
    EnemyBehavior::Play();
    // Stopping the previous run first keeps a second Play from leaving two attack loops firing
    // side by side.
    StopCoroutine(attacks_);
    attacks_ = StartCoroutine(Attacks());
}

bool EnemyBellBehavior::Owns(const SimpleEnemyProjectileBehavior& shot) const {
    return std::any_of(projectiles.begin(), projectiles.end(), [&](const Shot& s) { return s.shot.get() == &shot; });
}

std::vector<SimpleEnemyProjectileBehavior*> EnemyBellBehavior::Projectiles() const {
    std::vector<SimpleEnemyProjectileBehavior*> out;
    for (const Shot& s : projectiles)
        if (SimpleEnemyProjectileBehavior* shot = s.shot.get()) out.push_back(shot);
    return out;
}

size_t EnemyBellBehavior::ExplosionsShowing() const {
    return size_t(std::count_if(explosionCoroutines.begin(), explosionCoroutines.end(),
                                [](const Explosion& e) { return e.timer.IsActive(); }));
}

std::vector<Vector2> EnemyBellBehavior::ExplosionSpots() const {
    std::vector<Vector2> spots;
    for (const Explosion& e : explosionCoroutines)
        if (e.timer.IsActive() && e.effect) spots.emplace_back(e.effect->transform().position());
    return spots;
}

size_t EnemyBellBehavior::SummonsPending() const {
    return size_t(std::count_if(summons.begin(), summons.end(), [](const Easing::IEasingCoroutine& c) { return c.IsActive(); }));
}

// The division is between integers, so an angle count that does not divide 360 leaves one wider
// gap: 7 streams stand 51 degrees apart. With 4 streams, k = 1 and i = 2 give 90 + 20 = 110. The
// max guards against dividing by zero.
float EnemyBellBehavior::StreamTurn(int angles, int k, int i) {
    return float((360 / std::max(1, angles)) * k) + kSprayStep * float(i);
}

engine::Coroutine EnemyBellBehavior::Attacks() {
    co_await engine::WaitSeconds(attackCooldown);
    // IsAlive is tested only once per cycle of three attacks; a death in the middle of one is cut
    // short by StopCoroutine in Die.
    while (IsAlive()) {
        SetCharging(true);
        co_await ThrownAttack();
        SetCharging(false);
        co_await engine::WaitSeconds(attackCooldown);
        SetCharging(true);
        co_await SpikeRings();
        SetCharging(false);
        co_await engine::WaitSeconds(attackCooldown);
        SetCharging(true);
        co_await Sprays();
        SetCharging(false);
        co_await engine::WaitSeconds(attackCooldown);
    }
}

// Each wave hangs its orbs first and throws them afterwards. An anchor that is gone or gets no orb
// is skipped without its pause, so a wave with fewer orbs is also shorter.
engine::Coroutine EnemyBellBehavior::ThrownAttack() {
    if (!thrownPool) co_return;
    for (int wave = 0; wave < simpleAttackWavesCount; ++wave) {
        // Refs rather than pointers, because an orb can be destroyed during the waits between
        // hanging and throwing.
        std::vector<engine::Ref<EnemyBellProjectile>> hanging;
        for (engine::Ref<engine::Transform>& anchorRef : projectilePositions) {
            engine::Transform* anchor = anchorRef.get();
            EnemyBellProjectile* orb = anchor ? thrownPool->GetEntity() : nullptr;
            if (!orb) continue;
            // Sets only the summon, not the flight. It is repeated for each orb taken, as a pooled
            // orb keeps the settings of its last use.
            orb->Init(version == 2, version == 2 ? spawnedEnemyTypes : std::vector<Enemy::EnemyType>{});
            orb->StickToTransform(*anchor);
            // Tracked while it still hangs, so that a death before the throw removes it too.
            Track(*orb);
            hanging.emplace_back(*orb);
            co_await engine::WaitSeconds(simpleAttackProjectileCooldown);
        }
        co_await engine::WaitSeconds(simpleAttackStayDuration);
        for (engine::Ref<EnemyBellProjectile>& ref : hanging) {
            EnemyBellProjectile* orb = ref.get();
            // An orb that ended while waiting is inactive by now and must not be launched again.
            if (!orb || !orb->gameObject().activeSelf()) continue;
            Vector2 from(orb->transform().position());
            // Aimed anew for each orb, so later throws of the same wave follow a moving player.
            Vector2 to = PlayerBehavior::CenterPosition() - from;
            float distance = to.magnitude();
            // Flight time is distance over speed: 6 units at speed 3 give 2 seconds. The floor of
            // 0.01 keeps a speed of zero from dividing by zero.
            orb->LifeTime = distance / std::max(orb->Speed(), 0.01f);
            orb->Damage = StageEnemyDamage() * simpleAttackDamage;
            // With the player practically on top of the orb there is no direction to normalize, so
            // it flies along the bell's up.
            orb->Init(from, distance > 1e-5f ? to / distance : transform().up());
            co_await engine::WaitSeconds(simpleAttackProjectileCooldown);
        }
    }
}

engine::Coroutine EnemyBellBehavior::SpikeRings() {
    for (int wave = 0; wave < slowAttackWavesAmount; ++wave) {
        // The pause comes before each ring but the first, so the attack ends as soon as the last
        // ring is out: 3 rings take two pauses.
        if (wave > 0) co_await engine::WaitSeconds(slowAttackWaveCooldown);
        for (int i = 0; i < slowAttackRadialAmount; ++i) {
            SimpleEnemyProjectileBehavior* spike = spikePool ? spikePool->GetEntity() : nullptr;
            // Without a spike the rest of this ring is dropped, but the later rings still get
            // their turn.
            if (!spike) break;
            // The step is fixed at 36 degrees, whatever the amount: 10 spikes close the circle, 5
            // would cover only half of it.
            float turn = kRingStep * float(i);
            spike->Init(Position(), Vector2::Rotate(transform().up(), turn));
            spike->transform().SetRotation(transform().rotation() + turn);  // the shard points the way it flies
            spike->SetSine(version == 2, sineFrequency, sineAmplitude);
            if (slowProjectileSpeedOverride > 0) spike->SpeedOverride(slowProjectileSpeedOverride);
            spike->Damage = StageEnemyDamage() * slowAttackDamage;
            Track(*spike);
        }
    }
}

// A version other than 1 or 2 ends at once, leaving just the toll and a brief charge.
engine::Coroutine EnemyBellBehavior::Sprays() {
    if (version == 1) {
        co_await SprinklerSpray(spray1);
    } else if (version == 2) {
        co_await StreamsSpray(spray2);
        co_await engine::WaitSeconds(kSprayGap);
        co_await SprinklerSpray(spray1);
        co_await engine::WaitSeconds(kSprayGap);
        co_await StreamsSpray(spray3);
    }
}

// The reference is held across the waits, so the argument must outlive the coroutine; Sprays
// passes members of the bell. With the default settings this takes 10 x 3 x 0.05 = 1.5 seconds.
engine::Coroutine EnemyBellBehavior::SprinklerSpray(const Spray& spray) {
    for (int i = 0; i < spray.radialAmount; ++i) {
        Vector2 direction = Vector2::Rotate(transform().up(), kRingStep * float(i));
        for (int n = 0; n < spray.singleBurstAmount; ++n) {
            Fire(smallPool.get(), direction, spray.projectileSpeedOverride, spray.damage);
            co_await engine::WaitSeconds(spray.projectileCooldown);
        }
    }
}

engine::Coroutine EnemyBellBehavior::StreamsSpray(const Spray& spray) {
    for (int i = 0; i < spray.radialAmount; ++i)
        for (int n = 0; n < spray.singleBurstAmount; ++n) {
            // All streams of a volley leave in the same step. StreamTurn counts clockwise while
            // Rotate turns counter-clockwise, hence the minus sign.
            for (int k = 0; k < spray.angles; ++k)
                Fire(smallPool.get(), Vector2::Rotate(transform().up(), -StreamTurn(spray.angles, k, i)),
                     spray.projectileSpeedOverride, spray.damage);
            co_await engine::WaitSeconds(spray.projectileCooldown);
        }
}

// The sprays share one pool and a shot keeps its last speed: the template's own is put back
// whenever a spray's override does not apply (every pooled shot starts at the template's).
void EnemyBellBehavior::Fire(Pool::PoolComponent<SimpleEnemyProjectileBehavior>* pool, Vector2 direction,
                             float speedOverride, float damage) {
    SimpleEnemyProjectileBehavior* shot = pool ? pool->GetEntity() : nullptr;
    if (!shot) return;
    // Negative means not read yet. The speed must be taken before the first SpeedOverride below,
    // since afterwards a pooled shot may report a spray's speed instead.
    if (smallTemplateSpeed < 0) smallTemplateSpeed = shot->Speed();
    shot->Init(Position(), direction);
    shot->SpeedOverride(speedOverride > 0 ? speedOverride : smallTemplateSpeed);
    shot->Damage = StageEnemyDamage() * damage;
    Track(*shot);
}

void EnemyBellBehavior::Track(SimpleEnemyProjectileBehavior& shot) {
    projectiles.push_back({engine::Ref<SimpleEnemyProjectileBehavior>(shot),
                           shot.onFinished.Subscribe([this](SimpleEnemyProjectileBehavior& s) { OnShotFinished(s); })});
}

// Spikes and small shots are merely dropped from the list; only orbs explode and hand over a
// summon.
void EnemyBellBehavior::OnShotFinished(SimpleEnemyProjectileBehavior& shot) {
    auto* orb = dynamic_cast<EnemyBellProjectile*>(&shot);
    if (orb) {
        std::erase_if(summons, [](const Easing::IEasingCoroutine& c) { return !c.IsActive(); });
        // Taken before the orb can be reused, and kept here so Die can still stop it.
        if (Easing::IEasingCoroutine summon = orb->TakeSummon(); summon.IsActive()) summons.push_back(summon);
        Explode(orb->Successful() ? PlayerBehavior::CenterPosition() : Vector2(orb->transform().position()));
    }
    // Entries whose shot has been destroyed are swept out along the way.
    std::erase_if(projectiles, [&](const Shot& s) { return s.shot.get() == &shot || !s.shot; });
}

void EnemyBellBehavior::Explode(Vector2 at) {
    engine::ParticleSystem* effect = explosionPool ? explosionPool->GetEntity() : nullptr;
    // The sound does not depend on the effect: it plays even when there is no explosion pool.
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(BELL_EXPLOSION_HASH);
    if (!effect) return;
    effect->transform().SetPosition({at.x, at.y, 0});
    effect->Play();
    engine::Ref<engine::ParticleSystem> ref(*effect);
    std::erase_if(explosionCoroutines, [](const Explosion& e) { return !e.timer.IsActive(); });
    // The callback holds a Ref to the effect and not the bell, and checks it, as the effect may be
    // gone when the time is up.
    explosionCoroutines.push_back({ref, Easing::EasingManager::DoAfter(kExplosionShown, [ref] {
                                       if (ref) ref->gameObject().SetActive(false);
                                   })});
}

void EnemyBellBehavior::Die(bool flash) {
    EnemyBehavior::Die(flash);
    StopCoroutine(attacks_);
    // The stopped coroutine can no longer reach its own SetCharging(false).
    SetCharging(false);
    // Moved into a local list so that nothing called while ending the shots can change the list
    // being walked.
    std::vector<Shot> live = std::move(projectiles);
    projectiles.clear();
    for (Shot& s : live) {
        // Unsubscribing comes before Disable; otherwise each orb's end would reach OnShotFinished
        // and set off a new explosion.
        s.finished = {};
        SimpleEnemyProjectileBehavior* shot = s.shot.get();
        if (!shot) continue;
        // Must precede Disable, which schedules a summon for a thrown orb that still has the
        // setting.
        if (auto* orb = dynamic_cast<EnemyBellProjectile*>(shot)) orb->Init(false, {});  // a dead bell summons nothing
        if (shot->gameObject().activeSelf()) shot->Disable();
    }
    for (Easing::IEasingCoroutine& summon : summons) Easing::EasingExtensions::StopIfExists(summon);
    summons.clear();
    for (Explosion& e : explosionCoroutines) {
        Easing::EasingExtensions::StopIfExists(e.timer);
        if (engine::ParticleSystem* effect = e.effect.get()) effect->gameObject().SetActive(false);
    }
    explosionCoroutines.clear();
    DestroyPools();
}

void EnemyBellBehavior::DestroyPools() {
    if (thrownPool) thrownPool->Destroy();
    if (smallPool) smallPool->Destroy();
    if (spikePool) spikePool->Destroy();
    if (explosionPool) explosionPool->Destroy();
}

// A dead bell's dissolve ends by deactivating it; a boss is never reused, so it goes.
void EnemyBellBehavior::OnDisable() {
    // A bell whose MaxHP is 0 is left in place when deactivated, and one already being destroyed
    // is not destroyed again.
    if (!IsAlive() && MaxHP() > 0 && !gameObject().isDestroying()) engine::Object::Destroy(&gameObject());
}

void EnemyBellBehavior::OnDestroy() {
    EnemyBehavior::OnDestroy();
    // Covers a bell removed without dying. After Die this is a second Destroy on the same pools,
    // so that call has to bear repetition.
    DestroyPools();
}

void EnemyBellBehavior::SetCharging(bool on) {
    // The toll sounds only on the change from off to on, while the sparks and the animator are set
    // on each call.
    if (on && !charging && Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(BELL_TOLL_HASH);
    charging = on;
    if (engine::ParticleSystem* sparks = ringing.get()) on ? sparks->Play() : sparks->Stop();
    if (engine::Animator* a = animator.get()) a->SetBool(IS_CHARGING_HASH, on);
}

}  // namespace Halcyon::Bossfight
