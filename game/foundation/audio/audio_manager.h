#pragma once
// AudioManager: plays every sound effect and the music, on pooled audio sources. Game code names
// a sound by the hash of its name (`static constexpr int32_t HIT_HASH = StringHash("Hit")`).
// The two master volumes live in the "Audio" save record and apply at once to what is playing:
// looping sources count as music, the others as sounds. One per process: a second manager
// destroys its object at creation.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "game/foundation/audio/audio_database.h"
#include "game/foundation/audio/audio_save.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/save/string_hash.h"

namespace engine {
class AudioSource;
}

namespace Halcyon::Audio {

struct AudioData {
    engine::Ref<engine::AudioSource> source;
    float volume;  // before the master volume
};

class AudioManager : public engine::Behaviour {
public:
    static engine::Ref<AudioManager> instance;
    static constexpr int32_t BUTTON_CLICK_HASH = Save::StringHash("Button Click");

    AudioDatabase* database = nullptr;  // authored
    engine::Prefab audioSource;         // authored: an object with an AudioSource

    void Awake() override;
    void Start() override;
    void Update() override;

    // Null when no entry has that hash (warned) or its cooldown refused.
    engine::AudioSource* PlaySound(int32_t hash, float volume = 1, float pitch = 1);
    engine::AudioSource* PlaySound(const AudioClipData& clipData, float volume = 1, float pitch = 1);
    engine::AudioSource* PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume = 1, float pitch = 1);
    engine::AudioSource* PlayMusic(const AudioClipData& clipData);

    float SoundVolume() const { return save_ ? save_->soundVolume : 1; }
    float MusicVolume() const { return save_ ? save_->musicVolume : 1; }
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);

    const std::vector<AudioData>& aliveSources() const { return aliveSources_; }

private:
    engine::AudioSource* StartSource(std::shared_ptr<const engine::AudioClip> clip, bool loop, float pitch, float base);
    void ApplyVolume(bool looping, float master);

    std::unique_ptr<Pool::PoolComponent<engine::AudioSource>> audioSourcePool_;
    std::vector<AudioData> aliveSources_;
    std::map<int32_t, SoundContainer*> sounds_;
    std::shared_ptr<AudioSave> save_;
};

}  // namespace Halcyon::Audio
