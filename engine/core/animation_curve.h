#pragma once
// AnimationCurve: keyframes with in and out tangents, evaluated the way engines do: a cubic
// Hermite segment between neighbouring keys, each tangent scaled by the segment's duration;
// the first and last values hold outside the keys. An infinite tangent on either side of a
// segment makes it a step that holds the left key's value.

#include <memory>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const;
    void AddKey(Keyframe key);

private:
    // Copies share their keys, so handing a curve to every tween that eases by it costs no
    // allocation; AddKey gives the curve keys of its own first.
    std::shared_ptr<const std::vector<Keyframe>> keys_;
};

}  // namespace engine
