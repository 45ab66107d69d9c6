#pragma once
// The null backend: for machines without sound and for headless runs. Everything a source
// can do works and nothing is heard. Each voice keeps a playhead that the frame clock advances
// (real time times pitch), so a clip stops playing when its length has passed, loops wrap
// around and paused voices hold their place. Voices are unlimited.

#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullBackend final : public AudioBackend {
public:
    std::optional<uint32_t> AcquireVoice() override;
    void ReleaseVoice(uint32_t voice) override;
    void SetClip(uint32_t voice, const std::shared_ptr<const AudioClip>& clip) override;
    void SetLooping(uint32_t voice, bool loop) override { voices_[voice].loop = loop; }
    void SetGain(uint32_t, float) override {}
    void SetPitch(uint32_t voice, float pitch) override { voices_[voice].pitch = pitch; }
    void Play(uint32_t voice) override;
    void Pause(uint32_t voice) override;
    void Resume(uint32_t voice) override;
    void Stop(uint32_t voice) override;
    VoiceState state(uint32_t voice) const override { return voices_[voice].state; }
    void SetMasterGain(float) override {}
    void Advance(double realSeconds) override;

private:
    struct Voice {
        double length = 0;    // seconds at pitch 1; 0 without a clip
        double playhead = 0;  // seconds into the clip
        float pitch = 1;
        bool loop = false;
        bool inUse = false;
        VoiceState state = VoiceState::Stopped;
    };
    std::vector<Voice> voices_;
};

}  // namespace engine
