#pragma once
// EnemyMaskProjectile: a shot of the mask's rings. Its sprite and shadow turn to the flight (the
// art points left). A reflecting shot bounces once: the first frame it stands where the field and
// the fence no longer accept it, it is mirrored on the inward normal of the fence's closest side
// and launched again from there, with a full lifetime; a second crossing ends it as any shot's.
// A ring fence answers its closest side as Left, so a ring bounces every shot the same way: the
// mask's arenas are rectangles. Without a fence there is no side to bounce from.

#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/bossfight/simple_enemy_projectile_behavior.h"

namespace engine {
class SpriteRenderer;
}

namespace Halcyon::Bossfight {

class EnemyMaskProjectile : public SimpleEnemyProjectileBehavior {
public:
    engine::Ref<engine::SpriteRenderer> visuals;
    engine::Ref<engine::SpriteRenderer> shadow;
    bool reflect = false;  // may bounce once off the fence

    bool Reflected() const { return reflected; }
    engine::Vector2 DirectionMask() const { return direction_Mask; }

    void Init(engine::Vector2 position, engine::Vector2 direction) override;
    void Update() override;

protected:
    void LeftItsLaunchFence() override;

private:
    // Whether it bounced.
    bool Reflect();
    void Face(engine::Vector2 direction);

    bool reflected = false;
    engine::Vector2 direction_Mask{};
};

}  // namespace Halcyon::Bossfight
