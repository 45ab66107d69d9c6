/*
 * Picks a backend when opened, publishes itself as the current device and joins the runtime's
 * subsystems, which drive its per-frame clock. Listeners and sources reach it through the global
 * pointer; the listener count decides between full and zero master gain.
 */
#include "engine/audio/audio_device.h"

#include <stdexcept>

#include "engine/audio/audio_listener.h"
#include "engine/audio/null_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {
AudioDevice* g_current = nullptr;
// Incremented before use, so the first device gets 1 and 0 matches no device; AudioSource uses 0
// for "no voice".
uint32_t g_lastSerial = 0;
}  // namespace

AudioDevice::AudioDevice(Runtime& runtime, const AudioDeviceConfig& config)
    : runtime_(runtime), kind_(config.backend), serial_(++g_lastSerial),
      lastRealtime_(runtime.time().unscaledTime) {
    if (g_current) throw std::logic_error("an AudioDevice is already open; close it before opening another");
    std::string error;
    if (kind_ == AudioBackendKind::Loopback) {
        auto loopback = OpenAlBackend::OpenLoopback(config.loopbackSampleRate, error);
        if (!loopback) throw std::runtime_error("AudioDevice: " + error);
        // Taken before the move below empties the unique_ptr; backend_ remains the owner.
        loopback_ = loopback.get();
        backend_ = std::move(loopback);
    } else if (kind_ == AudioBackendKind::Device) {
        backend_ = OpenAlBackend::OpenDevice(config.deviceName, error);
        if (!backend_) {
            Log::Warning("AudioDevice: " + error + "; sound plays silently");
            kind_ = AudioBackendKind::Null;
        }
    }
    if (!backend_) backend_ = std::make_unique<NullBackend>();
    // Set only once a backend exists, so a constructor that throws leaves no dangling current
    // device.
    g_current = this;
    // Picks up listeners that were enabled before the device opened.
    RefreshListener();
    runtime_.AddSubsystem(this);
}

AudioDevice::~AudioDevice() {
    runtime_.RemoveSubsystem(this);
    g_current = nullptr;
}

AudioDevice* AudioDevice::current() { return g_current; }

void AudioDevice::RenderLoopback(std::span<float> interleavedStereo) {
    if (!loopback_) throw std::logic_error("RenderLoopback needs an AudioDevice opened as Loopback");
    loopback_->Render(interleavedStereo);
}

std::vector<float> AudioDevice::RenderLoopback(size_t frames) {
    std::vector<float> out(frames * 2);
    RenderLoopback(out);
    return out;
}

void AudioDevice::BeginFrame() {
    // The constructor sets lastRealtime_, so the first frame advances only by the time since
    // opening.
    double now = runtime_.time().unscaledTime;
    backend_->Advance(now - lastRealtime_);
    lastRealtime_ = now;
}

// Only the master gain changes; voices run on while muted.
void AudioDevice::RefreshListener() { backend_->SetMasterGain(AudioListener::enabledCount() > 0 ? 1.0f : 0.0f); }

void AudioDevice::NoteSourceStarted() {
    // The flag is set only when the warning is given, so starts with a listener enabled do not use
    // it up.
    if (warnedNoListener_ || AudioListener::enabledCount() > 0) return;
    warnedNoListener_ = true;
    Log::Warning("An AudioSource started playing but no AudioListener is enabled; nothing is heard");
}

}  // namespace engine
