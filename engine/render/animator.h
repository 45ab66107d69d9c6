#pragma once
// Animator: runs an AnimatorController on its object. Each frame, first in LateUpdate (so it
// sees the parameters Update set and other LateUpdates see its pose), it advances the current
// state's clip by the frame's time times the state's speed, raises the clip's events that
// playback passed, takes a transition if one is due, and applies the pose: the clip's frame to
// the target SpriteRenderer (the object's own unless set) and its curves to their transforms.
//
// Parameters are set by name or by hash; a name the controller lacks is reported once per
// animator and otherwise ignored, as engines do.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/animator_controller.h"
#include "engine/render/material.h"

namespace engine {

class SpriteRenderer;
class Transform;

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator final : public Behaviour {
public:
    static constexpr int kExecutionOrder = -10000;
    static constexpr int StringToHash(std::string_view name) { return Shader::PropertyToID(name); }

    int executionOrder() const override { return kExecutionOrder; }

    // Takes a controller that passes Validate (false, logged, and nothing changes otherwise)
    // and starts its first state with default parameters.
    bool SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    void SetTarget(SpriteRenderer* target);

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int hash, std::string_view name = {});
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value) { SetValue(StringToHash(name), name, value ? 1.0f : 0.0f); }
    void SetBool(int hash, bool value) { SetValue(hash, {}, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetValue(StringToHash(name)) != 0; }
    void SetFloat(std::string_view name, float value) { SetValue(StringToHash(name), name, value); }
    void SetFloat(int hash, float value) { SetValue(hash, {}, value); }
    float GetFloat(std::string_view name) const { return GetValue(StringToHash(name)); }
    void SetInteger(std::string_view name, int value) { SetValue(StringToHash(name), name, float(value)); }
    int GetInteger(std::string_view name) const { return int(GetValue(StringToHash(name))); }

    // Jumps to a state (unknown names are logged and ignored).
    void Play(std::string_view state, float normalizedTime = 0);
    // Back to the first state with every parameter at its default.
    void Rebind();

    // One step of playback; LateUpdate calls it with the frame's time.
    void Advance(float seconds);

    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    float normalizedTime() const;
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Raised for each clip event playback passes.
    Event<const AnimationEvent&> onAnimationEvent;

    void Awake() override;
    void LateUpdate() override;

private:
    struct Parameter {
        int hash;
        AnimatorParameterType type;
        float value;
    };
    Parameter* Find(int hash, std::string_view name);
    const Parameter* Find(int hash) const;
    void SetValue(int hash, std::string_view name, float value);
    float GetValue(int hash) const;
    void Enter(int state, float normalizedTime);
    bool TakeTransition();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void FireEvents(float from, float to);
    void ApplyPose();
    float StateSpeed() const;
    void Warn(int hash, std::string_view name);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<std::vector<Ref<Transform>>> curveTargets_;  // per state, per clip curve
    std::vector<int> reported_;  // hashes already warned about
    Ref<SpriteRenderer> target_;
    bool targetSet_ = false;
    int state_ = -1;
    float time_ = 0;
    bool justEntered_ = false;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace engine
