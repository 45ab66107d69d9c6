/*
 * Plays sounds and music through pooled audio sources. Awake claims the single instance, builds
 * the pool and indexes the database by name hash. Playing by hash passes the entry's cooldown and
 * returns to the overload taking clip data, which draws volume and pitch and ends in StartSource.
 * Started sources are tracked until Update finds them finished.
 */
#include "game/foundation/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"

namespace Halcyon::Audio {

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
    // A second manager destroys its own object and returns before building a pool or an index,
    // leaving the first in charge.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    audioSourcePool_ = std::make_unique<Pool::PoolComponent<engine::AudioSource>>("audio source", audioSource, 2,
                                                                                  nullptr, true);
    gameObject().AddComponent<engine::AudioListener>();
    if (!database) return;
    for (SoundContainer& entry : database->Sounds()) {
        int32_t key = Save::StringHash(entry.name);
        // The test is on the hash, so two different names that collide are reported too; the first
        // entry keeps the key.
        if (sounds_.count(key)) {
            engine::Log::Error("Audio clip with the name " + entry.name +
                               " has already been added. You should rename one of the entries with this name.");
            continue;
        }
        // Cooldowns are at most 1 second, so -1 plus the cooldown never exceeds 0 and the first
        // play at any later time passes.
        entry.lastTimePlayed = -1;
        // Points into the database's own list, which must not be reallocated while this map is in
        // use.
        sounds_[key] = &entry;
    }
}

void AudioManager::Start() {
    // Without a save manager save_ stays empty, and the volume setters then change only the
    // sources already playing.
    if (Save::SaveManager::instance) save_ = Save::SaveManager::instance->GetSave(Save::Keys::Audio);
}

void AudioManager::Update() {
    // Finished sources go back to the pool; the music loops and so stays.
    std::erase_if(aliveSources_, [](const AudioData& d) {
        engine::AudioSource* s = d.source.get();
        if (s && s->isPlaying()) return false;
        if (s) s->gameObject().SetActive(false);
        return true;
    });
}

engine::AudioSource* AudioManager::PlaySound(int32_t hash, float volume, float pitch) {
    auto it = sounds_.find(hash);
    if (it == sounds_.end()) {
        engine::Log::Warning("There are no sound with hash " + std::to_string(hash) + " in the AudioDatabase");
        return nullptr;
    }
    // Goes through the container so that its cooldown applies; the overloads taking clip data or a
    // clip bypass it.
    return it->second->Play(false, volume, pitch);
}

engine::AudioSource* AudioManager::PlaySound(const AudioClipData& clipData, float volume, float pitch) {
    float actualPitch = engine::Random::effects().Range(clipData.pitch.x, clipData.pitch.y) * pitch;
    // The caller's volume scales the drawn value: a range of 0.8 to 1.0 with volume 0.5 gives 0.4
    // to 0.5.
    float base = engine::Random::effects().Range(clipData.volume.x, clipData.volume.y) * volume;
    return StartSource(clipData.AudioClip(), false, actualPitch, base);
}

engine::AudioSource* AudioManager::PlaySound(std::shared_ptr<const engine::AudioClip> clip, float volume, float pitch) {
    return StartSource(std::move(clip), false, pitch, volume);
}

engine::AudioSource* AudioManager::PlayMusic(const AudioClipData& clipData) {
    float pitch = engine::Random::effects().Range(clipData.pitch.x, clipData.pitch.y);
    float base = engine::Random::effects().Range(clipData.volume.x, clipData.volume.y);
    return StartSource(clipData.AudioClip(), true, pitch, base);
}

engine::AudioSource* AudioManager::StartSource(std::shared_ptr<const engine::AudioClip> clip, bool loop, float pitch,
                                         float base) {
    engine::AudioSource* source = audioSourcePool_ ? audioSourcePool_->GetEntity() : nullptr;
    if (!source) return nullptr;
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    source->SetPitch(pitch);
    source->SetVolume(base * (loop ? MusicVolume() : SoundVolume()));
    // The base is kept without the master volume. A base of 0.8 under a master of 0.5 plays at
    // 0.4, and ApplyVolume later starts from 0.8 again, so repeated changes do not compound.
    aliveSources_.push_back({source, base});
    source->Play();
    return source;
}

void AudioManager::SetSoundVolume(float volume) {
    if (save_) save_->soundVolume = volume;
    ApplyVolume(false, volume);
}

void AudioManager::SetMusicVolume(float volume) {
    if (save_) save_->musicVolume = volume;
    ApplyVolume(true, volume);
}

void AudioManager::ApplyVolume(bool looping, float master) {
    // The loop flag alone tells music from sounds, so changing it on a returned source changes
    // which volume setting governs it.
    for (const AudioData& d : aliveSources_)
        if (engine::AudioSource* s = d.source.get(); s && s->loop() == looping) s->SetVolume(d.volume * master);
}

}  // namespace Halcyon::Audio
