/*
 * Runs a crab boss's fight as one coroutine that repeats walk, slam, walk, burrow while the crab
 * lives. Both attacks can send out waves of spikes, passing from SpikeAttack through SpikeWave and
 * PlaceRing to PlaceSpike, which takes them from a pool. A spike is listed twice: in its wave, so
 * the wave hides together, and in `spikes`, so Die can clear whatever still stands. Awake has to
 * come before Play, since it makes the pool and records the start point's resting place.
 */
#include "game/bossfight/crab/crab_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/bossfight/boss_arena.h"
#include "game/bossfight/crab/earth_spike_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int IS_BURROWED_HASH = engine::Animator::StringToHash("Is Burrowed");
const int IS_CHARGING_HASH = engine::Animator::StringToHash("Is Charging");

float StageEnemyDamage() {
    const StageData* stage = StageController::Stage();
    // Without a stage the factor is 1, so spikeDamage applies as it is.
    return stage ? stage->EnemyDamage() : 1;
}
}  // namespace

CrabBehavior::CrabBehavior() = default;
CrabBehavior::~CrabBehavior() = default;

void CrabBehavior::Awake() {
    EnemyBehavior::Awake();
    if (spikeTemplate) spikesPool = std::make_unique<Pool::PoolComponent<EarthSpikeBehavior>>(spikeTemplate, kSpikePoolSize);
    else engine::Log::Error("CrabBehavior '" + gameObject().name() + "': no spike template; its slams stand no spikes");
    // Each wave moves this point across the ground and needs the recorded place to put it back.
    if (engine::Transform* point = spikeStartPoint.get()) spikeOriginalStartPosition = point->localPosition();
}

void CrabBehavior::Play() {
    EnemyBehavior::Play();
    // A second Play would otherwise leave two fights running on one crab.
    StopCoroutine(fight_);
    fight_ = StartCoroutine(Fight());
}

Vector2 CrabBehavior::PlayerPosition() const { return StageFieldManager::PlayerPosition(); }

float CrabBehavior::WaveReach(Vector2 start, Vector2 player) const {
    // The wave runs one unit past the player, and never shorter than minDistance + 1. With a
    // minDistance of 3, a player 5 away gives 6 and a player 1 away gives 4.
    return std::max(Vector2::Distance(start, player), minDistance) + 1;
}

float CrabBehavior::WaveTurn(int wave) const {
    // A third of the gap between spikes per wave, so the next wave fills the gaps of the last.
    // With 8 spikes the gap is 45 degrees and the waves turn 0, 15 and 30; a fourth lines up with
    // the first again.
    return spreadCount > 0 ? 360.0f / float(spreadCount) / 3 * float(wave) : 0;
}

engine::Coroutine CrabBehavior::Fight() {
    while (IsAlive()) {
        co_await Movement();
        co_await SlamAttack();
        co_await Movement();
        co_await BurrowAttack();
    }
}

engine::Coroutine CrabBehavior::Movement() {
    IsMoving = true;
    // Chosen once per walk; the crab does not follow a player who moves on meanwhile.
    Vector2 destination = BossArena::FindDestination(PlayerPosition(), Position());
    SetMovingToCustomPoint(true, destination);
    // Held up by the player's body, the crab gives up on the spot rather than push forever.
    float walk = Vector2::Distance(Position(), destination) / std::max(Speed(), 0.01f);
    // Twice the expected walking time plus a second: 3 units at speed 1.5 take 2 s, so it gives up
    // after 5. The lower bound on speed above avoids dividing by zero.
    double giveUpAt = engine::Time::time() + double(2 * walk + 1);
    while (Vector2::Distance(Position(), destination) >= kArrivalDistance && engine::Time::time() < giveUpAt)
        co_await engine::NextFrame();
    IsMoving = false;
    SetMovingToCustomPoint(false, destination);
}

engine::Coroutine CrabBehavior::SlamAttack() {
    IsMoving = false;
    SetAnimatorBool(IS_CHARGING_HASH, true);
    isHittingClaw = true;
    co_await SpikeAttack(false, spreadCount);
    co_await engine::WaitSeconds(kSlamRecovery);
    SetAnimatorBool(IS_CHARGING_HASH, false);
    isHittingClaw = false;
    IsMoving = true;
}

engine::Coroutine CrabBehavior::BurrowAttack() {
    SetAnimatorBool(IS_BURROWED_HASH, true);
    IsMoving = false;
    PlayParticle(burrowingParticle.get());
    PlaySound(CRAB_BURROW_HASH);
    co_await engine::WaitSeconds(kDigTime);

    IsMoving = true;
    SetIsInvulnerable(true);
    PlayParticle(burrowingTrail.get());
    // Kept for the way up, because `speed` itself is overwritten while the crab is underground.
    float surfaceSpeed = speed;
    speed = burrowedMoveSpeed;
    SpeedOverride();
    // With the random attack the crab stays down as long as its waves take, and burrowedDuration
    // is not used.
    if (randomAttackWhileBurrow) co_await SpikeAttack(true, 1);
    else co_await engine::WaitSeconds(burrowedDuration);

    SetIsInvulnerable(false);
    IsMoving = false;
    SetAnimatorBool(IS_BURROWED_HASH, false);
    speed = surfaceSpeed;
    SpeedOverride();
    if (engine::ParticleSystem* trail = burrowingTrail.get()) trail->Stop();
    PlaySound(CRAB_EMERGE_HASH);
    co_await engine::WaitSeconds(kDigTime);
}

engine::Coroutine CrabBehavior::SpikeAttack(bool randomMode, int perRing) {
    // The count is a float and a fraction adds a whole wave: 2.5 gives waves 0, 1 and 2.
    for (int wave = 0; float(wave) < chargingWavesCount; ++wave) co_await SpikeWave(wave, randomMode, perRing);
}

