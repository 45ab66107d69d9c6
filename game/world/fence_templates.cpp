#include "game/world/fence_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/fence_link_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "game/world/world_layers.h"

namespace Halcyon {
namespace {

// Arenas sized for the portrait view (half height 5, half width about 2.8): the ring reaches just
// past the view's sides, the box stands inside it.
constexpr float kRoundRadius = 4.2f;
constexpr float kRectWidth = 5.4f, kRectHeight = 8.4f;
constexpr float kLinkDistance = 0.6f;
// The post's sprite stands on its foot: its centre is this far above the fence line.
constexpr float kPostCentreHeight = 0.28f;

}  // namespace

engine::Prefab BuildFenceLinkTemplate() {
    return engine::Prefab(kFenceLinkTemplate, [](engine::GameObject& root) {
        // The broken ground stays flat under the post; the foot is what rises, so the post grows
        // out of the ground rather than from its middle.
        engine::GameObject& foot = engine::GameObject::Create("Foot", &root.transform());
        engine::GameObject& post = engine::GameObject::Create("Post", &foot.transform());
        post.transform().SetLocalPosition({0, kPostCentreHeight, 0});
        auto& ground = root.AddComponent<engine::SpriteRenderer>();
        ground.SetSprite(engine::Sprite::Find("fence_link_base"));
        ground.SetSortingLayer(WorldLayers::kGroundMarks);
        auto& sprite = post.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::Find("fence_link"));
        auto& link = root.AddComponent<FenceLinkBehavior>();
        link.look = &foot.transform();
        link.post = &sprite;
    });
}

engine::Prefab BuildRoundFenceTemplate() {
    return engine::Prefab(kRoundFenceTemplate, [](engine::GameObject& root) {
        auto& fence = root.AddComponent<CircleFenceBehavior>();
        fence.fenceLink = BuildFenceLinkTemplate();
        fence.linkDistance = kLinkDistance;
        fence.radius = kRoundRadius;
    });
}

engine::Prefab BuildRectFenceTemplate() {
    return engine::Prefab(kRectFenceTemplate, [](engine::GameObject& root) {
        auto& fence = root.AddComponent<RectFenceBehavior>();
        fence.fenceLink = BuildFenceLinkTemplate();
        fence.linkDistance = kLinkDistance;
        fence.width = kRectWidth;
        fence.height = kRectHeight;
    });
}

}  // namespace Halcyon
