#pragma once
// SoundCatalogue: every synthesised sound of the game by name. Load() reads the definitions
// under a sounds folder (effects/*.json and music/*.json, in file-name order) and refuses the
// whole catalogue on the first bad file, a name used twice included, so the game never starts
// on half-read sounds. A sound is synthesised the first time its clip is asked for and kept.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/audio/synth/sound_definition.h"

namespace engine {

class AudioClip;

class SoundCatalogue {
public:
    // Throws SoundDefinitionError, naming the file (relative to the folder's parent, e.g.
    // "sounds/effects/hit.json"), the JSON path and the problem.
    static SoundCatalogue Load(const std::filesystem::path& soundsFolder);

    bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    bool IsMusic(std::string_view name) const;
    // In name order.
    std::vector<std::string> names() const;

    // Null, with a warning, for a name the catalogue lacks. Effects are mono clips, music a mono loop.
    std::shared_ptr<const AudioClip> GetClip(std::string_view name);

private:
    struct Entry {
        std::variant<EffectDefinition, MusicDefinition> definition;
        std::string file;
        std::shared_ptr<const AudioClip> clip;
    };
    void Add(std::string name, Entry entry);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
