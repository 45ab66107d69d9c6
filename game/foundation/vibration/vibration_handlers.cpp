/*
 * Turns a duration in seconds and an intensity into one pulse on a device. AndroidVibrationHandler
 * converts the values and calls its service; the gamepad service scales the amplitude to SDL's
 * 16-bit motor strength. A false from the service, as when no gamepad is found, goes back to the
 * caller unchanged.
 */
#include "game/foundation/vibration/vibration_handlers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Halcyon::Vibration {

AndroidVibrationHandler::AndroidVibrationHandler(std::unique_ptr<VibratorService> service, int sdkVersion)
    : vibrationService_(std::move(service)), sdkVersion_(sdkVersion) {}

int AndroidVibrationHandler::Amplitude(float intensity) {
    // The cast drops the fraction and the 1 keeps the result off 0: 0.4 gives 101.6, then 101,
    // then 102.
    return int(std::clamp(intensity, 0.0f, 1.0f) * 254.0f) + 1;
}

bool AndroidVibrationHandler::Vibrate(float duration, float intensity) {
    if (!vibrationService_) return false;
    auto milliseconds = int64_t(duration * 1000.0f);
    // Amplitude control came with API level 26.
    if (sdkVersion_ > 25) return vibrationService_->VibrateOneShot(milliseconds, Amplitude(intensity));
    return vibrationService_->Vibrate(milliseconds);
}

namespace {

class GamepadVibratorService final : public VibratorService {
public:
    bool VibrateOneShot(int64_t milliseconds, int amplitude) override {
        SDL_GameController* pad = FirstGamepad();
        if (!pad) return false;
        // 0xFFFF / 255 is exactly 257, so 255 reaches the full 65535 and 102 gives 26214.
        auto strength = uint16_t(std::clamp(amplitude, 0, 255) * 0xFFFF / 255);
        // Clamped while still 64-bit, so a negative or huge length cannot wrap in the cast; ten
        // seconds is the longest rumble.
        auto ms = uint32_t(std::clamp<int64_t>(milliseconds, 0, 10000));
        return SDL_GameControllerRumble(pad, strength, strength, ms) == 0;
    }
    bool Vibrate(int64_t milliseconds) override { return VibrateOneShot(milliseconds, 255); }

private:
    // Opened on first use and kept while it stays attached.
    SDL_GameController* FirstGamepad() {
        if (pad_ && SDL_GameControllerGetAttached(pad_)) return pad_;
        pad_ = nullptr;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
        // Joysticks that SDL has no controller mapping for are passed over, and a failed open
        // moves on to the next index.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) return pad_;
        return nullptr;
    }
    SDL_GameController* pad_ = nullptr;
};

}  // namespace

std::unique_ptr<VibratorService> CreateGamepadVibratorService() { return std::make_unique<GamepadVibratorService>(); }

}  // namespace Halcyon::Vibration
