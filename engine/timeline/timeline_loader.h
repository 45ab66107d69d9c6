#pragma once
// Reading timelines from design data. A timeline file lists tracks in order, each with its
// registered type, a name, its own fields and its clips; a clip has a type, a start, a duration
// above zero and its own fields, which it then checks itself (ClipAsset::Validate):
//
//   {"tracks": [{"type": "WaveTrack", "name": "Bats", "enemyType": "Bat",
//                "clips": [{"type": "BurstWave", "start": 0, "duration": 10, "burstCount": 4}]}]}
//
// Track and clip types are registered by the game; each is a TrackAsset or ClipAsset that
// declares its fields (record_text.h), kept in a TypeRegistry by its type name. Reading is as
// strict as all design data.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/data/design_data.h"
#include "engine/timeline/timeline.h"

namespace engine {

class TimelineLoader {
public:
    template <class T>
    void RegisterTrack(std::string type) {
        tracks_.Register(std::move(type), [](const detail::DesignObject& o) {
            auto track = std::make_unique<T>();
            detail::RecordRefOf<T> fields(*track);
            ReadTrackFields(o, fields);
            return std::unique_ptr<TrackAsset>(std::move(track));
        });
    }
    template <class T>
    void RegisterClip(std::string type) {
        clips_.Register(std::move(type), [](const detail::DesignObject& o) {
            auto clip = std::make_unique<T>();
            detail::RecordRefOf<T> fields(*clip);
            ReadClipFields(o, fields);
            return std::unique_ptr<ClipAsset>(std::move(clip));
        });
    }

    // fileName is only used in errors.
    std::shared_ptr<TimelineAsset> Parse(std::string_view text, const std::string& fileName) const;
    // Reads data/<relativePath> under the assets folder.
    std::shared_ptr<TimelineAsset> Load(const std::string& relativePath) const;

private:
    static void ReadTrackFields(const detail::DesignObject& o, detail::RecordRef& fields);
    static void ReadClipFields(const detail::DesignObject& o, detail::RecordRef& fields);

    TypeRegistry<std::string, std::unique_ptr<TrackAsset>(const detail::DesignObject&)> tracks_{"track type"};
    TypeRegistry<std::string, std::unique_ptr<ClipAsset>(const detail::DesignObject&)> clips_{"clip type"};
};

}  // namespace engine
