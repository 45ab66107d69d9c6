/*
 * Runs the boss as one looping coroutine: Play starts Fight, which awaits Follow, a dash pattern,
 * Follow again and MinePhase for as long as the wasp lives. The phases steer through shared state
 * such as IsMoving and speed, and through the animator's bools. Mines take a detour: MinePhase
 * only turns the shooting animation on and waits for placedMines to rise, while the animation's
 * event calls Shoot, which takes mines from the pool and counts them. Die stops the coroutine
 * before it tidies up.
 */
#include "game/bossfight/queen_wasp/queen_wasp_behavior.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/boss_arena.h"
#include "game/bossfight/queen_wasp/honey_mine_behavior.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/save/string_hash.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
const int IS_CHARGING_HASH = engine::Animator::StringToHash("IsCharging");
const int IS_SHOOTING_HASH = engine::Animator::StringToHash("IsShooting");
constexpr std::int32_t WASP_DASH_HASH = Save::StringHash("Queen Wasp Dash");
constexpr std::int32_t WASP_SHOOT_HASH = Save::StringHash("Queen Wasp Shoot");

// Without a stage the factor is 1, so a mine then deals exactly mineDamageMultiplier.
float StageEnemyDamage() {
    const StageData* stage = StageController::Stage();
    return stage ? stage->EnemyDamage() : 1;
}

void PlaySound(std::int32_t hash) {
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(hash);
}

Vector2 PlayerPosition() { return StageFieldManager::PlayerPosition(); }
}  // namespace

// Defined here, not in the header: minesPool is a unique_ptr to a type the header only declares,
// and destroying it needs the full definition.
QueenWaspBehavior::QueenWaspBehavior() = default;
QueenWaspBehavior::~QueenWaspBehavior() = default;

void QueenWaspBehavior::Awake() {
    EnemyBehavior::Awake();
    // Without a template minesPool stays null; Shoot and the waits in MinePhase test for that, so
    // the fight goes on without mines instead of hanging.
    if (mineTemplate) minesPool = std::make_unique<Pool::PoolComponent<HoneyMineBehavior>>(mineTemplate, kMinePoolSize);
    else engine::Log::Error("QueenWaspBehavior '" + gameObject().name() + "': no mine template; it throws no mines");
}

void QueenWaspBehavior::Play() {
    EnemyBehavior::Play();
    // A second Play must not leave two fight loops running at once.
    StopCoroutine(fight_);
    fight_ = StartCoroutine(Fight());
}

engine::Coroutine QueenWaspBehavior::Fight() {
    // Tested only between rounds; a death in the middle of a phase ends the loop through Die.
    while (IsAlive()) {
        co_await Follow();
        if (version == 2) {
            co_await RisingDashes();
        } else {
            for (int i = 0; i < chargesWaveCount; ++i) co_await AimAndDash();
        }
        co_await Follow();
        co_await MinePhase();
    }
}

engine::Coroutine QueenWaspBehavior::Follow() {
    IsMoving = true;
    co_await engine::WaitSeconds(followingPlayerDuration);
    IsMoving = false;
}

bool QueenWaspBehavior::IsShowingLine() const {
    const engine::SpriteRenderer* line = chargeSprite.get();
    return line && line->enabled();
}

void QueenWaspBehavior::ShowLine(Vector2 direction, float length) {
    engine::SpriteRenderer* line = chargeSprite.get();
    if (!line) return;
    line->SetEnabled(true);
    // The line's sprite points up, so the angle is counted from up, counterclockwise: (0, 1) gives
    // 0, (-1, 0) gives 90 and (1, 0) gives -90.
    float angle = std::atan2(-direction.x, direction.y) * engine::kRad2Deg;
    // Under a mirrored wasp the line turns the other way round.
    line->transform().SetLocalRotation(transform().localScale().x < 0 ? -angle : angle);
    line->SetSize({line->size().x, std::max(length, 0.0f)});
}

void QueenWaspBehavior::HideLine() {
    if (engine::SpriteRenderer* line = chargeSprite.get()) line->SetEnabled(false);
}

