/*
 * Runs an enemy through one pooled life: Play sets its health and speed, ManualUpdate walks it
 * towards a target, TakeDamage wears it down, and Die dissolves it and deactivates the object.
 * SetData and SetWaveOverride have to come before Play, which reads the override; Die drops that
 * override, so each life needs its own. Health above zero is the shared test of being alive:
 * walking, damage and Kill stop at zero. Effects, flashes, squashes and knock-backs run beside the
 * walk as tweens held in members, so a later step can ask whether one is running or stop it.
 */
#include "game/enemies/enemy_behavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/timeline/playable_director.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/flow/run_stats.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_data.h"
#include "game/foundation/settings/game_settings.h"
#include "game/abilities/projectiles/projectile_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Enemy {

using Easing::EasingType;
using Easing::EasingExtensions::ExistsAndActive;
using Easing::EasingExtensions::StopIfExists;

std::uint64_t EnemyBehavior::lastFrameHitSound = 0;

namespace {
constexpr float kFadeInDuration = 0.2f;
constexpr float kSpawnAnimDuration = 0.1f;
constexpr float kHitSoundInterval = 0.2f, kMirrorInterval = 0.1f;
constexpr float kFlashHalf = 0.05f, kSquashHalf = 0.07f;
constexpr float kKickBackDistance = 0.6f, kKickBackDuration = 0.15f;
// At or below this distance the walk has no direction, which keeps ManualUpdate from dividing by
// zero.
constexpr float kSameSpot = 1e-5f;
constexpr engine::Color kClear = {0, 0, 0, 0};
// Who hears a death: the spawner, the player while the enemy touches it, a boss's health bar.
constexpr size_t kDeathListeners = 3;

// Takes the factor as a member function pointer, so health and damage share the same fallback:
// with no stage running the factor is 1 and the template's value stands.
float StageFactor(float (StageData::*factor)() const) {
    const StageData* stage = StageController::Stage();
    return stage ? (stage->*factor)() : 1;
}

// The field alone: a raised boss fence has no walls for enemies.
bool OnField(const StageFieldManager& field, engine::Vector2 point) { return field.ValidatePosition(point, {0, 0}, false); }

// One axis at a time, as the player walks: the part of a move that would leave the field is
// dropped, so a crowd slides along a wall instead of crossing it. An enemy that stands off the
// field (a spawn's last fall-back, a push of the crowd) moves freely until it is back on. Every
// field kind is a box, so a move that ends on the field is on it along each axis too: the one
// test most moves need.
engine::Vector2 MoveOnField(engine::Vector2 from, engine::Vector2 delta) {
    // With no field in the scene every move is accepted whole.
    const StageFieldManager* field = StageFieldManager::instance.get();
    if (!field || OnField(*field, from + delta)) return from + delta;
    // With a wall at x = 10, a move of (0.1, 0.1) from (9.95, 0) ends off the field. The x step to
    // 10.05 is dropped, then the y step is tried from the unchanged x and taken, giving (9.95,
    // 0.1).
    engine::Vector2 to = from;
    engine::Vector2 candidate{to.x + delta.x, to.y};
    if (OnField(*field, candidate) || !OnField(*field, to)) to = candidate;
    candidate = {to.x, to.y + delta.y};
    if (OnField(*field, candidate) || !OnField(*field, to)) to = candidate;
    return to;
}
}  // namespace

void EnemyBehavior::Awake() {
    // Made now, while the pool fills, rather than at the first life in the middle of a fight.
    onEnemyDied.Reserve(kDeathListeners);
    if (spriteRenderer) {
        sharedMaterial = spriteRenderer->sharedMaterial();
        // Flashes and dissolves write shader values, so they need a copy per enemy: written to the
        // shared material, they would show on every enemy drawn with it.
        effectsMaterial = std::make_shared<engine::Material>(*sharedMaterial);
        // Every flash and death writes these two: stored now, at the values they read, so that
        // no hit or death later adds an entry to the material (an allocation).
        effectsMaterial->SetColor(engine::Shader::kOverlay, effectsMaterial->GetColor(engine::Shader::kOverlay));
        effectsMaterial->SetFloat(engine::Shader::kDisolve, effectsMaterial->GetFloat(engine::Shader::kDisolve));
    }
    // The authored colour, shadow alpha and scale are read once here, before a fade, tint, squash
    // or spawn animation changes them; later lives restore from these values.
    if (spriteRenderer) spriteColor_ = spriteRenderer->color();
    if (shadowSprite) shadowAlpha = shadowSprite->color().a;
    engine::Vector3 scale = transform().localScale();
    originalScaleX = scale.x;
    originalScaleY = scale.y;
    // Cosmetic, so from the effects stream: where in its walking cycle this enemy starts.
    walkPhase_ = engine::Random::effects().Range(0.0f, 1.0f);
}

