/*
 * Holds the data side of the animation: the controller gathers parameters, states and transitions
 * as given, and Validate judges them together once all are added. Animator calls Validate before
 * it accepts a controller, and afterwards uses the lookups' results as indices without checking
 * them. A clip's length is worked out anew from its frames and curves on each call.
 */
#include "engine/render/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

float AnimationClip::length() const {
    // 6 frames at 12 per second give 0.5 seconds; a curve whose last key is at 0.8 makes it 0.8.
    // The lower bound on frameRate avoids a division by zero.
    float t = frames.empty() ? 0 : float(frames.size()) / std::max(frameRate, 0.0001f);
    for (const ClipCurve& c : curves)
        if (!c.curve.keys().empty()) t = std::max(t, c.curve.keys().back().time);
    // Animator divides by the length and takes time modulo it, so it must stay above zero even for
    // an empty clip.
    return std::max(t, 1.0f / 60);
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    parameters_.push_back(std::move(p));
    return *this;
}
AnimatorController& AnimatorController::AddState(AnimatorState s) {
    states_.push_back(std::move(s));
    return *this;
}
// Order is priority: when several transitions are due, Animator takes the one added first.
AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
    transitions_.push_back(std::move(t));
    return *this;
}

// Of states sharing a name, the first added is found.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

// Goes on after a fault, so one call logs them all.
bool AnimatorController::Validate() const {
    bool ok = true;
    auto fault = [&](const std::string& what) {
        Log::Error("Animator controller '" + name_ + "': " + what);
        ok = false;
    };
    if (states_.empty()) fault("has no states");
    for (const AnimatorState& s : states_) {
        if (!s.clip) fault("state '" + s.name + "' has no clip");
        if (!s.speedParameter.empty()) {
            int p = FindParameter(s.speedParameter);
            if (p < 0 || parameters_[size_t(p)].type != AnimatorParameterType::Float)
                fault("state '" + s.name + "' takes its speed from '" + s.speedParameter + "', not a float parameter");
        }
    }
    for (const AnimatorTransition& t : transitions_) {
        std::string label = "transition '" + (t.from.empty() ? std::string("any state") : t.from) + "' -> '" + t.to + "'";
        if (!t.from.empty() && FindState(t.from) < 0) fault(label + ": unknown state '" + t.from + "'");
        if (FindState(t.to) < 0) fault(label + ": unknown state '" + t.to + "'");
        // With neither, the transition would fire on the first step in its source state.
        if (t.conditions.empty() && !t.hasExitTime) fault(label + ": needs a condition or an exit time");
        for (const AnimatorCondition& c : t.conditions) {
            int p = FindParameter(c.parameter);
            if (p < 0) {
                fault(label + ": unknown parameter '" + c.parameter + "'");
                // p is -1 here and must not index parameters_ below.
                continue;
            }
            AnimatorParameterType type = parameters_[size_t(p)].type;
            bool flag = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            bool isFlagType = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            // Bool takes If and IfNot, Trigger only If, Int the four comparisons, and Float just
            // Greater and Less, as exact equality is unreliable for fractions.
            if (flag != isFlagType || (type == AnimatorParameterType::Trigger && c.mode != ConditionMode::If) ||
                (type == AnimatorParameterType::Float &&
                 (c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual)))
                fault(label + ": the condition on '" + c.parameter + "' does not suit its type");
        }
    }
    return ok;
}

}  // namespace engine
