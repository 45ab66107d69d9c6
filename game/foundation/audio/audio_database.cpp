/*
 * Loads and checks the sound catalogue and plays its entries under a cooldown. Load updates old
 * member names in the text, parses it into the entries, then checks each one and gives it the
 * shared catalogue. A play must pass the entry's cooldown before it reaches the AudioManager,
 * which asks the clip data for its clip.
 */
#include "game/foundation/audio/audio_database.h"


#include "engine/audio/synth/sound_catalogue.h"
#include "engine/core/time.h"
#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "engine/data/design_json.h"
#include "game/foundation/audio/audio_manager.h"

namespace Halcyon::Audio {

const std::shared_ptr<const engine::AudioClip>& AudioClipData::AudioClip() const {
    // A clip set directly wins over the catalogue. With neither, the result is an empty pointer,
    // and the next call tries again.
    if (!clip && catalogue) clip = catalogue->GetClip(audioClip);
    return clip;
}

bool SoundContainer::CooledDown() {
    double now = engine::Time::unscaledTime();  // the clock of real-time waits and the autosave
    // With a cooldown of 0.5 and a last play at 10.0, a call at 10.5 is refused and one at 10.6
    // passes. A refusal leaves the recorded time alone, so repeated attempts do not prolong the
    // wait.
    if (cooldown != 0 && now <= lastTimePlayed + cooldown) return false;
    lastTimePlayed = now;
    return true;
}

engine::AudioSource* SoundContainer::Play(bool music, float volume, float pitch) {
    if (!CooledDown() || !AudioManager::instance) return nullptr;
    // Music takes no volume or pitch here, so those arguments affect sounds only.
    return music ? AudioManager::instance->PlayMusic(audioClip)
                 : AudioManager::instance->PlaySound(audioClip, volume, pitch);
}

namespace {

constexpr const char* kFile = "data/audio.json";

// Older catalogues spell the cooldown "coodlown"; it is read as the cooldown. The strict parser
// reads the text first, so what it refuses is reported with its path before any renaming.
std::string WithCurrentMemberNames(const std::string& text) {
    nlohmann::json root = engine::detail::ParseDesignJson(text, kFile);
    auto rename = [](nlohmann::json& entry) {
        // An entry with both spellings is left as it is, so an existing cooldown is never
        // overwritten.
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

void Resolve(SoundContainer& entry, const std::shared_ptr<engine::SoundCatalogue>& catalogue, engine::DesignChecks& check,
             const std::string& path) {
    if (!catalogue->Contains(entry.audioClip.audioClip))
        check.Fail(path + ".audioClip.audioClip",
                   "expected the name of a sound definition, found \"" + entry.audioClip.audioClip + "\"");
    entry.audioClip.catalogue = catalogue;
    check.Between(entry.cooldown, 0, 1, path + ".cooldown");
    check.Between(entry.audioClip.volume.x, 0, 1, path + ".audioClip.volume.x");
    check.Between(entry.audioClip.volume.y, 0, 1, path + ".audioClip.volume.y");
}

}  // namespace

void AudioDatabase::Load(const std::shared_ptr<engine::SoundCatalogue>& catalogue) {
    std::string text = WithCurrentMemberNames(engine::detail::ReadDesignFile("audio.json"));
    engine::ReadDesignData(text, kFile, *this);
    engine::DesignChecks check(kFile);
    for (size_t i = 0; i < sounds.size(); ++i) {
        std::string at = "sounds[" + std::to_string(i) + "]";
        // AudioManager indexes entries by the hash of their name and skips a repeated one, so a
        // duplicate could not be played by hash.
        check.Unique(sounds[i].name, at + ".name");
        Resolve(sounds[i], catalogue, check, at);
    }
    Resolve(music, catalogue, check, "music");
}

bool AudioDatabase::Contains(std::string_view name) const {
    for (const SoundContainer& s : sounds)
        if (s.name == name) return true;
    return false;
}

}  // namespace Halcyon::Audio
