#pragma once
// ToolkitExtensions: the clips of one kind on the tracks of one kind of a director's timeline,
// in the timeline's track order and each track's clip order. For example the spawner collects
// its waves with GetAssets<WaveTrack, WaveAsset>(director). Both lists are empty when the
// director has no timeline or the timeline no such clips. The pointers point into the timeline,
// which lives as long as a director shares it.

#include <vector>

#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline.h"

namespace Halcyon::Extensions::ToolkitExtensions {

namespace detail {
template <class Track, class Clip, class Visit>
void ForEachClip(const engine::PlayableDirector& director, Visit visit) {
    engine::TimelineAsset* timeline = director.timeline();
    if (!timeline) return;
    for (auto& track : timeline->tracks)
        if (dynamic_cast<Track*>(track.get()))
            for (engine::TimelineClip& clip : track->clips)
                if (auto* asset = dynamic_cast<Clip*>(clip.asset.get())) visit(clip, *asset);
}
}  // namespace detail

// The clip assets of type Clip on tracks of type Track.
template <class Track, class Clip>
std::vector<Clip*> GetAssets(const engine::PlayableDirector& director) {
    std::vector<Clip*> assets;
    detail::ForEachClip<Track, Clip>(director, [&](engine::TimelineClip&, Clip& asset) { assets.push_back(&asset); });
    return assets;
}

// The same walk, giving the clips themselves (with their start and duration).
template <class Track, class Clip>
std::vector<engine::TimelineClip*> GetClips(const engine::PlayableDirector& director) {
    std::vector<engine::TimelineClip*> clips;
    detail::ForEachClip<Track, Clip>(director, [&](engine::TimelineClip& clip, Clip&) { clips.push_back(&clip); });
    return clips;
}

}  // namespace Halcyon::Extensions::ToolkitExtensions
