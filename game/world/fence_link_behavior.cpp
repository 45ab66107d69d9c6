/*
 * Animates one post by scaling its drawn part: Rise runs an eased height from 0 to 1, and
 * SetHeight turns each value into a scale.
 */
#include "game/world/fence_link_behavior.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon {

namespace {
constexpr float kFlatWidth = 0.5f;  // share of its width a post has as it breaks the ground
}

void FenceLinkBehavior::Rise(float delay, float duration) {
    // Without this, an earlier rise still running would write the height alongside the new one.
    Easing::EasingExtensions::StopIfExists(rising);
    // Flattened here so that the post is already hidden while the delay runs.
    SetHeight(0);
    engine::Ref<FenceLinkBehavior> self(*this);
    rising = Easing::EasingManager::DoFloat(0, 1, duration, [self](float h) {
                 if (self) self->SetHeight(h);
             }, delay).SetEasing(Easing::EasingType::CubicOut);
}

void FenceLinkBehavior::StandInFront(bool inFront) {
    if (engine::SpriteRenderer* drawn = post.get()) drawn->SetSortingOrder(inFront ? kInFrontOrder : kBehindOrder);
}

void FenceLinkBehavior::OnDisable() { Easing::EasingExtensions::StopIfExists(rising); }

void FenceLinkBehavior::SetHeight(float height) {
    height_ = height;
    if (engine::Transform* part = look.get()) {
        // Height 0 gives width 0.5, height 0.5 gives 0.75 and height 1 gives 1; the cap stops the
        // width there.
        float width = kFlatWidth + (1 - kFlatWidth) * std::min(height, 1.0f);
        part->SetLocalScale({width, height, 1});
    }
}

}  // namespace Halcyon
