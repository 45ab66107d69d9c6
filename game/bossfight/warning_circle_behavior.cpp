/*
 * Runs the warning as a chain of two scheduled steps, growing and then holding, with the handle of
 * the current one in coroutine. Following is independent of the chain and happens in LateUpdate.
 * Deactivating the object ends both.
 */
#include "game/bossfight/warning_circle_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::Bossfight {

using Easing::EasingManager;

void WarningCircleBehavior::Play(float size, float spawnDuration, float stayDuration,
                                 std::function<void()> onFinished) {
    // Without this, an earlier run would go on setting the size and later switch the restarted
    // circle off.
    Easing::EasingExtensions::StopIfExists(coroutine);
    SetDrawnSize(0);
    // The scheduled callbacks hold a Ref instead of a bare this, so they can test whether the
    // circle still exists.
    engine::Ref<WarningCircleBehavior> self(*this);
    coroutine = EasingManager::DoFloat(0, size, spawnDuration, [self](float value) {
                    if (self) self->SetDrawnSize(value);
                })
                    .SetEasing(Easing::EasingType::SineOut)
                    .SetOnFinish([self, stayDuration, done = std::move(onFinished)]() mutable {
                        if (self) self->Stay(stayDuration, std::move(done));
                    });
}

void WarningCircleBehavior::Stay(float stayDuration, std::function<void()> onFinished) {
    engine::Ref<WarningCircleBehavior> self(*this);
    coroutine = EasingManager::DoAfter(stayDuration, [self, done = std::move(onFinished)] {
        if (done) done();
        if (!self) return;
        // Cleared before SetActive, because OnDisable would otherwise try to stop the very step
        // that is running this code.
        self->coroutine = {};  // ending now: nothing left to stop
        self->gameObject().SetActive(false);
    });
}

bool WarningCircleBehavior::IsPlaying() const { return Easing::EasingExtensions::ExistsAndActive(coroutine); }

void WarningCircleBehavior::SetDrawnSize(float size) {
    if (engine::SpriteRenderer* drawn = sprite.get()) drawn->SetSize({size, size * 0.5f});
}

void WarningCircleBehavior::Follow(engine::Transform& target, engine::Vector3 offset, float drag) {
    isFollowing = true;
    followTarget = target;
    followOffset = offset;
    followDrag = drag;
}

void WarningCircleBehavior::StopFollowing() {
    isFollowing = false;
    followTarget = {};
}

void WarningCircleBehavior::LateUpdate() {
    if (!isFollowing) return;
    engine::Transform* target = followTarget.get();
    if (!target) return StopFollowing();
    engine::Vector3 at = transform().position();
    // With a drag of 0.25 and a gap of 4 units, the circle moves 1 this frame and 0.75 the next if
    // the target stands still.
    transform().SetPosition(at + (target->position() + followOffset - at) * std::clamp(followDrag, 0.0f, 1.0f));
}

void WarningCircleBehavior::OnDisable() {
    Easing::EasingExtensions::StopIfExists(coroutine);
    StopFollowing();
}

}  // namespace Halcyon::Bossfight
