#pragma once
// Vibration handlers: the one place that turns "vibrate this long, this hard" into a device
// call. The game drives the phone's vibrator through AndroidVibrationHandler; on a desktop the
// same handler drives a gamepad's rumble motors through a VibratorService that behaves like the
// phone's (one-shot pulses with an amplitude of 1..255), and nothing happens without a gamepad.

#include <cstdint>
#include <memory>

namespace Halcyon::Vibration {

// The platform's vibrator, as the phone's system service offers it.
class VibratorService {
public:
    virtual ~VibratorService() = default;
    // One pulse of that many milliseconds at an amplitude of 1..255; false when it failed.
    virtual bool VibrateOneShot(int64_t milliseconds, int amplitude) = 0;
    // A pulse at the device's own strength (systems without amplitude control).
    virtual bool Vibrate(int64_t milliseconds) = 0;
};

class SimpleVibrationHandler {
public:
    virtual ~SimpleVibrationHandler() = default;
    // Whether a vibration was started. The base does nothing and says it did.
    virtual bool Vibrate(float /*duration*/, float /*intensity*/) { return true; }
};

class AndroidVibrationHandler : public SimpleVibrationHandler {
public:
    // Without a service (no vibrator on this device) every call does nothing and returns false.
    AndroidVibrationHandler(std::unique_ptr<VibratorService> service, int sdkVersion);

    bool Vibrate(float duration, float intensity) override;

    // 1..255 from an intensity clamped to 0..1.
    static int Amplitude(float intensity);

private:
    std::unique_ptr<VibratorService> vibrationService_;
    int sdkVersion_;
};

class IOSVibrationHandler : public SimpleVibrationHandler {
public:
    bool Vibrate(float, float) override { return false; }
};

class WebGLVibrationHandler : public SimpleVibrationHandler {
public:
    bool Vibrate(float, float) override { return false; }
};

// The desktop's vibrator: the rumble of the first connected gamepad. Reports the newest system
// version, as gamepads have amplitude control.
std::unique_ptr<VibratorService> CreateGamepadVibratorService();
inline constexpr int kGamepadSdkVersion = 34;

}  // namespace Halcyon::Vibration
