/*
 * Plays the controller's states as a state machine: state_ picks the clip and time_ counts seconds
 * in it, running on past the clip's length instead of wrapping. SetController resolves the curves'
 * transforms and calls Rebind, which fills the parameters and enters state 0. From then on
 * LateUpdate drives Advance, which moves time_, raises events, may switch state through Enter, and
 * ends in ApplyPose. The setters just store numbers in parameters_, which the next Advance reads.
 * Until a controller is accepted state_ is -1, and Advance and the state getters test for that.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

bool Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The rest of the class relies on what Validate checked and does not test it again: at least
    // one state, a clip in each, and transitions whose states exist.
    if (!controller || !controller->Validate()) {
        Log::Error("Animator on '" + gameObject().name() + "': the controller was refused");
        return false;
    }
    controller_ = std::move(controller);
    curveTargets_.clear();
    for (const AnimatorState& s : controller_->states()) {
        std::vector<Ref<Transform>>& targets = curveTargets_.emplace_back();
        for (const ClipCurve& c : s.clip->curves) {
            Transform* t = c.path.empty() ? &transform() : transform().Find(c.path);
            if (!t) Log::Warning("Animator on '" + gameObject().name() + "': clip '" + s.clip->name +
                                 "' animates '" + c.path + "', which is not there");
            // A missing child is stored as null too, so that targets[c] in ApplyPose keeps
            // matching curves[c].
            targets.push_back(t);
        }
    }
    // Comes last because ApplyPose indexes curveTargets_ by the state entered.
    Rebind();
    return true;
}

// A null target counts as set too: targetSet_ then keeps Awake from choosing the object's own
// renderer.
void Animator::SetTarget(SpriteRenderer* target) {
    target_ = target;
    targetSet_ = true;
}

void Animator::Awake() {
    if (!targetSet_) target_ = GetComponent<SpriteRenderer>();
}

void Animator::Rebind() {
    parameters_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        parameters_.push_back({StringToHash(p.name), p.type, p.defaultValue});
    Enter(0, 0);
    ApplyPose();
}

// The setters' lookup: an unknown hash is reported and gives null, which they skip. The const
// overload stays silent, and GetValue turns its null into 0.
Animator::Parameter* Animator::Find(int hash, std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.hash == hash) return &p;
    Warn(hash, name);
    return nullptr;
}

const Animator::Parameter* Animator::Find(int hash) const {
    for (const Parameter& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

void Animator::Warn(int hash, std::string_view name) {
    if (std::find(reported_.begin(), reported_.end(), hash) != reported_.end()) return;
    reported_.push_back(hash);
    Log::Warning("Animator on '" + gameObject().name() + "': parameter '" +
                 (name.empty() ? std::to_string(hash) : std::string(name)) + "' does not exist");
}

// The trigger stays at 1 until a transition that tests it is taken, ResetTrigger clears it or
// Rebind restores the defaults.
void Animator::SetTrigger(int hash, std::string_view name) {
    if (Parameter* p = Find(hash, name)) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(StringToHash(name), name)) p->value = 0;
}

// Int parameters lose their fraction towards zero: 2.7 is stored as 2, -2.7 as -2.
void Animator::SetValue(int hash, std::string_view name, float value) {
    if (Parameter* p = Find(hash, name)) p->value = p->type == AnimatorParameterType::Int ? std::trunc(value) : value;
}

float Animator::GetValue(int hash) const {
    const Parameter* p = Find(hash);
    return p ? p->value : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Log::Warning("Animator on '" + gameObject().name() + "': no state '" + std::string(state) + "' to play");
        return;
    }
    Enter(s, normalizedTime);
    ApplyPose();
}

// normalizedTime is a share of the clip's length: 0.5 in a 0.8 second clip starts at 0.4 seconds.
// justEntered_ makes FireEvents include events lying exactly at the start.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    time_ = normalizedTime * controller_->states()[size_t(state)].clip->length();
    justEntered_ = true;
}

std::string_view Animator::currentStateName() const {
    return state_ >= 0 ? std::string_view(controller_->states()[size_t(state_)].name) : std::string_view();
}

// Not wrapped for looping clips: 1.2 seconds into a 0.5 second clip gives 2.4, so an exit time
// above 1 can wait for several passes.
float Animator::normalizedTime() const {
    return state_ >= 0 ? time_ / controller_->states()[size_t(state_)].clip->length() : 0;
}

float Animator::StateSpeed() const {
    const AnimatorState& s = controller_->states()[size_t(state_)];
    float k = s.speedParameter.empty() ? 1 : GetValue(StringToHash(s.speedParameter));
    return s.speed * k * speed_;
}

void Animator::LateUpdate() {
    Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (state_ < 0) return;
    float from = time_;
    time_ += seconds * StateSpeed();
    FireEvents(from, time_);
    justEntered_ = false;
    // At most one transition is taken per step. The new state starts at 0, time left over from the
    // old one is dropped, and the empty span raises just the events at 0.
    if (TakeTransition()) {
        FireEvents(time_, time_);
        justEntered_ = false;
    }
    ApplyPose();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = GetValue(StringToHash(c.parameter));
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TakeTransition() {
    const std::string& current = controller_->states()[size_t(state_)].name;
    for (const AnimatorTransition& t : controller_->transitions()) {
        bool fromHere = t.from.empty() ? t.to != current : t.from == current;
        if (!fromHere || (t.hasExitTime && normalizedTime() < t.exitTime) || !ConditionsHold(t)) continue;
        // Only the triggers of the transition taken are cleared; one whose transition is still
        // held back, say by its exit time, stays set for a later step.
        for (const AnimatorCondition& c : t.conditions) {
            int hash = StringToHash(c.parameter);
            for (Parameter& p : parameters_)
                if (p.hash == hash && p.type == AnimatorParameterType::Trigger) p.value = 0;
        }
        Enter(controller_->FindState(t.to), 0);
        return true;
    }
    return false;
}

// Raises the events whose time lies in (from, to] of the playback (and at `from` right after
// entering a state), looping clips repeating them every length.
void Animator::FireEvents(float from, float to) {
    const AnimationClip& clip = *controller_->states()[size_t(state_)].clip;
    if (clip.events.empty()) return;
    float length = clip.length();
    // Both are copied before any handler runs, since a handler may call Play, which changes
    // justEntered_ and state_.
    bool includeStart = justEntered_;
    int startState = state_;
    for (const AnimationEvent& e : clip.events) {
        if (!clip.loop) {
            if ((e.time > from || (includeStart && e.time >= from)) && e.time <= to) onAnimationEvent.Invoke(e);
        } else {
            // Starts at the event's last repeat at or before `from`. With length 1, an event at
            // 0.25 and a step from 0.9 to 1.3, n is 0: 0.25 is skipped, 1.25 is raised, and 2.25
            // ends the loop. The cap of 8 bounds the work of a very long step.
            float n = std::floor((from - e.time) / length);
            for (int repeat = 0; repeat < 8; ++repeat, n += 1) {
                float at = e.time + n * length;
                if (at < from || (at == from && !includeStart)) continue;
                if (at > to) break;
                onAnimationEvent.Invoke(e);
            }
        }
        if (state_ != startState) return;  // a handler switched state
    }
}

void Animator::ApplyPose() {
    const AnimatorState& s = controller_->states()[size_t(state_)];
    const AnimationClip& clip = *s.clip;
    float length = clip.length();
    // A looping clip wraps time_ here, for the pose alone; others hold at their end. Negative time
    // reads as 0.
    float t = clip.loop ? std::fmod(std::max(time_, 0.0f), length) : std::clamp(time_, 0.0f, length);
    if (!clip.frames.empty()) {
        int n = int(clip.frames.size());
        int i = int(std::floor(t * clip.frameRate));
        // Curves may outlast the frames, which then repeat within one pass: with 4 frames at 12
        // per second and t = 0.5, i is 6 and frame 2 shows. Without looping the last frame holds.
        i = clip.loop ? i % n : std::min(i, n - 1);
        if (SpriteRenderer* r = target_.get()) r->SetSprite(clip.frames[size_t(std::max(i, 0))]);
    }
    const std::vector<Ref<Transform>>& targets = curveTargets_[size_t(state_)];
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        Transform* tr = targets[c].get();
        if (!tr) continue;
        float v = clip.curves[c].curve.Evaluate(t);
        // Read afresh for each curve, so that a PositionY curve keeps the x that a PositionX curve
        // has just set.
        Vector3 p = tr->localPosition(), sc = tr->localScale();
        switch (clip.curves[c].property) {
            case AnimatedProperty::PositionX: tr->SetLocalPosition({v, p.y, p.z}); break;
            case AnimatedProperty::PositionY: tr->SetLocalPosition({p.x, v, p.z}); break;
            case AnimatedProperty::Rotation: tr->SetLocalRotation(v); break;
            case AnimatedProperty::ScaleX: tr->SetLocalScale({v, sc.y, sc.z}); break;
            case AnimatedProperty::ScaleY: tr->SetLocalScale({sc.x, v, sc.z}); break;
            case AnimatedProperty::ColorAlpha:
                if (auto* r = tr->gameObject().GetComponent<SpriteRenderer>()) r->SetColor(r->color().WithAlpha(v));
                break;
        }
    }
}

}  // namespace engine
