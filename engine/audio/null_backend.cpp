/*
 * Plays clips as bare arithmetic on a clock: Advance moves the playhead of each playing voice and
 * stops or wraps it at the clip's end, while the other calls just edit the voice's record. A voice
 * number is an index into voices_, which never shrinks, so numbers stay valid while other voices
 * come and go. SetClip must come before Play, which reads the length stored there.
 */
#include "engine/audio/null_backend.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

std::optional<uint32_t> NullBackend::AcquireVoice() {
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].inUse) {
            voices_[i] = Voice{.inUse = true};
            return i;
        }
    }
    voices_.push_back(Voice{.inUse = true});
    return uint32_t(voices_.size() - 1);
}

void NullBackend::ReleaseVoice(uint32_t voice) { voices_[voice] = Voice{}; }

void NullBackend::SetClip(uint32_t voice, const std::shared_ptr<const AudioClip>& clip) {
    Voice& v = voices_[voice];
    v.state = VoiceState::Stopped;
    v.playhead = 0;
    v.length = clip ? clip->length() : 0;
}

void NullBackend::Play(uint32_t voice) {
    Voice& v = voices_[voice];
    v.playhead = 0;
    // A voice without a clip stays stopped, so the fmod in Advance never sees a zero length.
    v.state = v.length > 0 ? VoiceState::Playing : VoiceState::Stopped;
}

void NullBackend::Pause(uint32_t voice) {
    if (voices_[voice].state == VoiceState::Playing) voices_[voice].state = VoiceState::Paused;
}

void NullBackend::Resume(uint32_t voice) {
    if (voices_[voice].state == VoiceState::Paused) voices_[voice].state = VoiceState::Playing;
}

void NullBackend::Stop(uint32_t voice) {
    voices_[voice].state = VoiceState::Stopped;
    voices_[voice].playhead = 0;
}

void NullBackend::Advance(double realSeconds) {
    for (Voice& v : voices_) {
        if (v.state != VoiceState::Playing) continue;
        v.playhead += realSeconds * v.pitch;
        if (v.playhead < v.length) continue;
        if (v.loop) {
            // Keeps the overshoot: a 2 s clip at 1.9 s, advanced 0.5 s at pitch 1, goes on from
            // 0.4 s.
            v.playhead = std::fmod(v.playhead, v.length);
        } else {
            v.state = VoiceState::Stopped;
            v.playhead = 0;
        }
    }
}

}  // namespace engine