// The material and knock-back tweens are not bound to the object (their finish actions use it):
// an enemy that goes (a boss, the scene's end) ends them first.
void EnemyBehavior::OnDestroy() {
    // The spawner's index must let go of this enemy before the object is gone.
    if (EnemiesSpawner* spawner = indexOwner_.get()) spawner->Untrack(*this);
    for (const Easing::IEasingCoroutine* tween : {&fallBackCoroutine, &damageCoroutine, &scaleCoroutine, &spawnCoroutine,
                                                   &fadeInCoroutine, &overlayCoroutine, &dissolveCoroutine, &shadowCoroutine})
        StopIfExists(*tween);
}

float EnemyBehavior::StageTime() const {
    engine::PlayableDirector* director = StageController::Director();
    return director ? float(director->time()) : 0;
}

void EnemyBehavior::Play() {
    float t = StageTime();
    // Grows by 1% of the base for each whole four seconds. At t = 90, floor(22.5) is 22, so an
    // enemy with hp 4 on a stage with factor 1.5 gets 1.22 × 1.5 × 4 = 7.32.
    maxHP_ = (1 + 0.01f * std::floor(t / 4)) * StageFactor(&StageData::EnemyHP) * hp;
    speed_ = speed;
    if (waveOverride_) {
        maxHP_ = waveOverride_->ApplyHPOverride(maxHP_);
        speed_ = waveOverride_->ApplySpeedOverride(speed_);
    }
    hp_ = maxHP_;
    IsMoving = true;
    // Matches no real step, so the first Walk of this life starts from the transform and not from
    // a target left by the previous one.
    walkStep_ = UINT64_MAX;
    // The last death faded the shadow to zero.
    if (shadowSprite) shadowSprite->SetColor(shadowSprite->color().WithAlpha(shadowAlpha));
    if (enemyCollider) enemyCollider->SetEnabled(true);
    if (shouldFadeIn && spriteRenderer) {
        spriteRenderer->SetColor(spriteRenderer->color().WithAlpha(0));
        fadeInCoroutine = Easing::EasingExtensions::DoAlpha(*spriteRenderer, 1, kFadeInDuration);
    }
}

void EnemyBehavior::SpawnAnim() {
    transform().SetLocalScale({0, 0, 1});
    spawnCoroutine = Easing::EasingExtensions::DoLocalScale(transform(), {originalScaleX, originalScaleY, 1},
                                                            kSpawnAnimDuration)
                         .SetEasing(EasingType::SineInOut);
}

void EnemyBehavior::StopSpawnAnim() {
    // Stopped before the scale is set, or the tween would go on writing over the full size.
    StopIfExists(spawnCoroutine);
    transform().SetLocalScale({originalScaleX, originalScaleY, 1});
}

void EnemyBehavior::SpeedOverride() { speed_ = speed; }

engine::Vector2 EnemyBehavior::Position() const { return transform().position(); }

void EnemyBehavior::Place(engine::Vector2 position) {
    transform().SetPosition({position.x, position.y, transform().position().z});
    walkStep_ = UINT64_MAX;  // the next walk starts from here
    // Refiled after the transform has moved, so that the index can file the enemy under its new
    // position.
    if (EnemiesSpawner* spawner = indexOwner_.get()) spawner->Refile(*this);
}

void EnemyBehavior::ManualUpdate() {
    // A dying enemy stays active until its dissolve ends, so it can still be ticked; this keeps it
    // from walking.
    if (hp_ <= 0 || !IsMoving) return;
    PlayerBehavior* player = PlayerBehavior::Player();
    if (!player) return;
    engine::Vector2 position = Position();
    engine::Vector2 target = isMovingToCustomPoint_ ? customPoint_ : engine::Vector2(player->transform().position());
    engine::Vector2 toTarget = target - position;
    float distance = toTarget.magnitude();
    engine::Vector2 direction = distance > kSameSpot ? toTarget * (1 / distance) : engine::Vector2{};
    Walk(direction * (speed_ * EffectsModifier(EffectType::Speed) * engine::Time::deltaTime()));
    Face(direction);
    StepWalkFrames();
}

