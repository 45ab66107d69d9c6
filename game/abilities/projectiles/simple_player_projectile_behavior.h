#pragma once
// SimplePlayerProjectileBehavior: a straight shot. Init launches it from a point along a
// direction (not normalised here: its length scales the flight); it flies at Speed, and ends
//   - by lifetime: strictly more than LifeTime seconds of game time after the launch (a LifeTime
//     of zero or less never expires),
//   - by its first trigger contact, with selfDestructOnHit (the layers decide what it touches),
//   - silently, when its sprite renderer (if set) was not drawn by any camera in the last frame
//     (one launched since is given that frame's chance first),
//   - or when its ability calls Clear.
// The first two raise onFinished after the projectile is back in its pool; the last two do not,
// so an ability's list of shots in flight keeps a shot that left the view until it clears it.
//
// The launch reads the player's multipliers once (size, projectile speed, duration; 1 each with
// no player), so a change of them does not reach shots already in flight. The owning ability may
// overwrite Speed, LifeTime, DamageMultiplier, KickBack and add effects after Init.
//
// Moving allocates nothing: one transform write per frame, the physics world files the trigger.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/abilities/projectiles/projectile_behavior.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Halcyon::Abilities {

class SimplePlayerProjectileBehavior : public ProjectileBehavior {
public:
    // Authored on the template.
    float speed = 0;                                // world units per second, before the player's multiplier
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // optional: leaving every camera's view ends the shot
    engine::Ref<engine::TrailRenderer> trail;       // optional: cleared at every launch
    float lifetime = -1;                            // = -1  seconds before the player's multiplier; <= 0 never
    engine::Ref<engine::Transform> rotatingPart;    // optional: faces the flight, scaled by ScaleRotatingPart
    bool selfDestructOnHit = true;                  // = true  gone on the first contact
    std::vector<engine::Ref<engine::ParticleSystem>> particles;  // restarted at launch, stopped at removal

    float Speed = 0;     // current, world units per second
    float LifeTime = 0;  // current, seconds

    // Raised when the shot ends by lifetime or by a hit.
    engine::Event<SimplePlayerProjectileBehavior&> onFinished;

    void Init() override { ProjectileBehavior::Init(); }
    void Init(engine::Vector2 position, engine::Vector2 direction);
    // Back to the pool without onFinished.
    void Clear();
    // Sets the rotating part's local scale to initialScale and tweens it to targetScale over 0.25 s
    // (linear unless the caller sets an easing on the handle). Without a rotating part: an empty
    // handle, nothing done.
    Easing::IEasingCoroutine ScaleRotatingPart(engine::Vector3 initialScale, engine::Vector3 targetScale);

    engine::Vector3 direction() const { return direction_; }
    double spawnTime() const { return spawnTime_; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // Ended by lifetime or a hit: out of play first, then the owner hears of it.
    void Finish();

    engine::Vector3 direction_{};
    double spawnTime_ = 0;
    Easing::IEasingCoroutine scaleCoroutine;
};

}  // namespace Halcyon::Abilities
