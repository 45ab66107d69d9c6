#pragma once
// EnemyMegaSlimeProjectileBehavior: one of the mega slime's swords. Init throws it straight up out
// of the view (0.3 s, SineIn, harmless), where it hides; a warning circle from the stage's pool then
// trails the player for 2 s (the tell), stops, and the sword falls onto it in dropTime. Landing it
// hurts for 0.3 s (its collider on), throws up its hit particle and takes the circle away; 2 s
// after the fall began the sword goes back to its pool and calls onFinished. It neither flies nor
// expires by itself: its frame handler does nothing. Clear ends all of it at once, its circle too.

#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Halcyon::Bossfight {

class WarningCircleBehavior;

class EnemyMegaSlimeProjectileBehavior : public SimpleEnemyProjectileBehavior {
public:
    float dropTime = 0.5f;   // = 0.5  seconds of the fall
    float followDrag = 3;    // = 3  the mark's lag factor, times the frame time
    engine::Ref<engine::Collider2D> projectileCollider;
    engine::Ref<engine::GameObject> visuals;
    engine::Ref<engine::Animator> animator;  // bool "Is Flying Down"
    engine::Ref<engine::ParticleSystem> hitParticle;

    static constexpr float kRise = 0.3f, kAboveView = 2, kTrail = 2, kHurtWindow = 0.3f, kFallToEnd = 2;
    static constexpr float kCircleSize = 1, kCircleGrowth = 0.3f, kCircleStay = 100;

    // Called once the sword is back in its pool (not raised by Clear). It stands for the shot's
    // own onFinished event, which a sword never raises.
    std::function<void(EnemyMegaSlimeProjectileBehavior&)> onFinished;

    WarningCircleBehavior* Circle() const { return warningCircle.get(); }
    // Landed and able to hurt.
    bool IsHurting() const;

    void Init(engine::Vector2 position, engine::Vector2 direction) override;
    void Clear();

    void Update() override {}
    void OnDisable() override;

private:
    engine::Coroutine Attack();
    void Land();
    void SetVisualsShown(bool shown);
    void SetCollider(bool on);

    engine::Ref<WarningCircleBehavior> warningCircle;
    Easing::IEasingCoroutine tween;
    Easing::IEasingCoroutine hurtWindow;
    engine::CoroutineHandle attack_;
};

}  // namespace Halcyon::Bossfight
