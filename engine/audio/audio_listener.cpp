/*
 * Keeps a global count of enabled listeners and, on every change, has the open device, if there is
 * one, set its master gain again.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {
int g_enabled = 0;

void Refresh() {
    if (AudioDevice* device = AudioDevice::current()) device->RefreshListener();
}
}  // namespace

int AudioListener::enabledCount() { return g_enabled; }

void AudioListener::OnEnable() {
    if (++g_enabled > 1)
        Log::Warning("There are " + std::to_string(g_enabled) + " audio listeners enabled (\"" + gameObject().name() +
                     "\" is the latest); a scene should have exactly one");
    Refresh();
}

void AudioListener::OnDisable() {
    // Must precede Refresh, which makes the device read the count.
    --g_enabled;
    Refresh();
}

}  // namespace engine
