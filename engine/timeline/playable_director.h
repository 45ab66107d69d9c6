#pragma once
// PlayableDirector: plays a timeline on game time.
//
// Each frame while playing, the director advances its time by the frame's game delta (not on
// the first frame after Play, which evaluates the starting time) and evaluates every clip:
//   - a clip that became active gets OnClipStart, then OnClipFrame;
//   - an active clip gets OnClipFrame with its local time and duration;
//   - a clip that stopped being active gets OnClipStop.
// Pause gives every active clip OnClipStop and forgets which were active, so Resume starts them
// again. When the time reaches the timeline's duration the director stops by itself: clips get
// OnClipStop, the time returns to 0 and `stopped` is raised; Stop() called by code does the same.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/timeline/timeline.h"

namespace engine {

class PlayableDirector : public Behaviour {
public:
    enum class State { Stopped, Playing, Paused };

    // Builds the clips' run-time states. The director shares the asset; it must outlive no one.
    void SetTimeline(std::shared_ptr<TimelineAsset> timeline);
    TimelineAsset* timeline() const { return timeline_.get(); }

    void Play();
    void Pause();
    void Resume();
    void Stop();

    State state() const { return state_; }
    double time() const { return time_; }
    // Moves the play head; the next evaluation plays the clips found there.
    void SetTime(double seconds);
    double duration() const { return timeline_ ? timeline_->duration() : 0; }

    // The run-time state of a clip, or null (a clip without asset, or no timeline).
    TimelineClipState* GetClipState(size_t track, size_t clip) const;

    Event<PlayableDirector&> stopped;

    void Update() override;
    // Evaluates the clips at the current time without advancing it.
    void Evaluate();

private:
    struct ClipSlot {
        const TimelineClip* clip;
        std::unique_ptr<TimelineClipState> state;
        size_t track, index;
        bool active = false;
    };
    void StopActiveClips();

    std::shared_ptr<TimelineAsset> timeline_;
    std::vector<ClipSlot> slots_;
    State state_ = State::Stopped;
    double time_ = 0;
    bool holdFirstFrame_ = false;
};

}  // namespace engine
