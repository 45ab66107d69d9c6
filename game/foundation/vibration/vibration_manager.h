#pragma once
// VibrationManager: haptic feedback in three strengths, switched off by the player's setting.
// One per process: a second manager destroys its object at creation.

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/foundation/vibration/vibration_handlers.h"
#include "game/foundation/vibration/vibration_save.h"

namespace Halcyon::Vibration {

class VibrationManager : public engine::Behaviour {
public:
    static engine::Ref<VibrationManager> instance;

    // Makes the handler when the manager first runs; the default drives the platform's vibrator.
    std::function<std::unique_ptr<SimpleVibrationHandler>()> createHandler = [] {
        return std::make_unique<AndroidVibrationHandler>(CreateGamepadVibratorService(), kGamepadSdkVersion);
    };

    void Awake() override;
    void Start() override;

    // Nothing for a duration of 0 or less, or when vibration is switched off.
    void Vibrate(float duration, float intensity = 1);
    void LightVibration() { Vibrate(0.08f, 0.4f); }
    void MediumVibration() { Vibrate(0.1f, 0.6f); }
    void StrongVibration() { Vibrate(0.15f, 1.0f); }

    bool IsVibrationEnabled() const { return save_ && save_->isVibrationEnabled; }
    void SetVibrationEnabled(bool enabled);

private:
    std::shared_ptr<VibrationSave> save_;
    std::unique_ptr<SimpleVibrationHandler> vibrationHandler_;
};

}  // namespace Halcyon::Vibration
