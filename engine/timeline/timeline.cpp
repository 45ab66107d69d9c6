/*
 * Finds a timeline's length: the latest clip end on any track, or 0 without clips.
 */
#include "engine/timeline/timeline.h"

#include <algorithm>

namespace engine {

double TimelineAsset::duration() const {
    double end = 0;
    for (auto& track : tracks)
        for (const TimelineClip& clip : track->clips) end = std::max(end, clip.end());
    return end;
}

}  // namespace engine
