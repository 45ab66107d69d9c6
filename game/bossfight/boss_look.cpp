/*
 * Turns sprite names into animation clips and hangs a shadow sprite under a boss's root. Art is
 * the single lookup that Frames and the shadow go through.
 */
#include "game/bossfight/boss_look.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/world_layers.h"

namespace Halcyon::Bossfight {

engine::Sprite Art(const std::string& name) { return engine::Sprite::Find(name); }

std::vector<engine::Sprite> Frames(const std::string& prefix, std::initializer_list<const char*> names) {
    std::vector<engine::Sprite> frames;
    // With the prefix "bell_walk", the names "0" and "1" give bell_walk_0 and bell_walk_1; the
    // underscore is added here.
    for (const char* name : names) frames.push_back(Art(prefix + "_" + name));
    return frames;
}

std::shared_ptr<const engine::AnimationClip> Clip(std::string name, std::vector<engine::Sprite> frames, float frameRate,
                                                  bool loop, std::vector<engine::ClipCurve> curves,
                                                  std::vector<engine::AnimationEvent> events) {
    // The arguments are taken by value and moved in, so the clip owns its frames and curves. It is
    // handed out as const, so states sharing one clip cannot alter it.
    return std::make_shared<engine::AnimationClip>(engine::AnimationClip{.name = std::move(name),
                                                                         .frames = std::move(frames),
                                                                         .frameRate = frameRate,
                                                                         .loop = loop,
                                                                         .curves = std::move(curves),
                                                                         .events = std::move(events)});
}

engine::SpriteRenderer& AddBossShadow(engine::GameObject& root, float scale) {
    engine::GameObject& shadow = engine::GameObject::Create("Shadow", &root.transform());
    auto& renderer = shadow.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Art("shadow"));
    renderer.SetSortingLayer(WorldLayers::kEnemies);
    // Below the default order 0, which a boss sprite on the same layer keeps if it sets none.
    renderer.SetSortingOrder(-1);
    shadow.transform().SetLocalScale({scale, scale, 1});
    return renderer;
}

}  // namespace Halcyon::Bossfight
