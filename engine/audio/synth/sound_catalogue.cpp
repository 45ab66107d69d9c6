#include "engine/audio/synth/sound_catalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth/music_renderer.h"
#include "engine/audio/synth/sound_definition_reader.h"
#include "engine/audio/synth/synthesizer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const std::filesystem::path& path, const std::string& shownAs) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) throw SoundDefinitionError(shownAs, "", "could not be read");
    return text.str();
}

}  // namespace

SoundCatalogue SoundCatalogue::Load(const std::filesystem::path& soundsFolder) {
    const std::filesystem::path base = soundsFolder.parent_path();
    auto shown = [&base](const std::filesystem::path& p) { return p.lexically_relative(base).generic_string(); };
    if (!std::filesystem::is_directory(soundsFolder))
        throw SoundDefinitionError(shown(soundsFolder), "",
                                   "no such folder of sound definitions (looked for " + soundsFolder.string() + ")");
    SoundCatalogue catalogue;
    for (const auto& path : JsonFilesIn(soundsFolder / "effects")) {
        std::string file = shown(path);
        EffectDefinition effect = ReadEffectDefinition(ReadFile(path, file), file);
        std::string name = effect.name;
        catalogue.Add(std::move(name), Entry{std::move(effect), file, nullptr});
    }
    for (const auto& path : JsonFilesIn(soundsFolder / "music")) {
        std::string file = shown(path);
        MusicDefinition music = ReadMusicDefinition(ReadFile(path, file), file);
        std::string name = music.name;
        catalogue.Add(std::move(name), Entry{std::move(music), file, nullptr});
    }
    return catalogue;
}

void SoundCatalogue::Add(std::string name, Entry entry) {
    if (auto it = entries_.find(name); it != entries_.end())
        throw SoundDefinitionError(entry.file, "/name", "the name \"" + name + "\" is already used by " + it->second.file);
    entries_.emplace(std::move(name), std::move(entry));
}

bool SoundCatalogue::IsMusic(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() && std::holds_alternative<MusicDefinition>(it->second.definition);
}

std::vector<std::string> SoundCatalogue::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

std::shared_ptr<const AudioClip> SoundCatalogue::GetClip(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::Warning("There is no sound named \"" + std::string(name) + "\" in the sound catalogue");
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.clip) {
        std::vector<float> samples = std::visit(
            [](const auto& definition) {
                if constexpr (std::is_same_v<std::decay_t<decltype(definition)>, MusicDefinition>)
                    return RenderMusic(definition);
                else
                    return RenderEffect(definition);
            },
            entry.definition);
        entry.clip = AudioClip::FromFloat(it->first, samples, 1, kSynthSampleRate);
    }
    return entry.clip;
}

}  // namespace engine