// The start point sweeps out from the crab; its distance from the start is the ring's radius.
engine::Coroutine CrabBehavior::SpikeWave(int waveIndex, bool randomMode, int perRing) {
    engine::Transform* point = spikeStartPoint.get();
    if (!point || spikeSpeed <= 0) co_return;
    // Start, direction and reach are fixed here, so the wave keeps its centre and length even if
    // the crab or the player moves during it.
    Vector2 start = point->position();
    Vector2 up = transform().up();
    float reach = WaveReach(start, PlayerPosition());
    float sweep = reach / spikeSpeed, turn = WaveTurn(waveIndex);
    std::vector<engine::Ref<EarthSpikeBehavior>> wave;
    double began = engine::Time::time(), lastRing = began;
    for (;;) {
        co_await engine::NextFrame();
        double now = engine::Time::time();
        float elapsed = float(now - began);
        Vector2 offset = up * std::min(elapsed * spikeSpeed, reach);
        Vector2 at = start + offset;
        point->SetPosition({at.x, at.y, point->position().z});
        // Tested before placing, so no ring stands at full reach.
        if (elapsed >= sweep) break;
        // At most one ring a frame, timed from the previous one, so a long frame delays rings and
        // does not bunch them. A reach of 5 at speed 5 with 0.2 s between rings gives about four,
        // near radii 1, 2, 3 and 4.
        if (now - lastRing > double(timeBetweenSpikes)) {
            PlaceRing(start, offset, turn, randomMode, perRing, wave);
            lastRing = now;
        }
    }
    point->SetLocalPosition(spikeOriginalStartPosition);
    co_await engine::WaitSeconds(kWaveLinger);
    HideWave(wave);
    co_await engine::WaitSeconds(kWaveGap);
}

void CrabBehavior::PlaceRing(Vector2 start, Vector2 reach, float turn, bool randomMode, int perRing,
                             std::vector<engine::Ref<EarthSpikeBehavior>>& wave) {
    if (randomMode) {
        // Random spikes keep clear of the start point where it is now; `reach` and `turn` play no
        // part, and a failed search just leaves that spike out.
        Vector2 from = spikeStartPoint ? Vector2(spikeStartPoint->position()) : start;
        for (int k = 0; k < perRing; ++k)
            if (auto at = BossArena::RandomPointAwayFrom(from, kRandomSpikeClearance, 0.5f, kSpikeMargin)) PlaceSpike(*at, wave);
        return;
    }
    // Spacing follows spreadCount, so a ring closes fully when perRing equals it, as in the slam.
    float spacing = 360.0f / float(std::max(1, spreadCount));
    for (int k = 0; k < perRing; ++k) {
        Vector2 at = start + Vector2::Rotate(reach, spacing * float(k) + turn);
        if (BossArena::Accepts(at, kSpikeMargin)) PlaceSpike(at, wave);
    }
}

void CrabBehavior::PlaceSpike(Vector2 at, std::vector<engine::Ref<EarthSpikeBehavior>>& wave) {
    EarthSpikeBehavior* spike = spikesPool ? spikesPool->GetEntity() : nullptr;
    if (!spike) return;
    spike->transform().SetPosition({at.x, at.y, 0});
    spike->Spawn(0);
    spike->Damage = spikeDamage * StageEnemyDamage();
    wave.emplace_back(*spike);
    spikes.emplace_back(*spike);
}

void CrabBehavior::HideWave(std::vector<engine::Ref<EarthSpikeBehavior>>& wave) {
    for (engine::Ref<EarthSpikeBehavior>& ref : wave) {
        EarthSpikeBehavior* spike = ref.get();
        if (!spike) continue;
        // Also drops references whose spike no longer exists.
        std::erase_if(spikes, [spike](const engine::Ref<EarthSpikeBehavior>& s) { return s.get() == spike || !s; });
        spike->Hide();
    }
    wave.clear();
}

void CrabBehavior::ClawHit() {
    // SlamAttack raises this flag while it runs; hits reported at other times make no dust or
    // sound.
    if (!isHittingClaw) return;
    PlayParticle(hitParticle.get());
    PlaySound(CRAB_SLAM_HASH);
}

void CrabBehavior::Die(bool flash) {
    // Stopped first, so the fight cannot place new spikes after the list is cleared.
    StopCoroutine(fight_);
    for (engine::Ref<EarthSpikeBehavior>& ref : spikes)
        if (EarthSpikeBehavior* spike = ref.get()) spike->Clear();
    spikes.clear();
    if (engine::ParticleSystem* trail = burrowingTrail.get()) trail->Stop();
    EnemyBehavior::Die(flash);
}

// A dead crab's dissolve ends by deactivating it; a boss is never reused, so it goes.
void CrabBehavior::OnDisable() {
    // A crab whose maximum health is zero is left alone, and one already being destroyed is not
    // destroyed twice.
    if (!IsAlive() && MaxHP() > 0 && !gameObject().isDestroying()) engine::Object::Destroy(&gameObject());
}

void CrabBehavior::OnDestroy() {
    EnemyBehavior::OnDestroy();
    if (spikesPool) spikesPool->Destroy();
}

void CrabBehavior::SetAnimatorBool(int hash, bool value) {
    // Animator, particles and audio are optional: a missing one is skipped and the fight goes on.
    if (engine::Animator* a = animator.get()) a->SetBool(hash, value);
}

void CrabBehavior::PlayParticle(engine::ParticleSystem* particle) {
    if (particle) particle->Play();
}

void CrabBehavior::PlaySound(std::int32_t hash) {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(hash);
}

}  // namespace Halcyon::Bossfight
