#pragma once
// The OpenAL Soft backend, in two flavours sharing everything but their output:
//   OpenDevice    the system's sound output (or a named one), mixed by OpenAL's own thread
//   OpenLoopback  no output; Render() mixes the next frames into memory on request, so tests
//                 hear exactly what a device would play (the ALC_SOFT_loopback extension)
// Sounds are not positioned: every voice plays at the listener, as the game's sounds are heard.
// Voices are OpenAL sources made on demand and reused; clips are uploaded into OpenAL buffers
// on first play and dropped once the clip is gone. Only one OpenAL backend may exist at a time
// (it owns the process's current OpenAL context).

#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // Empty "deviceName" opens the system's default output. On failure returns null and says
    // why in "error".
    static std::unique_ptr<OpenAlBackend> OpenDevice(const std::string& deviceName, std::string& error);
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlBackend() override;

    // Loopback only: mixes the next frames as interleaved stereo floats (left, right, ...).
    void Render(std::span<float> interleavedStereo);

    std::optional<uint32_t> AcquireVoice() override;
    void ReleaseVoice(uint32_t voice) override;
    void SetClip(uint32_t voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetLooping(uint32_t voice, bool loop) override;
    void SetGain(uint32_t voice, float gain) override;
    void SetPitch(uint32_t voice, float pitch) override;
    void Play(uint32_t voice) override;
    void Pause(uint32_t voice) override;
    void Resume(uint32_t voice) override;
    void Stop(uint32_t voice) override;
    VoiceState state(uint32_t voice) const override;
    void SetMasterGain(float gain) override;

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
