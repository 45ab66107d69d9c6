#pragma once
// WarningCircleBehavior: a pooled mark on the ground that announces where something will strike.
// Play grows it from nothing to `size` across (half as high: an ellipse seen in perspective on the
// ground) over spawnDuration with SineOut, holds it for stayDuration, then calls its callback and
// goes back to its pool. All of it runs on game time through the scheduler, so a frozen game
// freezes the warning too. Follow keeps it trailing a moving target after every frame's movement.
// A circle taken back early (its pool reset, its object deactivated) never calls back and stops
// following.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon::Bossfight {

class WarningCircleBehavior : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> sprite;  // drawn sliced, at the size the circle sets

    // Restarts the circle if it was playing. onFinished may be empty.
    void Play(float size, float spawnDuration, float stayDuration, std::function<void()> onFinished);
    // After every frame: position += clamp(drag, 0, 1) x (target + offset - position); drag 1
    // sticks to the target, smaller values trail behind. A target that is gone ends it.
    void Follow(engine::Transform& target, engine::Vector3 offset, float drag);
    void StopFollowing();

    bool IsFollowing() const { return isFollowing; }
    // Growing or holding.
    bool IsPlaying() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetDrawnSize(float size);
    void Stay(float stayDuration, std::function<void()> onFinished);

    Easing::IEasingCoroutine coroutine;
    bool isFollowing = false;
    engine::Ref<engine::Transform> followTarget;
    engine::Vector3 followOffset{};
    float followDrag = 1;
};

}  // namespace Halcyon::Bossfight
