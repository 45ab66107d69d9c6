/*
 * Plays one clip through a voice borrowed from the current device. Settings are stored here and
 * also forwarded while a voice is held, so they can be changed at any time; Play takes a voice if
 * needed and applies them all, and Stop gives it back.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

// Every use of voice_ goes through this check: the number means something only to the device whose
// serial was recorded with it. Once that device closes the result is null and calls on the voice
// are skipped.
AudioBackend* AudioSource::voiceBackend() const {
    AudioDevice* device = AudioDevice::current();
    return device && deviceSerial_ == device->serial() ? &device->backend() : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Releases the voice even when the same clip is set again, so the new clip stays silent until
    // Play.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioBackend* backend = voiceBackend()) backend->SetLooping(voice_, loop_);
}

void AudioSource::SetVolume(float volume) {
    // Clamp would let NaN through to the backend, so the old value is kept instead.
    if (!std::isfinite(volume)) {
        Log::Warning("AudioSource on \"" + gameObject().name() + "\": volume must be a number; kept " +
                     std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* backend = voiceBackend()) backend->SetGain(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) {
        Log::Warning("AudioSource on \"" + gameObject().name() + "\": pitch must be a number; kept " +
                     std::to_string(pitch_));
        return;
    }
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (AudioBackend* backend = voiceBackend()) backend->SetPitch(voice_, pitch_);
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = voiceBackend();
    return backend && backend->state(voice_) == VoiceState::Playing;
}

void AudioSource::RefusePlay(const char* why) const {
    Log::Warning("AudioSource on \"" + gameObject().name() + "\" cannot play: " + why);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return RefusePlay("it is disabled or its object is inactive");
    if (!clip_) return RefusePlay("it has no clip");
    AudioDevice* device = AudioDevice::current();
    if (!device) return RefusePlay("no AudioDevice is open");
    AudioBackend& backend = device->backend();
    // A voice already held, playing, paused or finished, is reused, so playing again restarts the
    // sound rather than layering a second one.
    if (!voiceBackend()) {
        std::optional<uint32_t> voice = backend.AcquireVoice();
        if (!voice) return RefusePlay("every voice of the sound output is busy");
        voice_ = *voice;
        deviceSerial_ = device->serial();
    }
    backend.SetClip(voice_, clip_);
    backend.SetLooping(voice_, loop_);
    backend.SetGain(voice_, volume_);
    backend.SetPitch(voice_, pitch_);
    backend.Play(voice_);
    device->NoteSourceStarted();
}

void AudioSource::Stop() {
    if (AudioBackend* backend = voiceBackend()) backend->ReleaseVoice(voice_);
    // Serial 0 belongs to no device, so a second Stop does not release the voice twice.
    deviceSerial_ = 0;
}

void AudioSource::Pause() {
    if (AudioBackend* backend = voiceBackend()) backend->Pause(voice_);
}

void AudioSource::UnPause() {
    if (AudioBackend* backend = voiceBackend()) backend->Resume(voice_);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