// A walk of the body over the next fixed step. Frames between two steps add their moves up,
// from where the transform stood when the step's first frame began.
void EnemyBehavior::Walk(engine::Vector2 delta) {
    engine::Rigidbody2D* body = rb.get();
    if (!body || !body->simulated()) return;  // a knock-back holds the walk
    std::uint64_t step = engine::Time::fixedStepCount();
    // Two frames inside one fixed step, each walking 0.01 from x = 2, ask for 2.01 and then 2.02.
    // Starting again from the transform in the second frame would ask for 2.01 twice and lose a
    // move.
    if (step != walkStep_) {
        walkTarget_ = Position();
        walkStep_ = step;
    }
    walkTarget_ = MoveOnField(walkTarget_, delta);
    body->MovePosition(walkTarget_);
}

void EnemyBehavior::Face(engine::Vector2 direction) {
    // The squash tween writes the whole scale and returns to the one it stored, so a turn made
    // meanwhile would be undone.
    if (ExistsAndActive(scaleCoroutine)) return;
    engine::Vector3 scale = transform().localScale();
    bool turn = (direction.x > 0 && scale.x < 0) || (direction.x < 0 && scale.x > 0);
    if (!turn) return;
    double now = engine::Time::unscaledTime();
    // At most one turn per 0.1 s of real time, so an enemy almost straight above or below its
    // target does not flip every frame.
    if (now - lastTimeSwitchedDirection <= kMirrorInterval) return;
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    lastTimeSwitchedDirection = now;
}

// The renderer is looked up only when the frame changes, a few times a second.
void EnemyBehavior::StepWalkFrames() {
    if (walkFrames.empty()) return;
    // The phase is added as a fraction of a cycle. Four frames at 8 per second, time 10.3 and
    // phase 0.25 give 20.6 + 0.25 = 20.85 cycles; the fraction 0.85 × 4 = 3.4 picks frame 3. The
    // final remainder keeps the index in range should rounding reach the size.
    double cycle = (engine::Time::time() * walkFramesPerSecond) / double(walkFrames.size()) + walkPhase_;
    int frame = int((cycle - std::floor(cycle)) * double(walkFrames.size())) % int(walkFrames.size());
    if (frame == walkFrame_) return;
    engine::SpriteRenderer* renderer = spriteRenderer.get();
    if (!renderer) return;
    walkFrame_ = frame;
    renderer->SetSprite(walkFrames[size_t(frame)]);
}

float EnemyBehavior::EffectsModifier(EffectType type) const {
    float product = 1;
    // Effects stack by multiplying: two modifiers of 0.5 leave 0.25.
    for (const std::shared_ptr<Effect>& e : appliedEffects[size_t(type)]) product *= e->Modifier();
    return product;
}

float EnemyBehavior::GetDamage() const {
    // The override applies to the template's damage, before the stage's factor, whereas in Play
    // the health override is applied after it.
    float base = waveOverride_ ? waveOverride_->ApplyDamageOverride(damage) : damage;
    return base * StageFactor(&StageData::EnemyDamage) * EffectsModifier(EffectType::Damage);
}

const std::vector<EnemyDropData>& EnemyBehavior::GetDropData() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<EnemyDropData> kNone;
    const std::vector<EnemyDropData>& table = data_ ? data_->EnemyDrop() : kNone;
    return waveOverride_ ? waveOverride_->ApplyDropOverride(table) : table;
}

void EnemyBehavior::TakeDamage(float amount, DamageSource source) {
    if (hp_ <= 0 || isInvulnerable_) return;
    // Health is not clamped, so a killing hit can hand the listeners a negative value.
    hp_ -= amount;
    RunStats::RecordHit(source, amount, hp_ <= 0);
    onHealthChanged.Invoke(hp_, maxHP_);
    damageNumbers.Add(amount, Position(), StageController::WorldSpaceTextManager());
    PlayHitSound();
    if (hp_ <= 0) {
        Die(true);
        return;
    }
    // A flash already running is left to finish, so rapid hits do not keep restarting it.
    if (!ExistsAndActive(damageCoroutine)) FlashHit(true);
    Squash();
}

void EnemyBehavior::PlayHitSound() {
    std::uint64_t frame = engine::Time::frameCount();
    double now = engine::Time::unscaledTime();
    // Two limits apply: the frame is shared by all enemies, the interval is this enemy's own.
    if (frame == lastFrameHitSound || !(now - lastTimeHitSound > kHitSoundInterval)) return;
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(hitSoundHash, 1, 1);
    lastFrameHitSound = frame;
    lastTimeHitSound = now;
}

