#pragma once
// AnimatorController: the states, parameters and transitions an Animator runs. A state plays
// one clip at a speed (optionally times a float parameter). Each frame the animator takes the
// first transition, in declaration order, that leaves the current state (or any state, for
// transitions with an empty `from`) whose conditions all hold and whose exit time, if it has
// one, is reached; it switches at once (sprite animations do not blend). A trigger is consumed
// by the transition it fires. Transitions from any state never re-enter the current one.
//
// Names are the design's strings ("Defeat", "Is Charging"); they are hashed once
// (Animator::StringToHash) and compared as hashes at run time.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation_clip.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // = 0  Float and Int values; Bool: non-zero is true
};

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter{};
    ConditionMode mode = ConditionMode::If;  // If: trigger set / bool true
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from{};  // = ""  any state
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;  // = false
    float exitTime = 1;        // = 1  normalised time of the source state
};

struct AnimatorState {
    std::string name{};
    std::shared_ptr<const AnimationClip> clip{};
    float speed = 1;                 // = 1
    std::string speedParameter{};    // = ""  else the speed is multiplied by this float
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    AnimatorController& AddParameter(AnimatorParameter p);
    AnimatorController& AddState(AnimatorState s);  // the first state is the default
    AnimatorController& AddTransition(AnimatorTransition t);

    // Refuses references to unknown states or parameters and conditions that do not suit their
    // parameter's type: false, with one logged error per fault naming the controller.
    bool Validate() const;

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int FindState(std::string_view name) const;  // -1 when unknown
    int FindParameter(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
