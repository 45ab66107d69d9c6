/*
 * Creates the main camera on its target and hangs two sprites on it, a light spot and a darkness,
 * as children that move along without code of their own. The CameraManager on the same object
 * receives the target and both renderers; calling its Init is left to others.
 */
#include "game/content/stage_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/stage_data.h"
#include "game/world/camera_manager.h"
#include "game/world/world_layers.h"

namespace Halcyon::Content {
namespace {

constexpr float kViewHalfHeight = 5;
constexpr float kSpotScale = 3;

// On the camera's axis, at the depth of the world.
engine::SpriteRenderer& Overlay(const char* name, const char* sprite, engine::Transform& camera, int layer) {
    engine::GameObject& object = engine::GameObject::Create(name, &camera);
    // The camera stands at z = -10, so a local z of 10 brings the overlay to world z = 0.
    object.transform().SetLocalPosition({0, 0, 10});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingLayer(layer);
    return renderer;
}

}  // namespace

CameraManager& BuildStageCamera(const StageData& stage, engine::Transform& target) {
    engine::GameObject& object = engine::GameObject::Create("Main Camera");
    // Starts over the target, so the view has no distance to catch up at the start.
    object.transform().SetPosition({target.position().x, target.position().y, -10});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(kViewHalfHeight);
    // The stage's alpha is replaced by 1 to make the background opaque.
    camera.SetBackgroundColor(stage.SpotlightShadowColor().WithAlpha(1));
    engine::SpriteRenderer& spot = Overlay("Spotlight", "soft_glow", object.transform(), WorldLayers::kSpotlight);
    spot.transform().SetLocalScale({kSpotScale, kSpotScale, 1});
    engine::SpriteRenderer& dark = Overlay("Spotlight Shadow", "spotlight_shadow", object.transform(), WorldLayers::kDarkness);
    auto& manager = object.AddComponent<CameraManager>();
    manager.target = &target;
    manager.spotlightRenderer = &spot;
    manager.spotlightShadowRenderer = &dark;
    return manager;
}

}  // namespace Halcyon::Content
