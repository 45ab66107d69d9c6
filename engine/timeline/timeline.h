#pragma once
// Timelines: typed tracks of clips, authored as design data, played by a PlayableDirector.
//
// A TimelineAsset holds tracks in order; a track holds clips in order; a clip has a start, a
// duration and an asset with the clip's own fields. When a director takes a timeline it asks
// every track to make each clip's run-time state (TimelineClipState), which then receives the
// director's callbacks (see playable_director.h). Game code defines its own track and clip
// types by deriving from TrackAsset and ClipAsset.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class DesignChecks;
class TrackAsset;
struct TimelineClip;

// The run-time state of one clip, built when a director takes the timeline.
class TimelineClipState {
public:
    virtual ~TimelineClipState() = default;
    // When the director starts playing the clip, and again on every resume while it is active.
    virtual void OnClipStart() {}
    // Every frame the clip is active (the start frame included), with clip-local time.
    virtual void OnClipFrame(double /*localTime*/, double /*duration*/) {}
    // When the clip stops being played: it ended, or the director paused, stopped or moved away.
    virtual void OnClipStop() {}
};

// The authored content of a clip.
class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    virtual std::unique_ptr<TimelineClipState> CreateState(TrackAsset& track, TimelineClip& clip) = 0;
    // After its fields are read: the bounds they must keep, failing through `check` with `path`
    // (the clip's JSON path) leading every member's path.
    virtual void Validate(const DesignChecks& /*check*/, const std::string& /*path*/) const {}
};

struct TimelineClip {
    double start = 0;
    double duration = 0;
    std::unique_ptr<ClipAsset> asset;

    double end() const { return start + duration; }
    // Active from its start up to, not including, its end.
    bool Contains(double time) const { return time >= start && time < end(); }
};

class TrackAsset {
public:
    virtual ~TrackAsset() = default;

    std::string name;
    std::vector<TimelineClip> clips;

    // Tracks that pass their own settings to their clips override this.
    virtual std::unique_ptr<TimelineClipState> CreateClipState(TimelineClip& clip) {
        return clip.asset ? clip.asset->CreateState(*this, clip) : nullptr;
    }
};

class TimelineAsset {
public:
    std::string name;
    std::vector<std::unique_ptr<TrackAsset>> tracks;

    // The end of the last clip.
    double duration() const;
};

}  // namespace engine
