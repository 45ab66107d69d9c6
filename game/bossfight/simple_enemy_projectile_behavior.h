#pragma once
// SimpleEnemyProjectileBehavior: a pooled enemy shot that flies in a straight (or wavy) line for
// a limited time and hurts the player on contact; the bosses' special projectiles derive from it.
// The player's side applies the damage (PlayerBehavior takes Damage when the shot enters it);
// the shot only decides whether it stays in play.
//
// A flight: take it from a pool, set LifeTime, Damage and the speed if need be, Init, and SetSine
// after Init for a wavy one. It ends
//   - when game time is strictly past Init's time plus LifeTime (a LifeTime of 0 or less ends on
//     the first frame after the launch),
//   - on a trigger contact when hideOnHit (SuccessfulHit, which by default disables it),
//   - or when its owner calls Disable.
//   - when it crosses out of the boss fence it was launched inside (a boss's shot leaving the arena
//     can no longer reach the player, and a wall it flies through would not read as one); a shot
//     launched outside a fence, or under none, flies on through,
// Disable clears the trail, deactivates the object (back to its pool) and raises onFinished once.
// The wave and the speed stay on a pooled shot until changed: an owner mixing wavy and straight
// shots on one pool sets them for every shot. A speed of 0 or less stands still (a mine that only
// expires). The direction is taken as given, not normalised: its length scales a straight flight.
//
// Moving allocates nothing: one transform write per frame, the physics world files the trigger.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine {
class TrailRenderer;
}
namespace Halcyon {
class BossFenceBehavior;
}

namespace Halcyon::Bossfight {

class SimpleEnemyProjectileBehavior : public engine::Behaviour {
public:
    // Authored on the template.
    float speed = 0;         // world units per second; 0 or less does not move
    float lifetime = 1;      // = 1  seconds of game time; copied into LifeTime at creation
    bool hideOnHit = true;   // = true  gone on contact; false passes through, hurting once per entry
    engine::Ref<engine::TrailRenderer> trail;  // optional, cleared when the shot ends

    // Wavy flight: a sideways velocity of sineAmplitude x sin(elapsed x sineFrequency) snakes the
    // path around the straight line. Set with SetSine.
    bool useSine = false;
    float sineFrequency = 2;    // = 2  radians per second
    float sineAmplitude = 0.5f; // = 0.5  world units per second sideways at the crest

    float LifeTime = 1;  // the next flight's lifetime; owners may change it before Init
    float Damage = 0;    // dealt to the player on contact; set by the owner

    // Raised by Disable, once the shot is back in its pool.
    engine::Event<SimpleEnemyProjectileBehavior&> onFinished;

    bool IsActive() const { return isActive; }
    float Speed() const { return speed; }
    engine::Vector3 direction() const { return direction_; }
    engine::Vector3 baseDirection() const { return baseDirection_; }
    double endTime() const { return endTime_; }

    virtual void Init(engine::Vector2 position, engine::Vector2 direction);
    // After Init: the wave's settings, counted from now along the direction normalised (zero for
    // a direction shorter than 1e-5).
    void SetSine(bool on, float frequency, float amplitude);
    void SpeedOverride(float newSpeed) { speed = newSpeed; }
    virtual void SuccessfulHit();
    virtual void Disable();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;

protected:
    // The shot has just crossed out of the fence it was launched inside; by default it ends there.
    virtual void LeftItsLaunchFence() { Disable(); }

    bool isActive = false;

private:
    bool LeftItsFence() const;

    engine::Vector3 direction_{};
    engine::Vector3 baseDirection_{};
    double endTime_ = 0;
    double startTime_ = 0;
    engine::Ref<BossFenceBehavior> launchFence_;  // the standing fence it was launched inside, if any
};

}  // namespace Halcyon::Bossfight
