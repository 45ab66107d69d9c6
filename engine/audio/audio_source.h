#pragma once
// AudioSource: plays one clip at a time on a voice of the open AudioDevice.
//
// Play() starts the clip from its beginning (again, if it was playing); isPlaying() is true
// until a clip that does not loop has played out, or Stop() or Pause(). Volume is a linear gain
// in [0, 1]; pitch scales speed and frequency together (2 = an octave up, half as long) and is
// kept in [kMinPitch, kMaxPitch]. Volume, pitch and loop apply at once to a playing clip;
// changing the clip stops it. A source plays only while enabled on an active object:
// disabling or destroying it stops the sound. It holds a voice of the device from Play() until
// Stop(), a new clip or disabling, so pooled sources that sit inactive hold none.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioBackend;
class AudioClip;

class AudioSource final : public Component {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 8.0f;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    bool isPlaying() const;
    void Play();
    void Stop();
    void Pause();
    // Continues a paused clip where it was paused.
    void UnPause();

    void OnDisable() override;

private:
    // The backend holding this source's voice, or null when it holds none on the open device.
    AudioBackend* voiceBackend() const;
    void RefusePlay(const char* why) const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    uint32_t deviceSerial_ = 0;  // the device the voice belongs to; 0 = no voice
    uint32_t voice_ = 0;
};

}  // namespace engine