engine::Coroutine QueenWaspBehavior::AimAndDash() {
    // Used only if the player stands on the line's origin from the first frame; otherwise the last
    // usable direction is kept.
    Vector2 direction{0, 1};
    double began = engine::Time::time();
    for (;;) {
        float elapsed = float(engine::Time::time() - began);
        Vector2 from = chargeSprite ? Vector2(chargeSprite->transform().position()) : Position();
        Vector2 toPlayer = PlayerPosition() - from;
        if (toPlayer.magnitude() > 1e-4f) direction = toPlayer.normalized();
        // The line grows evenly: with a 1 s warning and a distance of 6 it is 3 long after 0.5 s.
        // The floor of 1e-3 keeps a zero warning from dividing by zero.
        ShowLine(direction, std::min(elapsed / std::max(chargeWarningDuration, 1e-3f), 1.0f) * chargeSpriteDistance);
        Face(direction);
        if (elapsed >= chargeWarningDuration) break;
        co_await engine::NextFrame();
    }
    HideLine();
    SetAnimatorBool(IS_CHARGING_HASH, true);
    isDashing_ = true;
    PlaySound(WASP_DASH_HASH);
    StageFieldManager* field = StageFieldManager::instance.get();
    began = engine::Time::time();
    // direction no longer changes here, so the player can sidestep. At speed 10 for 0.6 s the dash
    // covers about 6 units, the default length of the line.
    while (engine::Time::time() - began < double(chargeMovementDuration)) {
        co_await engine::NextFrame();
        Vector2 step = Position() + direction * (chargeMovementSpeed * engine::Time::deltaTime());
        if (!field || field->ValidatePosition(step, fenceOffset, true))
            transform().SetPosition({step.x, step.y, transform().position().z});
    }
    isDashing_ = false;
    SetAnimatorBool(IS_CHARGING_HASH, false);
}

// Searches in two passes: outward, doubling the reach until a point is refused, then back towards
// the player in kEdgeSteps small steps until one is accepted. With the player 3 away and the edge
// at 10, the reach goes 3, 6, 12; stepping back 0.009 at a time, the first accepted point is at
// about 9.99.
Vector2 QueenWaspBehavior::DashEnd(Vector2 from, Vector2 player) const {
    Vector2 toPlayer = player - from;
    float distance = toPlayer.magnitude();
    if (distance < 1e-3f) return from;
    Vector2 d = toPlayer * (1 / distance);
    float reach = distance;
    std::optional<Vector2> outside;
    for (int k = 0; k < kEdgeDoublings && !outside; ++k, reach *= 2) {
        Vector2 at = from + d * reach;
        if (!BossArena::Accepts(at, fenceOffset)) outside = at;
    }
    if (!outside) return from;
    // Starts at 1 because the outside point itself was just refused, and stops short of the
    // player. If no step is accepted the result is `from`, which RisingDashes reads as no dash.
    for (int j = 1; j < kEdgeSteps; ++j) {
        Vector2 at = *outside + (player - *outside) * (float(j) / float(kEdgeSteps));
        if (BossArena::Accepts(at, fenceOffset)) return at;
    }
    return from;
}

engine::Coroutine QueenWaspBehavior::RisingDashes() {
    for (int i = 0; i < chargesPerWave; ++i) {
        Vector2 end = DashEnd(Position(), PlayerPosition());
        if (Vector2::Distance(end, Position()) < kArrival) continue;  // no edge to dash to: it skips this one
        float remembered = speed;
        IsMoving = true;
        // With minSpeed 3, chargeMovementSpeed 12 and three dashes the speeds are 3, 6 and 9. The
        // walking speed is kept in `remembered` and put back after each dash.
        speed = minSpeed + (chargeMovementSpeed - minSpeed) / float(std::max(1, chargesPerWave)) * float(i);
        SpeedOverride();
        SetMovingToCustomPoint(true, end);
        SetAnimatorBool(IS_CHARGING_HASH, true);
        isDashing_ = true;
        PlaySound(WASP_DASH_HASH);
        // Held up by the player's body it could push for ever: a generous bound on the walk.
        double giveUpAt = engine::Time::time() + 2.0 * Vector2::Distance(Position(), end) / std::max(speed, 0.1f) + 1;
        // The bound is twice the expected time plus a second: 6 units at speed 3 should take 2 s
        // and may take 5.
        while (Vector2::Distance(Position(), end) >= kArrival && engine::Time::time() < giveUpAt) {
            Vector2 from = chargeSprite ? Vector2(chargeSprite->transform().position()) : Position();
            Vector2 toEnd = end - from;
            if (toEnd.magnitude() > 1e-4f) ShowLine(toEnd.normalized(), toEnd.magnitude());
            co_await engine::NextFrame();
        }
        HideLine();
        SetMovingToCustomPoint(false, end);
        speed = remembered;
        SpeedOverride();
        // Walking at the player until clear of them; pinned against them, it gives up in a while.
        double clearBy = engine::Time::time() + kClearTimeout;
        while (Vector2::Distance(Position(), PlayerPosition()) < kClearOfPlayer && engine::Time::time() < clearBy)
            co_await engine::NextFrame();
        // IsDashing and the charging animation last through the walk clear of the player too, not
        // just up to the dash's end.
        IsMoving = false;
        isDashing_ = false;
        SetAnimatorBool(IS_CHARGING_HASH, false);
    }
}