void EnemyBehavior::FlashHit(bool resetMaterial, std::function<void()> onFinish) {
    if (!spriteRenderer) return;
    spriteRenderer->SetSharedMaterial(effectsMaterial);
    effectsMaterial->SetColor(engine::Shader::kOverlay, hitColor.WithAlpha(0));
    flashResetsMaterial_ = resetMaterial;
    flashFinish_ = std::move(onFinish);
    damageCoroutine = Easing::EasingExtensions::DoColor(effectsMaterial, engine::Shader::kOverlay, Settings::FlashPeak(hitColor), kFlashHalf)
                          .SetOnFinish([this] {
                              // Stored in the same member as the first half, so the whole 0.1 s
                              // counts as one flash when TakeDamage asks whether one is running or
                              // Die stops it.
                              damageCoroutine = Easing::EasingExtensions::DoColor(
                                                    effectsMaterial, engine::Shader::kOverlay, hitColor.WithAlpha(0), kFlashHalf)
                                                    .SetOnFinish([this] {
                                                        // A death's flash leaves the private material on,
                                                        // since the dissolve is still drawing with it.
                                                        if (flashResetsMaterial_)
                                                            spriteRenderer->SetSharedMaterial(sharedMaterial);
                                                        // Moved to a local first, so a finish that started
                                                        // another flash could not replace the function while
                                                        // it runs.
                                                        std::function<void()> finish = std::move(flashFinish_);
                                                        if (finish) finish();
                                                    });
                          });
}

void EnemyBehavior::Squash() {
    // A second squash would take the half-squashed scale as the one to restore and leave the enemy
    // deformed.
    if (ExistsAndActive(scaleCoroutine)) return;
    // For the same reason a spawn animation is first brought to full size: its current scale may
    // be close to zero.
    if (ExistsAndActive(spawnCoroutine)) StopSpawnAnim();
    engine::Vector3 scale = transform().localScale();
    // With an amount of 0.2, a scale of (1, 1) becomes (0.8, 1.2). A mirrored x of -1 becomes
    // -0.8, so the facing is kept.
    engine::Vector3 squashed = {scale.x * (1 - hitScaleAmount), scale.y * (1 + hitScaleAmount), scale.z};
    squashRestoreScale_ = scale;
    scaleCoroutine = Easing::EasingExtensions::DoLocalScale(transform(), squashed, kSquashHalf)
                         .SetEasing(EasingType::SineOut)
                         .SetOnFinish([this] {
                             scaleCoroutine = Easing::EasingExtensions::DoLocalScale(transform(), squashRestoreScale_, kSquashHalf)
                                                  .SetEasing(EasingType::SineInOut);
                         });
}

// A dead enemy is not killed again: its death has been raised once already.
void EnemyBehavior::Kill() {
    if (!IsAlive()) return;
    hp_ = 0;
    Die(false);
}

void EnemyBehavior::Die(bool flash) {
    if (enemyCollider) enemyCollider->SetEnabled(false);
    // A hit's flash ends by putting the shared material back, which would cut the dissolve short
    // on screen.
    StopIfExists(damageCoroutine);
    // Raised while the wave override and the effects are still in place, so a listener that calls
    // GetDropData gets the wave's drops. Both are cleared further down.
    onEnemyDied.Invoke(*this);

    StopIfExists(fallBackCoroutine);
    // The knock-back turned simulation off and is stopped before its end, so it is turned on here
    // for the next life.
    if (rb) rb->SetSimulated(true);
    StopIfExists(fadeInCoroutine);
    for (auto& list : appliedEffects) list.clear();
    // Called after the lists are emptied, so it takes the slowing tint off.
    ShowSlowing();
    waveOverride_ = nullptr;
    if (!spriteRenderer) {
        gameObject().SetActive(false);  // nothing to dissolve: back to the pool at once
        return;
    }
    spriteRenderer->SetSharedMaterial(effectsMaterial);

    const DissolveSettings& d = dissolveSettings;
    if (flash) {
        FlashHit(false, [this] {
            effectsMaterial->SetColor(engine::Shader::kOverlay, kClear);
            // The flash has used 0.1 s of the dissolve. With a duration of 0.5 the overlay takes
            // the remaining 0.4 and both end together; the maximum keeps a very short dissolve
            // from asking for a negative time.
            overlayCoroutine = Easing::EasingExtensions::DoColor(effectsMaterial, engine::Shader::kOverlay,
                                                                 dissolveSettings.DissolveColor(),
                                                                 std::max(0.0f, dissolveSettings.Duration() - 0.1f));
        });
    } else {
        effectsMaterial->SetColor(engine::Shader::kOverlay, kClear);
        overlayCoroutine =
            Easing::EasingExtensions::DoColor(effectsMaterial, engine::Shader::kOverlay, d.DissolveColor(), d.Duration());
    }
    effectsMaterial->SetFloat(engine::Shader::kDisolve, 0);
    // The extra 0.02 s lets the overlay tween end first, so that it does not write its colour
    // again after the finish below has cleared it.
    dissolveCoroutine = Easing::EasingExtensions::DoFloat(effectsMaterial, engine::Shader::kDisolve, 1, d.Duration() + 0.02f)
                            .SetEasingCurve(d.DissolveCurve())
                            .SetOnFinish([this] {
                                effectsMaterial->SetColor(engine::Shader::kOverlay, kClear);
                                effectsMaterial->SetFloat(engine::Shader::kDisolve, 0);
                                gameObject().SetActive(false);  // back to the pool
                                spriteRenderer->SetSharedMaterial(sharedMaterial);
                            });
    if (shadowSprite) shadowCoroutine = Easing::EasingExtensions::DoAlpha(*shadowSprite, 0, d.Duration());
}

