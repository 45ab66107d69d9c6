#pragma once
// FieldAbility<T, K>: a circular force field round the player that hurts every enemy inside
// (field_hits.h), shared by the guardian eye and the time gazer. It reads its level every frame,
// so a level change takes effect at once.
//   after every frame's updates: the object goes to the player's centre, the visuals' scale is
//     2 x fieldRadius x the size factor (the look is authored one unit across), the trigger's
//     radius fieldRadius x the size factor
//   enter (an enemy's collider; anything else is ignored): a first hit at once; then a hit every
//     time strictly more than damageCooldown x the cooldown factor has passed; exit forgets it
// A hit deals the player's Damage x damage. The field's sound plays on its first frame and then
// at most once every 5 s, in the frame step or in the after-frame step as the field chooses.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/abilities/ability_behavior.h"
#include "game/abilities/fields/field_hits.h"
#include "game/abilities/player_multipliers.h"
#include "game/enemies/enemy_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/physics_layers.h"
#include "game/world/player_behavior.h"

namespace Halcyon::Abilities {

// The sound of a field repeats no sooner than this, seconds of game time.
inline constexpr float kFieldSoundSpacing = 5;

template <class T, class K>
class FieldAbility : public AbilityBehavior<T, K> {
public:
    engine::Ref<engine::CircleCollider2D> abilityCollider;  // the field's trigger
    engine::Ref<engine::Transform> visuals;                 // the field's look, one unit across at scale 1

    size_t EnemiesInside() const { return enemies.size(); }

    void Awake() override {
        engine::GameObject& self = this->gameObject();
        self.SetLayer(Layers::kPlayerProjectile);
        self.template AddComponent<engine::Rigidbody2D>(
            engine::BodySettings{.bodyType = engine::RigidbodyType2D::Kinematic, .gravityScale = 0});
        abilityCollider = &self.template AddComponent<engine::CircleCollider2D>(
            engine::CircleCollider2D::Settings{.radius = 0.5f, .isTrigger = true});
        visuals = &VisualsTemplate().Instantiate(&this->transform()).transform();
    }

    void Update() override {
        if (!this->Data()) return;
        const K& level = this->AbilityLevel();
        enemies.HitDue(engine::Time::time(), double(level.damageCooldown) * PlayerMultipliers::Cooldown(),
                       [this](Enemy::EnemyBehavior& e) { Hit(e); });
        if (!SoundAfterFrame()) PaceSound();
    }

    void LateUpdate() override {
        if (!this->Data()) return;
        engine::Vector2 at = PlayerBehavior::CenterPosition();
        this->transform().SetPosition({at.x, at.y, 0});
        float radius = this->AbilityLevel().fieldRadius * PlayerMultipliers::Size();
        if (engine::Transform* look = visuals.get()) look->SetLocalScale({2 * radius, 2 * radius, 1});
        if (engine::CircleCollider2D* trigger = abilityCollider.get(); trigger && trigger->radius() != radius) trigger->SetRadius(radius);
        if (SoundAfterFrame()) PaceSound();
    }

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        if (!this->Data()) return;
        auto* enemy = other.GetComponent<Enemy::EnemyBehavior>();
        if (!enemy) return;
        if (enemies.Enter(*enemy, engine::Time::time(), [this](Enemy::EnemyBehavior& e) { Hit(e); }) && enemies.Contains(*enemy))
            OnEntered(*enemy);
    }

    void OnTriggerExit2D(engine::Collider2D& other) override {
        auto* enemy = other.GetComponent<Enemy::EnemyBehavior>();
        if (enemy && enemies.Leave(*enemy)) OnLeft(*enemy);
    }

    // However the field goes (cleared, or with its scene), what it did to the enemies still
    // inside ends with it.
    void OnDestroy() override {
        enemies.LeaveAll([this](Enemy::EnemyBehavior& e) { OnLeft(e); });
        AbilityBehavior<T, K>::OnDestroy();
    }

protected:
    virtual engine::Prefab VisualsTemplate() const = 0;
    virtual int32_t SoundHash() const = 0;
    // The time gazer paces its sound after the frame, the guardian eye in the frame step.
    virtual bool SoundAfterFrame() const { return false; }
    // After the first hit, for an enemy that came in and survived it.
    virtual void OnEntered(Enemy::EnemyBehavior&) {}
    virtual void OnLeft(Enemy::EnemyBehavior&) {}

private:
    void Hit(Enemy::EnemyBehavior& enemy) {
        PlayerBehavior* player = PlayerBehavior::Player();
        enemy.TakeDamage((player ? player->Damage() : 0) * this->AbilityLevel().damage, this->DamageSourceId());
    }
    void PaceSound() {
        float now = float(engine::Time::time());
        if (now - lastTimeSound <= kFieldSoundSpacing) return;
        lastTimeSound = now;
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(SoundHash());
    }

    FieldHits enemies;
    float lastTimeSound = -100;
};

}  // namespace Halcyon::Abilities