engine::Coroutine QueenWaspBehavior::MinePhase() {
    for (int wave = 0; wave < mineWaveCount; ++wave) {
        // Reset before the animation starts, since Shoot counts up from here and the waits below
        // compare against it.
        placedMines = 0;
        SetAnimatorBool(IS_SHOOTING_HASH, true);
        // With no animator no event would ever call Shoot, so the wave throws by itself every 0.3
        // s.
        if (!animator) {
            while (placedMines < minesPerWave && minesPool) {
                Shoot();
                co_await engine::WaitSeconds(0.3f);
            }
        }
        while (placedMines < minesPerWave && minesPool) co_await engine::NextFrame();
        SetAnimatorBool(IS_SHOOTING_HASH, false);
        co_await engine::WaitSeconds(timeBetweenAttacks);
    }
    Face(PlayerBehavior::CenterPosition() - Position());
}

void QueenWaspBehavior::Shoot() {
    if (!IsAlive() || !minesPool) return;
    if (engine::ParticleSystem* p = shootParticle.get()) p->Play();
    PlaySound(WASP_SHOOT_HASH);
    Vector2 from = mineSpawnPosition ? Vector2(mineSpawnPosition->position()) : Position();
    // The sign of the scale is the side the wasp faces, so a mirrored wasp throws to the left; its
    // size also scales the bend of the flight.
    Vector2 direction = Vector2{1, 0} * transform().localScale().x;
    for (int k = 0; k < minePerShoot; ++k) {
        // Counted before the pool is asked, so a throw that yields no mine still brings the wave
        // to its end. Whole shots are thrown: 5 mines at 2 a shot would make 6.
        ++placedMines;
        HoneyMineBehavior* mine = minesPool->GetEntity();
        if (!mine) continue;
        Vector2 landing = version == 2 ? BossArena::RandomPointInside(0.5f, Position()) : PlayerBehavior::CenterPosition();
        mine->Damage = mineDamageMultiplier * StageEnemyDamage();
        mine->Spawn(from, direction, landing);
        engine::Ref<QueenWaspBehavior> self(*this);
        // activeMines and mineSubscriptions_ grow together, so one index fits both. A burst
        // empties its subscription slot without erasing it, which keeps the later indexes valid.
        size_t index = activeMines.size();
        activeMines.emplace_back(*mine);
        mineSubscriptions_.push_back(mine->onExploded.Subscribe([self, index](HoneyMineBehavior&) {
            if (self && index < self->mineSubscriptions_.size()) self->mineSubscriptions_[index] = {};
        }));
    }
}

void QueenWaspBehavior::Die(bool flash) {
    // Comes first so that no phase can show the line or start another dash while the rest is
    // cleared.
    StopCoroutine(fight_);
    isDashing_ = false;
    mineSubscriptions_.clear();
    for (engine::Ref<HoneyMineBehavior>& ref : activeMines)
        if (HoneyMineBehavior* mine = ref.get()) mine->Clear();
    activeMines.clear();
    HideLine();
    EnemyBehavior::Die(flash);
}

// A dead wasp's dissolve ends by deactivating it; a boss is never reused, so it goes.
void QueenWaspBehavior::OnDisable() {
    // The isDestroying test keeps a disable caused by the destruction itself from asking for it
    // again.
    if (!IsAlive() && MaxHP() > 0 && !gameObject().isDestroying()) engine::Object::Destroy(&gameObject());
}

void QueenWaspBehavior::OnDestroy() {
    EnemyBehavior::OnDestroy();
    if (minesPool) minesPool->Destroy();
}

void QueenWaspBehavior::SetAnimatorBool(int hash, bool value) {
    if (engine::Animator* a = animator.get()) a->SetBool(hash, value);
}

}  // namespace Halcyon::Bossfight
