#pragma once
// EnemyBehavior: the component on every enemy, and the base of every boss. An ordinary enemy
// is this class with its template's settings; it walks straight at the player (or at
// CustomPoint), takes damage, shows batched damage numbers, flashes and squashes when hit, can
// be knocked back and slowed, and on death raises onEnemyDied, dissolves and goes back to its
// pool (its object is deactivated at the end of the dissolve).
//
// Enemies have no per-frame handler of their own: the spawner calls ManualUpdate on every live
// enemy, which walks, mirrors the sprite to face the walk and steps the walking frames (each
// enemy starts the cycle at its own phase, so a crowd does not hop in step).
//
// Walking is a walk of the physics body (Rigidbody2D::MovePosition, held back by the crowd);
// the frames' steps between two fixed steps add up, so the walk does not depend on how many
// frames a fixed step spans. Code that places an enemy (spawns, the knock-back) moves its
// transform through Place, which keeps the spawner's index of positions current. Walks and
// knock-backs stay on the stage field the way the player's walk does, one axis at a time (a
// boss fence does not hold enemies); one that starts off the field moves freely until it is on.
//
// Health at Play: (1 + 0.01 floor(t / 4)) × the stage's EnemyHP × hp, t the stage clock in
// seconds; a wave's HP override replaces the whole result. Damage numbers add up and show at
// most every 0.2 s of real time per enemy, once they reach 1; one hit sound plays per frame
// over all enemies and at most one per 0.2 s per enemy. The enemy draws with its template's
// shared material, and with a private copy only while it flashes or dissolves.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "engine/render/sprite.h"
#include "game/enemies/effect.h"
#include "game/enemies/enemy_data.h"
#include "game/flow/damage_source.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"
#include "game/ui/hud/damage_number_batch.h"

namespace engine {
class Collider2D;
class Material;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace Halcyon::Timeline {
class WaveOverride;
}

namespace Halcyon::Enemy {

class EnemiesSpawner;

struct DissolveSettings {
    float Duration() const { return duration; }
    engine::Color DissolveColor() const { return dissolveColor; }
    const engine::AnimationCurve& DissolveCurve() const { return dissolveCurve; }

    float duration = 0.5f;                          // = 0.5  seconds
    engine::Color dissolveColor = {0, 0, 0, 1};     // = opaque black
    engine::AnimationCurve dissolveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // eases the dissolve
};

class EnemyBehavior : public engine::Behaviour {
public:
    // Template settings.
    float speed = 1;  // world units per second
    float damage = 1;  // times the stage's EnemyDamage: the contact damage
    float hp = 1;      // times the stage's EnemyHP and the clock's factor: the maximum health
    bool canBeKickedBack = true;
    bool shouldFadeIn = false;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    DissolveSettings dissolveSettings;
    engine::Ref<engine::SpriteRenderer> shadowSprite;
    engine::Ref<engine::Collider2D> enemyCollider;
    float hitScaleAmount = 0.2f;
    engine::Color hitColor = engine::Color::white();
    std::int32_t hitSoundHash = HIT_HASH;     // the sound a hit plays
    std::vector<engine::Sprite> walkFrames;  // the walking cycle; none: the sprite stands still
    float walkFramesPerSecond = 8;

    static constexpr std::int32_t HIT_HASH = Save::StringHash("Hit");

    float Speed() const { return speed_; }
    const EnemyData* Data() const { return data_; }
    const Timeline::WaveOverride* WaveOverride() const { return waveOverride_; }
    bool IsInvulnerable() const { return isInvulnerable_; }
    float HP() const { return hp_; }
    float MaxHP() const { return maxHP_; }
    bool ShouldSpawnChestOnDeath = false;  // set for bosses by their clip
    bool IsMovingToCustomPoint() const { return isMovingToCustomPoint_; }
    engine::Vector2 CustomPoint() const { return customPoint_; }
    float LastTimeDamagedPlayer = 0;  // game seconds; the player paces contact damage with it

    engine::Event<EnemyBehavior&> onEnemyDied;              // once per death
    engine::Event<float, float> onHealthChanged;            // (HP, MaxHP) on every accepted hit

    void SetData(const EnemyData* data) { data_ = data; }
    void SetWaveOverride(const Timeline::WaveOverride* waveOverride) { waveOverride_ = waveOverride; }

    // (Re)starts a pooled enemy: stats from the stage clock and the override, visuals restored.
    virtual void Play();
    void SpawnAnim();
    void StopSpawnAnim();
    // Speed back to the template's (bosses call it after slowing themselves).
    virtual void SpeedOverride();
    // One frame of walking, called by the spawner.
    virtual void ManualUpdate();

    float GetDamage() const;
    const std::vector<EnemyDropData>& GetDropData() const;