void EnemyBehavior::KickBack(engine::Vector3 point) {
    engine::Vector2 from = point;
    engine::Vector2 direction = (Position() - from).normalized();
    // Walk does nothing while the body is not simulated, so the push and the walk do not fight
    // over the position.
    if (rb) rb->SetSimulated(false);
    StopIfExists(fallBackCoroutine);
    kickBackFrom_ = Position();
    // The end point is cut to the field before the tween starts, so the frames in between need no
    // test of their own.
    kickBackTo_ = MoveOnField(kickBackFrom_, direction * kKickBackDistance);
    fallBackCoroutine = Easing::EasingManager::DoFloat(
                            0, 1, kKickBackDuration,
                            [this](float t) { Place(kickBackFrom_ + (kickBackTo_ - kickBackFrom_) * t); })
                            .SetEasing(EasingType::ExpoOut)
                            .SetOnFinish([this] {
                                if (rb) rb->SetSimulated(true);
                            });
}

void EnemyBehavior::OnProjectileHit(float damageMultiplier, bool kickBack,
                                    const std::vector<std::shared_ptr<Effect>>& effects, DamageSource source) {
    PlayerBehavior* player = PlayerBehavior::Player();
    float playerDamage = player ? player->Damage() : 0;
    TakeDamage(playerDamage * damageMultiplier, source);
    // Die has already cleared the effects and turned simulation back on. A push or an effect added
    // now would carry over into the enemy's next life.
    if (!IsAlive()) return;
    if (kickBack && canBeKickedBack) KickBack(PlayerBehavior::CenterPosition());
    if (!effects.empty()) AddEffects(effects);
}

void EnemyBehavior::OnTriggerEnter2D(engine::Collider2D& other) {
    const auto* projectile = other.GetComponent<Abilities::ProjectileBehavior>();
    if (projectile) OnProjectileHit(projectile->DamageMultiplier, projectile->KickBack, projectile->Effects(),
                                    projectile->damageSource);
}

void EnemyBehavior::AddEffects(const std::vector<std::shared_ptr<Effect>>& effects) {
    for (const std::shared_ptr<Effect>& e : effects) AddEffect(e);
}

void EnemyBehavior::AddEffect(std::shared_ptr<Effect> effect) {
    if (!effect) return;
    auto& list = appliedEffects[size_t(effect->EffectType())];
    // The same effect object counts once however often it is added; separate objects stack, even
    // with equal modifiers.
    if (std::find(list.begin(), list.end(), effect) == list.end()) list.push_back(std::move(effect));
    ShowSlowing();
}

void EnemyBehavior::RemoveEffect(const std::shared_ptr<Effect>& effect) {
    if (!effect) return;
    auto& list = appliedEffects[size_t(effect->EffectType())];
    auto it = std::find(list.begin(), list.end(), effect);
    if (it != list.end()) list.erase(it);
    ShowSlowing();
}

void EnemyBehavior::ShowSlowing() {
    if (!spriteRenderer) return;
    // Icy enough to pick the slowed out of a crowd, light enough to keep each kind's colours.
    constexpr engine::Color kSlowedTint = {0.55f, 0.8f, 1.0f, 1};
    // Tinted from the authored colour and not the current one, so repeated calls do not darken the
    // sprite further. The current alpha is kept, which lets a fade-in go on undisturbed.
    engine::Color tint = IsSlowed() ? spriteColor_ * kSlowedTint : spriteColor_;
    spriteRenderer->SetColor(tint.WithAlpha(spriteRenderer->color().a));
}

engine::Vector2 EnemyBehavior::Center() const {
    return enemyCollider ? enemyCollider->bounds().center() : Position();
}

bool EnemyBehavior::IsVisible() const { return spriteRenderer && spriteRenderer->isVisible(); }

}  // namespace Halcyon::Enemy
