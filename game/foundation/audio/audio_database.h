#pragma once
// The sound catalogue: every sound the game plays, by name, with its volume and pitch ranges and
// a cooldown that keeps one sound from stacking; and the music. Read from data/audio.json; each
// entry names a synthesised sound of the assets' sound definitions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "engine/serialization/record_text.h"

namespace engine {
class AudioClip;
class AudioSource;
class SoundCatalogue;
}  // namespace engine

namespace Halcyon::Audio {

struct AudioClipData {
    // Made the first time it is asked for: start-up does not wait for sounds that may not play yet.
    const std::shared_ptr<const engine::AudioClip>& AudioClip() const;
    engine::Vector2 Volume() const { return volume; }
    engine::Vector2 Pitch() const { return pitch; }

    void Fields(engine::FieldVisitor& f) {
        f.Field("audioClip", audioClip);
        f.Field("volume", volume);
        f.Field("pitch", pitch);
    }

    std::string audioClip;            // the synthesised sound's name
    engine::Vector2 volume{1, 1};     // each play picks uniformly in [x, y]
    engine::Vector2 pitch{1, 1};
    mutable std::shared_ptr<const engine::AudioClip> clip;  // set directly, or made from the catalogue
    std::shared_ptr<engine::SoundCatalogue> catalogue;     // that makes `clip` on first use
};

class SoundContainer {
public:
    const std::string& Name() const { return name; }

    // Through the cooldown: nothing (null) when the last play was less than `cooldown` seconds
    // of real time ago; otherwise plays as music (looping) or as a sound and returns the source.
    engine::AudioSource* Play(bool music = false, float volume = 1, float pitch = 1);

    void Fields(engine::FieldVisitor& f) {
        f.Field("name", name);
        f.Field("cooldown", cooldown);
        f.Field("audioClip", audioClip);
    }

    std::string name;
    float cooldown = 0;  // seconds, 0..1; 0 = no limit
    AudioClipData audioClip;
    double lastTimePlayed = -1;  // real time of the last play

private:
    bool CooledDown();
};

class AudioDatabase {
public:
    const std::vector<SoundContainer>& Sounds() const { return sounds; }
    std::vector<SoundContainer>& Sounds() { return sounds; }
    SoundContainer& Music() { return music; }

    void Init() { music.lastTimePlayed = -1; }

    // Reads data/audio.json and checks every entry's sound against the catalogue, which makes
    // each clip when it first plays; throws engine::DesignDataError naming the entry whose sound
    // does not exist, whose volume or cooldown leaves 0..1, or whose name is already taken.
    void Load(const std::shared_ptr<engine::SoundCatalogue>& catalogue);
    // Whether a sound of that name exists (the music is not one).
    bool Contains(std::string_view name) const;

    void Fields(engine::FieldVisitor& f) {
        f.Field("sounds", sounds);
        f.Field("music", music);
    }

    std::vector<SoundContainer> sounds;
    SoundContainer music;
};

}  // namespace Halcyon::Audio
