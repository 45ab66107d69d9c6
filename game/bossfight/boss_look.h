#pragma once
// What every boss's template is drawn with: its art by name, its animation clips and the shadow
// under it. Each boss keeps its own controller and parts; these are the pieces they all share.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}

namespace Halcyon::Bossfight {

engine::Sprite Art(const std::string& name);
// The sprites prefix_name for each name, in order: a clip's frames.
std::vector<engine::Sprite> Frames(const std::string& prefix, std::initializer_list<const char*> names);
std::shared_ptr<const engine::AnimationClip> Clip(std::string name, std::vector<engine::Sprite> frames, float frameRate,
                                                  bool loop, std::vector<engine::ClipCurve> curves = {},
                                                  std::vector<engine::AnimationEvent> events = {});
// The soft shadow under a boss, drawn beneath it on the enemies' layer (the boss fades it as it dies).
engine::SpriteRenderer& AddBossShadow(engine::GameObject& root, float scale);

}  // namespace Halcyon::Bossfight
