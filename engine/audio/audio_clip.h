#pragma once
// AudioClip: a sound's samples in memory, immutable once made, shared by the sources that play
// it (std::shared_ptr<const AudioClip>). Samples are kept as interleaved 16-bit PCM, mono or
// stereo, at any rate from 8 kHz to 192 kHz; float input is clamped to [-1, 1]. A backend
// uploads a clip the first time a source plays it and keeps the copy while the clip lives.
// Malformed PCM (wrong channel count or rate, a partial frame, an empty clip) throws
// std::invalid_argument naming the clip.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::span<const float> interleaved,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::span<const int16_t> interleaved,
                                                      int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return sampleRate_; }
    size_t samples() const { return pcm_.size() / size_t(channels_); }  // frames, as engines count them
    double length() const { return double(samples()) / sampleRate_; }   // seconds at pitch 1
    std::span<const int16_t> pcm() const { return pcm_; }
    // Unique for the process's lifetime, unlike the address: backends key their copies by it.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate);

    std::string name_;
    std::vector<int16_t> pcm_;
    int channels_;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace engine
