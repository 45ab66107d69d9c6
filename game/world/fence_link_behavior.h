#pragma once
// FenceLinkBehavior: one post of a boss fence. Rise makes it grow out of the ground (narrow at
// first, quickly, then settling) after a delay, which the fence staggers along its
// links so the ring is seen closing. A link taken back into its pool stops rising.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon {

class FenceLinkBehavior : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> look;  // the drawn part, scaled from its foot
    engine::Ref<engine::SpriteRenderer> post;  // optional: its drawing order follows the side

    static constexpr int kBehindOrder = -1, kInFrontOrder = 1;  // around the characters' 0

    // Hidden until `delay` has passed, then grown to full size over `duration` seconds of game time.
    void Rise(float delay, float duration);
    void StandInFront(bool inFront);
    // 0 flat in the ground, 1 standing.
    float Height() const { return height_; }

    void OnDisable() override;

private:
    void SetHeight(float height);

    Easing::IEasingCoroutine rising;
    float height_ = 1;
};

}  // namespace Halcyon
