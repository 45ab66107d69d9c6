#pragma once
// AudioDevice: the frame-loop subsystem that owns the sound output. One exists at a time; the
// executable (or a test) opens it next to its Runtime, and AudioSource and AudioListener find it
// through current(). Its backend is chosen at start:
//   Device    the system's sound output; when that cannot be opened, a warning and Null
//   Null      nothing is heard, everything else works; playback advances with real time
//   Loopback  OpenAL renders into memory on RenderLoopback(), for tests and offline tools
// Sound is heard only while an AudioListener is enabled. Sources started on a device that has
// since closed simply stop counting as playing.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class AudioBackend;
class OpenAlBackend;

enum class AudioBackendKind { Device, Null, Loopback };

struct AudioDeviceConfig {
    AudioBackendKind backend = AudioBackendKind::Device;  // = Device  the sound output, Null if it fails
    std::string deviceName = "";     // = ""  the system's default output (Device only)
    int loopbackSampleRate = 44100;  // = 44100  frames per second RenderLoopback produces
};

class AudioDevice final : public Subsystem {
public:
    // Throws std::logic_error when another device is open, std::runtime_error when a loopback
    // device was asked for and OpenAL cannot make one.
    explicit AudioDevice(Runtime& runtime, const AudioDeviceConfig& config = {});
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Null when no device is open.
    static AudioDevice* current();

    // What was actually opened (Null after a failed Device).
    AudioBackendKind backendKind() const { return kind_; }

    // Loopback only: mixes the next frames into interleaved stereo floats (left, right, ...).
    void RenderLoopback(std::span<float> interleavedStereo);
    std::vector<float> RenderLoopback(size_t frames);

    void BeginFrame() override;

    // For AudioSource and AudioListener.
    AudioBackend& backend() { return *backend_; }
    // Tells devices apart over the process's life, so a voice of a closed device is never reused.
    uint32_t serial() const { return serial_; }
    void RefreshListener();
    // Warns once per device when something plays while nobody listens.
    void NoteSourceStarted();

private:
    Runtime& runtime_;
    AudioBackendKind kind_;
    std::unique_ptr<AudioBackend> backend_;
    OpenAlBackend* loopback_ = nullptr;  // backend_ when it renders to memory
    uint32_t serial_;
    double lastRealtime_;
    bool warnedNoListener_ = false;
};

}  // namespace engine
