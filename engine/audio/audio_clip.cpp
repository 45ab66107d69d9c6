/*
 * Turns interleaved samples into immutable shared clips. Both factories check the input first,
 * build their own 16-bit copy and pass it to the private constructor, which stamps a fresh id, so
 * refused input never uses one up.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Starts at 1, so no clip gets id 0; atomic, so clips made on different threads cannot share one.
std::atomic<uint64_t> g_nextClipId{1};

void Validate(const std::string& name, size_t valueCount, int channels, int sampleRate) {
    auto fail = [&name](const std::string& what) {
        throw std::invalid_argument("AudioClip \"" + name + "\": " + what);
    };
    // Must come before the modulo below: fail throws, so a channel count of 0 never reaches the
    // division.
    if (channels != 1 && channels != 2) fail("channels must be 1 or 2, got " + std::to_string(channels));
    if (sampleRate < 8000 || sampleRate > 192000)
        fail("sample rate must be 8000..192000 Hz, got " + std::to_string(sampleRate));
    if (valueCount == 0) fail("no samples");
    if (valueCount % size_t(channels) != 0)
        fail(std::to_string(valueCount) + " samples do not make whole frames of " + std::to_string(channels));
}

// NaN and infinities become silence, because clamp lets NaN through and lround has no defined
// result for it. Scaling by 32767 keeps both ends in range: -1 gives -32767, 0.5 gives 16384.
int16_t ToInt16(float value) {
    if (!std::isfinite(value)) return 0;
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> pcm, int channels, int sampleRate)
    : name_(std::move(name)), pcm_(std::move(pcm)), channels_(channels), sampleRate_(sampleRate),
      id_(g_nextClipId.fetch_add(1)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> interleaved,
                                                      int channels, int sampleRate) {
    Validate(name, interleaved.size(), channels, sampleRate);
    std::vector<int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), ToInt16);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::span<const int16_t> interleaved,
                                                      int channels, int sampleRate) {
    Validate(name, interleaved.size(), channels, sampleRate);
    std::vector<int16_t> pcm(interleaved.begin(), interleaved.end());
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

}  // namespace engine
