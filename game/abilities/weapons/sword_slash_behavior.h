#pragma once
// SwordSlashBehavior: one slash of the sword weapons, placed at the player's centre and turned
// toward its target by its weapon. Its hit area is on only for the first 0.1 s of game time, so
// each enemy inside it then is hit once (the enemy's own trigger handler deals the damage) and
// one that arrives later is not; the slash shows for `duration` seconds, then raises onFinished
// and goes back to its pool.
//
// The look sweeps through the swing meanwhile (a turn of the arc with a trail off its tip, then a
// fade), reversed when Mirrored, so a burst of slashes cuts back and forth. Timed by the frames'
// game time: it stands still while the game is frozen and allocates nothing.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/abilities/projectiles/projectile_behavior.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Halcyon::Abilities {

class SwordSlashBehavior : public ProjectileBehavior {
public:
    // How long the hit area stays on after Init.
    static constexpr float kHitWindow = 0.1f;

    // Authored on the template.
    engine::Ref<engine::Collider2D> slashCollider;  // the hit area
    float duration = 0.3f;                          // = 0.3  seconds the slash shows
    engine::Ref<engine::Transform> sweep;           // optional: the look, turned through the swing
    engine::Ref<engine::SpriteRenderer> look;       // optional: faded out at the end
    engine::Ref<engine::TrailRenderer> trail;       // optional: off the arc's tip, cleared at Init

    // Set by the weapon before Init.
    float Size = 1;         // scale, before the player's size multiplier
    bool Mirrored = false;  // sweeps the other way

    // Raised when the slash has shown for `duration`, before it goes back to its pool.
    engine::Event<SwordSlashBehavior&> onFinished;

    void Init() override;
    // Back to the pool at once, without onFinished; the hit area is on again for the next use.
    void Disable();
    bool Hitting() const;

    void Update() override;

private:
    void ShowSweep(float age);

    double shownAt_ = 0;
};

}  // namespace Halcyon::Abilities
