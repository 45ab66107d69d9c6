/*
 * Plays a timeline by keeping one slot per clip, which joins the clip, its run-time state and a
 * flag for whether it was started. Update moves the time and calls Evaluate, which compares each
 * flag with the clip's time range and turns the differences into start and stop callbacks.
 * Callbacks may change the director's state, so the code checks it again after they have run.
 */
#include "engine/timeline/playable_director.h"

#include "engine/core/time.h"

namespace engine {

void PlayableDirector::SetTimeline(std::shared_ptr<TimelineAsset> timeline) {
    // Stopping comes first because it needs the old states, and the slots go before the timeline
    // because they point at its clips.
    StopActiveClips();
    slots_.clear();
    timeline_ = std::move(timeline);
    state_ = State::Stopped;
    time_ = 0;
    if (!timeline_) return;
    for (size_t t = 0; t < timeline_->tracks.size(); ++t) {
        TrackAsset& track = *timeline_->tracks[t];
        for (size_t c = 0; c < track.clips.size(); ++c)
            slots_.push_back({&track.clips[c], track.CreateClipState(track.clips[c]), t, c});
    }
}

void PlayableDirector::Play() {
    if (!timeline_) return;
    if (state_ == State::Paused) return Resume();
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    holdFirstFrame_ = true;
}

void PlayableDirector::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    StopActiveClips();
}

void PlayableDirector::Resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
}

void PlayableDirector::Stop() {
    if (state_ == State::Stopped) return;
    StopActiveClips();
    state_ = State::Stopped;
    time_ = 0;
    stopped.Invoke(*this);
}

void PlayableDirector::SetTime(double seconds) { time_ = seconds < 0 ? 0 : seconds; }

TimelineClipState* PlayableDirector::GetClipState(size_t track, size_t clip) const {
    for (const ClipSlot& s : slots_)
        if (s.track == track && s.index == clip) return s.state.get();
    return nullptr;
}

void PlayableDirector::Update() {
    if (state_ != State::Playing) return;
    if (!holdFirstFrame_) time_ += Time::deltaTime();
    holdFirstFrame_ = false;
    Evaluate();
    if (state_ == State::Playing && time_ >= duration()) Stop();
}

void PlayableDirector::Evaluate() {
    // Compared with the state on entry rather than with Playing, so a paused or stopped director
    // can be evaluated too.
    const State evaluating = state_;
    for (ClipSlot& s : slots_) {
        if (state_ != evaluating) return;  // a clip paused or stopped the director
        if (!s.state) continue;
        bool active = s.clip->Contains(time_);
        if (active && !s.active) {
            // Set before the callback, so that a Pause or Stop made inside it also stops this
            // clip.
            s.active = true;
            s.state->OnClipStart();
        }
        if (active) {
            s.state->OnClipFrame(time_ - s.clip->start, s.clip->duration);
        } else if (s.active) {
            s.active = false;
            s.state->OnClipStop();
        }
    }
}

void PlayableDirector::StopActiveClips() {
    for (ClipSlot& s : slots_)
        if (s.active) {
            s.active = false;
            s.state->OnClipStop();
        }
}

}  // namespace engine
