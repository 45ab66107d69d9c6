/*
 * Builds a timeline from design JSON, going through the tracks and their clips in file order. For
 * each one it reads the type name, checks that it is registered and lets the registered factory
 * create the object and read its own fields; the members common to all tracks or clips are read
 * here. The first error throws with the file and the JSON path, such as
 * "tracks[0].clips[2].start", and the half-built timeline is dropped.
 */
#include "engine/timeline/timeline_loader.h"

#include "engine/data/design_checks.h"
#include "engine/data/design_json.h"

namespace engine {

using Json = nlohmann::json;

namespace {

const std::string& TypeOf(const detail::DesignObject& o) {
    const Json& type = detail::RequireMember(o.json, "type", o.file, o.path);
    if (!type.is_string())
        throw DesignDataError(o.file, o.path + ".type", "expected a type name, found " + detail::DescribeJsonType(type));
    return type.get_ref<const std::string&>();
}

double Seconds(const detail::DesignObject& o, const char* name) {
    const Json& v = detail::RequireMember(o.json, name, o.file, o.path);
    // The kind is tested first because get<double>() throws the library's own error, without file
    // or path, on a string. A start of 0 is accepted.
    if (!v.is_number() || v.get<double>() < 0)
        throw DesignDataError(o.file, o.path + "." + name, "expected seconds (a number >= 0), found " + v.dump());
    return v.get<double>();
}

// A clip of no length is never played: the director plays a clip from its start up to its end.
double Duration(const detail::DesignObject& o) {
    const Json& v = detail::RequireMember(o.json, "duration", o.file, o.path);
    if (!v.is_number() || !(v.get<double>() > 0))
        throw DesignDataError(o.file, o.path + ".duration", "expected seconds (a number > 0), found " + v.dump());
    return v.get<double>();
}

const Json& ArrayMember(const detail::DesignObject& o, const char* name) {
    const Json& v = detail::RequireMember(o.json, name, o.file, o.path);
    if (!v.is_array())
        throw DesignDataError(o.file, o.path + "." + name, "expected an array, found " + detail::DescribeJsonType(v));
    return v;
}

std::string Choices(const auto& registry) {
    std::string out;
    // The separator goes before every name but the first, so A and B give "A, B".
    for (const std::string& name : registry.Keys()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

void TimelineLoader::ReadTrackFields(const detail::DesignObject& o, detail::RecordRef& fields) {
    // The listed names are the members that Parse handles itself, not fields of the track type.
    detail::ReadDesignFields(o, fields, {"type", "name", "clips"});
}

void TimelineLoader::ReadClipFields(const detail::DesignObject& o, detail::RecordRef& fields) {
    detail::ReadDesignFields(o, fields, {"type", "start", "duration"});
}

std::shared_ptr<TimelineAsset> TimelineLoader::Parse(std::string_view text, const std::string& file) const {
    Json root = detail::ParseDesignJson(text, file);
    auto timeline = std::make_shared<TimelineAsset>();
    const Json& tracks = ArrayMember({root, file, ""}, "tracks");
    for (size_t t = 0; t < tracks.size(); ++t) {
        detail::DesignObject track{tracks[t], file, "tracks[" + std::to_string(t) + "]"};
        const std::string& type = TypeOf(track);
        // Asked before Create so that the error can name the path and list the registered types.
        if (!tracks_.Contains(type))
            throw DesignDataError(file, track.path + ".type", "expected a track type (" + Choices(tracks_) + "), found \"" + type + "\"");
        std::unique_ptr<TrackAsset> asset = tracks_.Create(type, track);
        if (auto name = track.json.find("name"); name != track.json.end()) {
            if (!name->is_string())
                throw DesignDataError(file, track.path + ".name", "expected a string, found " + detail::DescribeJsonType(*name));
            asset->name = *name;
        }

        const Json& clips = ArrayMember(track, "clips");
        for (size_t c = 0; c < clips.size(); ++c) {
            detail::DesignObject clip{clips[c], file, track.path + ".clips[" + std::to_string(c) + "]"};
            const std::string& clipType = TypeOf(clip);
            if (!clips_.Contains(clipType))
                throw DesignDataError(file, clip.path + ".type", "expected a clip type (" + Choices(clips_) + "), found \"" + clipType + "\"");
            std::unique_ptr<ClipAsset> clipAsset = clips_.Create(clipType, clip);
            // The clip's own fields are already read at this point, but its start and duration are
            // not, so an error in the former is thrown first.
            clipAsset->Validate(DesignChecks(file), clip.path);
            // Braces evaluate their items from left to right, so a bad start is reported ahead of
            // a bad duration.
            asset->clips.push_back({Seconds(clip, "start"), Duration(clip), std::move(clipAsset)});
        }
        timeline->tracks.push_back(std::move(asset));
    }
    if (root.contains("name") && root["name"].is_string()) timeline->name = root["name"];
    return timeline;
}

std::shared_ptr<TimelineAsset> TimelineLoader::Load(const std::string& relativePath) const {
    // The path is given without the "data/" folder, which is added here for the error messages.
    return Parse(detail::ReadDesignFile(relativePath), "data/" + relativePath);
}

}  // namespace engine
