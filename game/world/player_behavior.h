#pragma once
// PlayerBehavior: the player's avatar in a stage run, one per "Game" scene, reached by every
// ability, drop and enemy through Player(). It builds the selected character's visual, holds the
// run's stats, walks by the stick or the keys inside the field, takes damage, dies and can be
// revived.
//
// Stats change only through the Recalculate... operations, each starting from the base value,
// so the last call wins: a passive ability passes its whole current factor, never an increment.
// Current and maximum health live in the health bar (HP, MaxHP).
//
// Walking: the stick's value when it is pushed past 0.01, else the arrow keys or WASD, else the
// gamepad's left stick. Only the direction counts: the player always walks at full Speed. Each
// axis is checked against the field on its own, so the player slides along walls and fences.
// With no input the facing and LookDirection stay as they were.
//
// Death: the defeat animation, the two overlays fading in on real time, "Death", and 0.5 s of
// real time later onPlayerDied (the run controller then freezes the game). Revive: health
// refills over 1 s, the player stands still for 1 s of game time and cannot be hurt for 3 s.
//
// Contact damage: an enemy that touches the player hits at once and again every
// enemyInsideDamageInterval while it stays; one that leaves, or dies, is forgotten at once, even
// while the player cannot be hurt (so no enemy hurts from afar after a revive, and one that came
// during the revive's grace hurts once it is over). Enemy projectiles hurt on entering (their
// Damage, once per entry). TakeDamage is the one way in. The permanent upgrades' factors join the
// Recalculate... formulas with the upgrades.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon {
namespace Enemy {
class EnemyBehavior;
}

class CharacterBehavior;
class CharacterData;
class CharactersDatabase;
class CharactersSave;
class HealthbarBehavior;
class JoystickBehavior;

class PlayerBehavior : public engine::Behaviour {
public:
    // Authored settings; defaults are a fresh component's.
    const CharactersDatabase* charactersDatabase = nullptr;
    float speed = 2;                          // world units per second, at least 0.01
    float defaultMagnetRadius = 0.75f;        // world units, at least 0.1
    float xpMultiplier = 1;                   // at least 1
    float cooldownMultiplier = 1;             // 0.1 to 1
    int initialDamageReductionPercent = 0;    // 0 to 100
    float initialProjectileSpeedMultiplier = 1;
    float initialSizeMultiplier = 1;
    float initialDurationMultiplier = 1;
    float initialGoldMultiplier = 1;
    engine::Ref<JoystickBehavior> joystick;
    engine::Ref<HealthbarBehavior> healthbar;
    engine::Ref<engine::Transform> centerPoint;
    engine::Ref<engine::ParticleSystem> reviveParticle;
    engine::Ref<engine::SpriteRenderer> reviveBackgroundSpriteRenderer;
    float reviveBackgroundAlpha = 0.6f, reviveBackgroundSpawnDelay = 0, reviveBackgroundHideDelay = 0;
    engine::Ref<engine::SpriteRenderer> reviveBottomSpriteRenderer;
    float reviveBottomAlpha = 0.8f, reviveBottomSpawnDelay = 0.1f, reviveBottomHideDelay = 0.1f;
    engine::Vector2 fenceOffset = {0.3f, 0.4f};  // margin kept from the inside of a boss fence, per axis
    float enemyInsideDamageInterval = 2;         // seconds between two contact hits of one enemy

    static constexpr int32_t DEATH_HASH = Save::StringHash("Death");
    static constexpr int32_t REVIVE_HASH = Save::StringHash("Revive");
    static constexpr int32_t RECEIVING_DAMAGE_HASH = Save::StringHash("Receiving Damage");

    static engine::Ref<PlayerBehavior> instance;
    static PlayerBehavior* Player() { return instance.get(); }
    static engine::Transform* CenterTransform();
    static engine::Vector2 CenterPosition();

