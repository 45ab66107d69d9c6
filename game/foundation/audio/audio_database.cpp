#include "game/foundation/audio/audio_database.h"

#include <nlohmann/json.hpp>

#include "engine/audio/synth/sound_catalogue.h"
#include "engine/core/time.h"
#include "engine/data/design_data.h"
#include "game/foundation/audio/audio_manager.h"

namespace Halcyon::Audio {

const std::shared_ptr<const engine::AudioClip>& AudioClipData::AudioClip() const {
    if (!clip && catalogue) clip = catalogue->GetClip(audioClip);
    return clip;
}

bool SoundContainer::CooledDown() {
    double now = engine::Time::unscaledTime();  // the clock of real-time waits and the autosave
    if (cooldown != 0 && now <= lastTimePlayed + cooldown) return false;
    lastTimePlayed = now;
    return true;
}

engine::AudioSource* SoundContainer::Play(bool music, float volume, float pitch) {
    if (!CooledDown() || !AudioManager::instance) return nullptr;
    return music ? AudioManager::instance->PlayMusic(audioClip)
                 : AudioManager::instance->PlaySound(audioClip, volume, pitch);
}

namespace {

// Older catalogues spell the cooldown "coodlown"; it is read as the cooldown.
std::string WithCurrentMemberNames(const std::string& text) {
    nlohmann::ordered_json root;
    try {
        root = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        return text;  // the strict reader reports it with the file's name
    }
    auto rename = [](nlohmann::ordered_json& entry) {
        if (entry.is_object() && entry.contains("coodlown") && !entry.contains("cooldown")) {
            entry["cooldown"] = entry["coodlown"];
            entry.erase("coodlown");
        }
    };
    if (root.is_object() && root.contains("sounds") && root["sounds"].is_array())
        for (auto& sound : root["sounds"]) rename(sound);
    if (root.is_object() && root.contains("music")) rename(root["music"]);
    return root.dump();
}

void Resolve(SoundContainer& entry, const std::shared_ptr<engine::SoundCatalogue>& catalogue, const std::string& path) {
    if (!catalogue->Contains(entry.audioClip.audioClip))
        throw engine::DesignDataError("data/audio.json", path + ".audioClip.audioClip",
                                      "expected the name of a sound definition, found \"" + entry.audioClip.audioClip + "\"");
    entry.audioClip.catalogue = catalogue;
    if (entry.cooldown < 0 || entry.cooldown > 1)
        throw engine::DesignDataError("data/audio.json", path + ".cooldown", "expected seconds in 0..1");
}

}  // namespace

void AudioDatabase::Load(const std::shared_ptr<engine::SoundCatalogue>& catalogue) {
    std::string text = WithCurrentMemberNames(engine::detail::ReadDesignFile("audio.json"));
    engine::ReadDesignData(text, "data/audio.json", *this);
    for (size_t i = 0; i < sounds.size(); ++i) Resolve(sounds[i], catalogue, "sounds[" + std::to_string(i) + "]");
    Resolve(music, catalogue, "music");
}

}  // namespace Halcyon::Audio