    // The one way damage comes in. Ignored while dead or invulnerable; what it deals is counted
    // for its source in the run's statistics.
    void TakeDamage(float damage, DamageSource source = {});
    // Dies at once: no flash, no number, no sound.
    void Kill();
    void KickBack(engine::Vector3 point);
    // What a player projectile's contact does: the player's Damage times the factor, then, if
    // the enemy lives, the push (when the projectile pushes and the enemy can be pushed) and the
    // projectile's effects.
    void OnProjectileHit(float damageMultiplier, bool kickBack, const std::vector<std::shared_ptr<Effect>>& effects,
                         DamageSource source = {});

    void AddEffects(const std::vector<std::shared_ptr<Effect>>& effects);
    void AddEffect(std::shared_ptr<Effect> effect);
    void RemoveEffect(const std::shared_ptr<Effect>& effect);
    // The product of the modifiers of the effects of that kind now acting (1 with none).
    float EffectsModifier(EffectType type) const;
    // Whether a slowing effect holds the enemy now; the sprite shows it with an icy tint.
    bool IsSlowed() const { return EffectsModifier(EffectType::Speed) < 1; }

    // Centre of the collider's bounds: what abilities aim at.
    engine::Vector2 Center() const;
    engine::Vector2 Position() const;
    bool IsVisible() const;
    bool IsAlive() const { return hp_ > 0; }

    // Puts the enemy at a point by code (a placement, never held back by the crowd).
    void Place(engine::Vector2 position);

    // Ticked by the spawner (ManualUpdate), never by the runtime.
    bool receivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnDestroy() override;
    // A player projectile's contact; other colliders are ignored here.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    virtual void Die(bool flash);
    void SetIsInvulnerable(bool value) { isInvulnerable_ = value; }
    void SetMovingToCustomPoint(bool value, engine::Vector2 point) {
        isMovingToCustomPoint_ = value;
        customPoint_ = point;
    }
    void SetSpeed(float value) { speed_ = value; }
    // Mirrors the x scale to face the direction, unless a squash is running (or it just turned).
    void Face(engine::Vector2 direction);
    void SetOverride(const Timeline::WaveOverride* waveOverride) { waveOverride_ = waveOverride; }

    bool IsMoving = false;

private:
    friend class EnemiesSpawner;

    void PlayHitSound();
    void ShowSlowing();
    void FlashHit(bool resetMaterial, std::function<void()> onFinish = {});
    void Squash();
    void StepWalkFrames();
    void Walk(engine::Vector2 delta);
    float StageTime() const;

    float speed_ = 0;
    const EnemyData* data_ = nullptr;
    const Timeline::WaveOverride* waveOverride_ = nullptr;
    bool isInvulnerable_ = false;
    float hp_ = 0, maxHP_ = 0;
    bool isMovingToCustomPoint_ = false;
    engine::Vector2 customPoint_;

    std::array<std::vector<std::shared_ptr<Effect>>, 2> appliedEffects;  // by EffectType
    std::shared_ptr<engine::Material> sharedMaterial, effectsMaterial;
    float shadowAlpha = 1;
    engine::Color spriteColor_;  // as authored: a slowed enemy is tinted from it and given it back
    float originalScaleX = 1, originalScaleY = 1;
    Easing::IEasingCoroutine fallBackCoroutine, damageCoroutine, scaleCoroutine, spawnCoroutine, fadeInCoroutine;
    Easing::IEasingCoroutine overlayCoroutine, dissolveCoroutine, shadowCoroutine;  // the death's
    // What the running flash, squash and knock-back finish with. One of each runs at a time, so
    // their closures capture only `this` and fit std::function's inline storage: a hit allocates
    // nothing.
    bool flashResetsMaterial_ = false;
    std::function<void()> flashFinish_;
    engine::Vector3 squashRestoreScale_;
    engine::Vector2 kickBackFrom_, kickBackTo_;
    UI::DamageNumberBatch damageNumbers;  // damage not yet shown, and when a number last showed
    double lastTimeHitSound = -1e9, lastTimeSwitchedDirection = -1e9;
    static std::uint64_t lastFrameHitSound;

    // The walk of the current fixed step, and which fixed step it belongs to.
    engine::Vector2 walkTarget_;
    std::uint64_t walkStep_ = UINT64_MAX;
    float walkPhase_ = 0;  // seconds into the walking cycle at time 0
    int walkFrame_ = -1;

    // The spawner's bookkeeping: the enemy's entry in its index, or kNoSlot.
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    std::uint32_t indexSlot_ = kNoSlot;
    engine::Ref<EnemiesSpawner> indexOwner_;
    std::uint64_t spawnSerial_ = 0;
    bool isBoss_ = false;
    engine::Subscription spawnerDeath_;
    std::function<void(EnemyBehavior&)> diedCallback_;
};

}  // namespace Halcyon::Enemy
