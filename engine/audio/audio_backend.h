#pragma once
// The contract between AudioDevice and its backends (openal_backend.h, null_backend.h), not
// used outside engine/audio. A backend owns a set of voices, each able to play one clip; the
// device hands voices to sources and takes them back. Voice numbers are only meaningful to the
// backend that gave them out. All calls are made on the main thread.

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

class AudioClip;

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Empty when the backend has no voice left.
    virtual std::optional<uint32_t> AcquireVoice() = 0;
    // Stops the voice and lets go of its clip.
    virtual void ReleaseVoice(uint32_t voice) = 0;

    // Stops the voice if it was playing. Null detaches.
    virtual void SetClip(uint32_t voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void SetLooping(uint32_t voice, bool loop) = 0;
    virtual void SetGain(uint32_t voice, float gain) = 0;
    virtual void SetPitch(uint32_t voice, float pitch) = 0;

    // From the start of the clip.
    virtual void Play(uint32_t voice) = 0;
    virtual void Pause(uint32_t voice) = 0;
    // Continues a paused voice where it stopped.
    virtual void Resume(uint32_t voice) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual VoiceState state(uint32_t voice) const = 0;

    // Gain applied to everything, after each voice's own.
    virtual void SetMasterGain(float gain) = 0;
    // Called once per frame with the real seconds since the previous frame.
    virtual void Advance(double /*realSeconds*/) {}
};

}  // namespace engine