    // Raised 0.5 s of real time after the lethal hit.
    engine::Event<> onPlayerDied;

    const CharacterData& Data() const { return *data_; }
    CharacterBehavior* Character() const;
    int CharacterId() const { return characterId_; }

    float Damage() const { return damage_; }
    float Speed() const { return speed_; }
    float MagnetRadiusSqr() const { return magnetRadiusSqr_; }
    float XPMultiplier() const { return xpMultiplier_; }
    float CooldownMultiplier() const { return cooldownMultiplier_; }
    float DamageReductionMultiplier() const { return damageReductionMultiplier_; }
    float ProjectileSpeedMultiplier() const { return projectileSpeedMultiplier_; }
    float SizeMultiplier() const { return sizeMultiplier_; }
    float DurationMultiplier() const { return durationMultiplier_; }
    float GoldMultiplier() const { return goldMultiplier_; }
    engine::Vector2 LookDirection() const { return lookDirection_; }
    bool IsMovingAlowed = true;
    bool IsInvincible() const { return invincible; }
    bool IsAlive() const;
    float HP() const;
    float MaxHP() const;

    void RecalculateDamage(float damageMultiplier);
    void RecalculateMaxHP(float maxHPMultiplier);
    void RecalculateDamageReduction(float damageReductionPercent);
    void RecalculateMoveSpeed(float moveSpeedMultiplier);
    void RecalculateMagnetRadius(float magnetRadiusMultiplier);
    void RecalculateXPMuliplier(float multiplier);
    void RecalculateCooldownMuliplier(float multiplier);
    void RecalculateProjectileSpeedMultiplier(float multiplier);
    void RecalculateSizeMultiplier(float multiplier);
    void RecalculateDurationMultiplier(float multiplier);
    void RecalculateGoldMultiplier(float multiplier);

    // Dropped while invincible or dead.
    void TakeDamage(float damage);
    void Heal(float hp);
    void RestoreHP(float hpPercent);
    void Revive();
    bool IsInsideMagnetRadius(const engine::Transform& target) const;

    // The walking direction this frame's input asks for: length 1, or (0, 0) without input.
    engine::Vector2 InputDirection() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Enemies touching the player now, in the order they came.
    size_t EnemiesInsideCount() const { return enemiesInside.size(); }

private:
    void BuildCharacter();
    void Move(engine::Vector2 direction);
    bool CanStandAt(engine::Vector2 position) const;
    void Die();
    void FadeOverlay(engine::SpriteRenderer* overlay, float alpha, float delay, bool hideAfter);

    // Where the walk issued since the last physics step goes, so that two frames between steps
    // add up instead of the second replacing the first.
    engine::Vector2 WalkStart() const;
    engine::Vector2 walkTarget_{};
    engine::Vector2 placedAt_{};
    double walkIssuedAt_ = -1;  // the physics step's time when the walk was issued

    engine::Ref<engine::Rigidbody2D> body_;
    const CharacterData* data_ = nullptr;
    int characterId_ = 0;
    engine::Ref<CharacterBehavior> character_;
    std::shared_ptr<CharactersSave> charactersSave;
    float damage_ = 1, speed_ = 2, magnetRadiusSqr_ = 0, xpMultiplier_ = 1, cooldownMultiplier_ = 1;
    float damageReductionMultiplier_ = 1, projectileSpeedMultiplier_ = 1, sizeMultiplier_ = 1;
    float durationMultiplier_ = 1, goldMultiplier_ = 1;
    engine::Vector2 lookDirection_ = {1, 0};
    bool invincible = false;
    double lastTimeVibrated = -1;

    void DamageFromEnemiesInside();
    void Forget(const Enemy::EnemyBehavior& enemy);
    struct EnemyInside {
        engine::Ref<Enemy::EnemyBehavior> enemy;
        engine::Subscription died;
    };
    std::vector<EnemyInside> enemiesInside;
};

}  // namespace Halcyon
