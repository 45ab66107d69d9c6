#pragma once
// AnimationClip: a frame animation of a sprite (frames at frameRate) with optional property
// curves on the animated object or a child of it, and named events at points in time.
// Clips are assets, shared by std::shared_ptr between controllers.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/render/sprite.h"

namespace engine {

enum class AnimatedProperty : uint8_t { PositionX, PositionY, Rotation, ScaleX, ScaleY, ColorAlpha };

struct ClipCurve {
    std::string path{};     // = ""  the animated object itself; else "child" or "child/grandchild"
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve{};  // local values; ColorAlpha acts on the target's SpriteRenderer
};

// Raised through Animator::onAnimationEvent when playback passes `time`.
struct AnimationEvent {
    float time = 0;          // = 0  seconds into the clip; at the clip's length: its end
    std::string name{};
};

struct AnimationClip {
    std::string name{};
    std::vector<Sprite> frames{};  // = none: curves only
    float frameRate = 12;          // = 12  frames per second
    bool loop = true;              // = true  else the last frame holds
    std::vector<ClipCurve> curves{};
    std::vector<AnimationEvent> events{};

    // Seconds: the frames' span or the last curve key, whichever is later; never zero.
    float length() const;
};

}  // namespace engine
