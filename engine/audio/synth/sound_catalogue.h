#pragma once
// SoundCatalogue: every synthesised sound of the game by name. Load() reads the definitions
// under a sounds folder (effects/*.json and music/*.json, in file-name order) and refuses the
// whole catalogue on the first bad file, a name used twice included, so the game never starts
// on half-read sounds. A sound is made the first time its clip is asked for and kept: read from
// the clips the build rendered beforehand (sounds/rendered/, one file per definition named by
// the digest of its text, so an edited definition never plays a stale clip), or synthesised
// when there is none, as synthesis takes far longer than a start-up can wait.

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

    // Synthesises every sound into `folder` as the build's rendered clips; returns how many
    // were written, and throws std::runtime_error naming a file that could not be.
    size_t WriteRenderedClips(const std::filesystem::path& folder);

private:
    struct Entry {
        std::variant<EffectDefinition, MusicDefinition> definition;
        std::string file;
        uint64_t digest = 0;  // of the definition's text and the synthesiser's version
        std::shared_ptr<const AudioClip> clip;
    };
    void Add(std::string name, Entry entry);
    std::filesystem::path RenderedPath(const Entry& entry) const;
    std::shared_ptr<const AudioClip> ReadRendered(const std::string& name, const Entry& entry) const;

    std::map<std::string, Entry, std::less<>> entries_;
    std::filesystem::path renderedFolder_;
};

}  // namespace engine
